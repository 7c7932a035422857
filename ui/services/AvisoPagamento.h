// The contribution payment notice: use the membership's e-mail when paying. "Copiar" puts the
// e-mail on the clipboard and opens the payment page in the desktop's browser.
#pragma once
#include "ui/frame/Moldura.h"
#include <QObject>

#include "ui/look/PaginaModal.h"

class QLabel;
class QPushButton;

class AvisoPagamento : public QObject {
    Q_OBJECT
public:
    explicit AvisoPagamento(const Moldura &moldura);
    ~AvisoPagamento() override;

    // The e-mail in the box, the font made smaller as far as needed for a long address to fit.
    void MostrarEmail(const QString &email);
    // The notice with this e-mail, under the menu's bar.
    void Abrir(const QString &email);
    void btOkClick();
    void btSairClick();
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayAtencao}; }

private:
    PaginaModal *LayAtencao; // Return copies, Escape closes
    QLabel *lbEmail;
    QPushButton *btOk;   // "Copiar"
    QPushButton *btSair; // "X"
    Moldura moldura_;
};
