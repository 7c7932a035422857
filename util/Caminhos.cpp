// Where the working files live: the process's current working folder.
#include "Caminhos.h"

#include <QDir>

QString CaminhoArquivo(const QString &nome) { return QDir::current().filePath(nome); }

bool NomeSimples(const QString &nome) {
    if (nome.isEmpty() || nome == QStringLiteral(".") || nome == QStringLiteral("..")) return false;
    for (QChar c : nome)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20) return false;
    return true;
}
