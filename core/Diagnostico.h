// What support asks first, without a display: the versions of the program and its libraries,
// the settings files read, the working folder and its mode, the machine identifier, and whether
// each configured server answers (connect and greet only: nothing is logged in to).
#pragma once
#include <QString>
#include <QStringList>

// The report, one line each, in Portuguese. `arquivoConfig` as for the client (--config).
// False when a server does not answer or the settings cannot be read.
bool Diagnosticar(const QString &arquivoConfig, QStringList &linhas, int esperaMs = 5000);
