// Sizes of working files.
#include "Arquivos.h"

#include <QFileInfo>

qint64 TamanhoArquivo(const QString &caminho) {
    const QFileInfo info(caminho);
    return info.exists() ? info.size() : 0;
}
