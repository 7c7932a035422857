// The operating system's product name and one-line description; a test may stand in for them.
#pragma once
#include <QString>

#include <functional>

QString NomeProdutoSistema();                                   // such as "Debian GNU/Linux 12 (bookworm)" or "Windows XP"
QString DescricaoSistema();                                     // name, version and build on one line
void DefinirNomeProdutoSistema(std::function<QString()> fonte); // empty: the real one again
