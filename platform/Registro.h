// The program's log: one category per area through Qt's logging, every line made safe by one
// redaction routine, and, when asked for (--verbose, log/verbose), a file in the state folder.
#pragma once
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcFtp)      // corvalen.ftp: the FTP dialogue and its failures
Q_DECLARE_LOGGING_CATEGORY(lcHttp)     // corvalen.http: web requests
Q_DECLARE_LOGGING_CATEGORY(lcSmtp)     // corvalen.smtp: the contact e-mail
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // corvalen.settings
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)   // corvalen.update
Q_DECLARE_LOGGING_CATEGORY(lcUi)       // corvalen.ui

// Something the log must never hold: a password of the settings, the member's password as
// typed, a request file's lines. Kept for the run (the most recent few hundred).
void RegistrarSegredo(const QString &segredo);

// A line made safe for the log: every secret known replaced by "****", and the credentials of
// a protocol dialogue ("PASS …", "AUTH …" and the login's answers) masked whatever they are.
QString Redigir(const QString &linha);

// Routes every message of the program through Redigir. Detailed: the areas' debug lines too,
// written to `arquivo` (made 0600; one past 1 MiB is kept as .1, .2, .3) besides the terminal.
// CORVALEN_FTP_TRACE turns on the FTP dialogue alone on the terminal. False, with the reason,
// when the file cannot be written (the terminal still gets everything).
bool InstalarRegistro(bool detalhado, const QString &arquivo = {}, QString *erro = nullptr);

// $XDG_STATE_HOME/corvalen/corvalen.log (~/.local/state/corvalen/corvalen.log).
QString ArquivoDeRegistroPadrao();
