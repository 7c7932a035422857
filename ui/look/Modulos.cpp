// Finding and loading the modules.
#include "Modulos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QStringList PastasDosModulos() {
    QStringList pastas;
    // An unset or empty variable adds no folder, so the list holds two or three entries.
    const QString escolhida = qEnvironmentVariable("CORVALEN_MODULOS");
    if (!escolhida.isEmpty()) pastas << escolhida;
    const QDir programa(QCoreApplication::applicationDirPath());
    // The relative part is joined to the program's folder and cleaned, so any ".." in it collapses
    // into a plain path.
    pastas << programa.path() << QDir::cleanPath(programa.filePath(QStringLiteral(CORVALEN_MODULOS_RELATIVO)));
    return pastas;
}

void *RotinaDoModulo(const QString &nome, const char *simbolo, QString &erro) {
    for (const QString &pasta : PastasDosModulos()) {
        // Leaving this QLibrary object at the end of each pass does not unload the module, so the
        // returned pointer stays usable.
        QLibrary modulo(QDir(pasta).filePath(nome));
        // erro is written on each failure. After a null return it holds the last folder's reason,
        // and a later success leaves an earlier reason in place.
        if (!modulo.load()) {
            erro = modulo.errorString();
            continue;
        }
        if (void *rotina = reinterpret_cast<void *>(modulo.resolve(simbolo))) return rotina;
        erro = modulo.errorString();
    }
    return nullptr;
}

QString ProgramaAuxiliar(const QString &nome) {
    // Only a regular file marked executable counts; a folder or a plain file of that name is
    // passed over.
    for (const QString &pasta : PastasDosModulos())
        if (const QFileInfo programa(QDir(pasta).filePath(nome)); programa.isFile() && programa.isExecutable())
            return programa.absoluteFilePath();
    return {};
}
