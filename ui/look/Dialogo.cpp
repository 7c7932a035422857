// The plain message dialog.
#include "Dialogo.h"

#include <QMessageBox>

namespace {
// Shared by both functions; setting an empty function shows the dialogs again.
std::function<void(const QString &)> &Observador() {
    static std::function<void(const QString &)> o;
    return o;
}
} // namespace

void DefinirObservadorDeDialogos(std::function<void(const QString &)> observador) { Observador() = std::move(observador); }

void DialogoSimples(QWidget *pai, const QString &texto) {
    if (Observador()) {
        Observador()(texto);
        return;
    }
    QMessageBox caixa(QMessageBox::NoIcon, QStringLiteral("Corvalen"), texto, QMessageBox::Ok, pai);
    // Plain text, so a message holding markup is shown as written.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}
