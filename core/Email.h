// The contact e-mail to the programme's mailbox.
#pragma once
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Sends the lines as a UTF-8 text message (with the named file attached when it exists) from
// the programme's mailbox to `para` (comma-separated addresses). True when sent. A failure to
// connect or authenticate gives false quietly; a failure while sending also calls
// `aoFalharEnvio` with the message to show. `responderPara`, when it is a plain address, becomes
// the message's Reply-To, so that the agents' answer reaches the member. Setting `cancelar`
// gives up within a second (false, quietly).
bool EnviarEmail(const QString &assunto, const QString &para, const QString &anexo, const QStringList &linhas,
                 const std::function<void(const QString &titulo, const QString &texto)> &aoFalharEnvio = {},
                 const QString &responderPara = {}, const std::atomic<bool> *cancelar = nullptr);

// The MIME message as it goes out (also what the tests read back).
QByteArray MontarEmail(const QString &remetente, const QString &para, const QString &assunto, const QString &anexo,
                       const QStringList &linhas, const QString &responderPara = {});

// True for one bare address ("nome@dominio"), nothing that could add a header or a recipient.
bool EnderecoSimples(const QString &endereco);
