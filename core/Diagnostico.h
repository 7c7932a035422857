// What support asks first, without a display: the versions of the program and its libraries,
// every place the settings are looked for and the files read, the working folder and its mode,
// the machine identifier, the certificate authorities HTTPS trusts, and whether each configured
// server answers (connect and greet only: nothing is logged in to).
#pragma once
#include <QString>
#include <QStringList>

// The report, one line each, in Portuguese. `arquivoConfig` as for the client (--config).
// False when a server does not answer or the settings cannot be read.
bool Diagnosticar(const QString &arquivoConfig, QStringList &linhas, int esperaMs = 5000);

// Why HTTPS cannot verify a peer with this bundle of certificate authorities (a file, as libcurl
// is given it) or, without a file, this folder of them; empty when they can be read.
QString FalhaDosCertificados(const QString &arquivo, const QString &pasta);
