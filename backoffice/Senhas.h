// Member passwords as salted PBKDF2-SHA256 hashes; the clear text is never stored.
#pragma once
#include <QString>

QString GerarHashSenha(const QString &senha);
bool SenhaConfere(const QString &senha, const QString &guardado);
