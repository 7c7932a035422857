// The message layer: a title, a text and an "X", over every page.
#pragma once
#include <QObject>

class QLabel;
class QWidget;
class Rotulo;

class CamadaMensagem : public QObject {
    Q_OBJECT
public:
    CamadaMensagem();
    ~CamadaMensagem() override;

    QWidget *LayMsg;
    Rotulo *lbBack;
    QLabel *lbTitulo;
    QLabel *lbText;

    void lbBackClick();
};
