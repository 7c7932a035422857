// Starting the program again.
#include "Reinicio.h"

#include <QCoreApplication>
#include <QProcess>

bool IniciarDeNovo(const QString &programa) {
    QProcess novo;
    novo.setProgram(programa);
    novo.setArguments(QCoreApplication::arguments().mid(1));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("CORVALEN_REINICIO"), QStringLiteral("1"));
    novo.setProcessEnvironment(ambiente);
    return novo.startDetached();
}
