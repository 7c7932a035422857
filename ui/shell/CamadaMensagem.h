// The message layer: a title, a text and an "X", over every page. It keeps the keyboard while
// shown; Escape or Return closes it, and the focus goes back where the screen asked for it.
#pragma once
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;
class JanelaPrincipal;
#include "ui/look/PaginaModal.h"
class Rotulo;

class CamadaMensagem : public QObject {
    Q_OBJECT
public:
    explicit CamadaMensagem(JanelaPrincipal &janela);
    ~CamadaMensagem() override;

    PaginaModal *LayMsg;
    Rotulo *lbBack;
    QLabel *lbTitulo;
    QLabel *lbText;

    // Shows the layer with these texts, as plain text; a carriage return breaks the line.
    void Mostrar(const QString &titulo, const QString &texto);
    void lbBackClick();

private:
    void notarRetorno();
    JanelaPrincipal &janela_;
    QPointer<QWidget> retorno_; // where the focus goes when the message closes
    bool aberta_ = false;
};
