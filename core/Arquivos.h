// Sizes of working files.
#pragma once
#include <QString>

// The file's size in bytes, 0 when it does not exist.
qint64 TamanhoArquivo(const QString &caminho);
