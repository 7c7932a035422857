// Reformats an edit box's text as the member types.
#include "Formatar.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

void Formatar(QObject *controle, TFormato formato, const QString &extra) {
    auto *edit = qobject_cast<QLineEdit *>(controle);
    if (!edit) return;
    // The edit is held through a QPointer, so a queued call finds it null, and does nothing, when
    // the box was destroyed before the call ran.
    auto aplicar = [edit = QPointer<QLineEdit>(edit), formato, extra] {
        if (!edit) return;
        edit->setText(FormatarTexto(formato, edit->text(), extra));
        edit->setCursorPosition(int(edit->text().size()));
    };
    // On the edit's own thread the text is reformatted at once; from any other thread the same
    // work is queued to run on the edit's thread.
    if (QThread::currentThread() == edit->thread()) aplicar();
    else QMetaObject::invokeMethod(edit, aplicar, Qt::QueuedConnection);
}

void EmMaiusculas(QLineEdit *caixa) {
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString &texto) {
        // Text that is already upper case is left alone. setText does not emit textEdited, so this
        // handler does not call itself again.
        if (texto == texto.toUpper()) return;
        const int cursor = caixa->cursorPosition();
        caixa->setText(texto.toUpper());
        caixa->setCursorPosition(cursor);
    });
}
