// The program's start, as the entry runs it (and tests and tools that start the client the
// same way): settings, working folder, look, splash; the splash hands over to the main window.
#pragma once
#include <QString>

// Reads the settings (`arquivoConfig`, else the usual places), starts the log (detailed with
// `detalhado` or log/verbose), makes the working folder (0700 when new) the current one,
// installs the look and shows the splash. False, with a message in Portuguese naming the file
// and line or the key, when the client cannot start.
bool IniciarCliente(const QString &arquivoConfig, QString &problema, bool detalhado = false);

// After the event loop: the main window (waiting for its running exchanges) and the splash go.
void EncerrarCliente();
