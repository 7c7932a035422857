// Opening an address with the desktop's default handler (the browser for a web page), through one
// door that tests can watch without starting a browser.
#pragma once
#include <QUrl>

#include <functional>

// False when the desktop could not open it (nothing is shown for that).
bool AbrirEnderecoExterno(const QUrl &endereco);

// For tests: while set, addresses are not opened and each one goes to `observador` instead.
void DefinirObservadorDeEnderecos(std::function<void(const QUrl &endereco)> observador);
