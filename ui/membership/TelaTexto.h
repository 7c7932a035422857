// The text page: information, promotions, privacy and a partner's extra text.
#pragma once
#include "ui/frame/Moldura.h"
#include <QObject>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QWidget;

class TelaTexto : public QObject {
    Q_OBJECT
public:
    explicit TelaTexto(const Moldura &moldura);
    ~TelaTexto() override;

    // Empties the text box, loads the file when it exists (in the encoding its byte-order mark
    // names, or Windows-1252) and sets the title. False, with the reason, for a file that
    // exists but cannot be read.
    bool CarregarTexto(const QString &caminho, const QString &titulo, QString &erro);
    // Loads the file and slides the page in under the menu's bar; "Ops !" with the reason, and
    // false, when it cannot be read.
    bool Abrir(const QString &caminho, const QString &titulo);
    void btVoltarClick();
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayTexto}; }

private:
    QWidget *LayTexto;
    QToolButton *btVoltar;
    QLabel *lbTextoTitulo;
    QPlainTextEdit *mTexto;
    Moldura moldura_;
};

// A text file's contents: by its byte-order mark, or Windows-1252 without one.
QString DecodificarTexto(const QByteArray &bytes);
