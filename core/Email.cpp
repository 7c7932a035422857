// The contact e-mail to the programme's mailbox.
#include "Email.h"

#include "core/Configuracao.h"
#include "platform/SmtpClient.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace {

// Base64 is cut into lines of 76 characters, each ended by CRLF, as MIME limits body lines. An
// empty input gives an empty result.
QByteArray Base64EmLinhas(const QByteArray &dados) {
    const QByteArray b = dados.toBase64();
    QByteArray r;
    for (qsizetype i = 0; i < b.size(); i += 76) r += b.mid(i, 76) + "\r\n";
    return r;
}

// This is an RFC 2047 encoded word, so non-ASCII subjects and file names survive in headers. It is
// never split, so a long text gives one long word.
QByteArray CabecalhoCodificado(const QString &texto) { return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?="; }

// Addresses are split on ',' or ';', trimmed, and blanks are dropped. For example, "a@x; ;b@y"
// gives two addresses.
QStringList Destinatarios(const QString &para) {
    QStringList r;
    for (const QString &p : para.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) r << p.trimmed();
    return r;
}

} // namespace

bool EnderecoSimples(const QString &endereco) {
    // The pattern accepts a local part of common atom characters and a domain of at least two
    // labels, so "a@b" is refused. It is built once for all calls.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    return endereco.size() <= 254 && forma.match(endereco).hasMatch();
}

QByteArray MontarEmail(const QString &remetente, const QString &para, const QString &assunto, const QString &anexo,
                       const QStringList &linhas, const QString &responderPara) {
    const QByteArray corpo = linhas.join(QStringLiteral("\r\n")).toUtf8();
    QByteArray m;
    m += "From: \"Corvalen\" <" + remetente.toUtf8() + ">\r\n";
    m += "To: " + Destinatarios(para).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    // Reply-To is written only for an address that passes EnderecoSimples, so an empty or unusual
    // value adds no header.
    if (EnderecoSimples(responderPara)) m += "Reply-To: " + responderPara.toUtf8() + "\r\n";
    m += "Subject: " + CabecalhoCodificado(assunto) + "\r\n";
    // The C locale keeps the day and month names in English whatever the user's locale.
    m += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss t")).toUtf8() + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() + "@corvalen>\r\n";
    m += "X-Priority: 3 (Normal)\r\n";
    m += "MIME-Version: 1.0\r\n";

    const QByteArray parteTexto = "Content-Type: text/plain; charset=utf-8\r\n"
                                  "Content-Transfer-Encoding: base64\r\n\r\n" +
                                  Base64EmLinhas(corpo);
    QFile arquivo(anexo);
    // With no attachment, or a file that cannot be opened, the message is a single text part and
    // the attachment is left out without notice.
    if (anexo.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) return m + parteTexto;

    // The boundary contains '-', which base64 text never does, so no encoded line can be taken for
    // it.
    const QByteArray fronteira = "corvalen-" + QUuid::createUuid().toString(QUuid::Id128).toUtf8();
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    m += "--" + fronteira + "\r\n" + parteTexto;
    m += "--" + fronteira + "\r\n";
    const QByteArray nome = CabecalhoCodificado(QFileInfo(anexo).fileName());
    m += "Content-Type: application/octet-stream; name=\"" + nome + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; filename=\"" + nome + "\"\r\n\r\n";
    // The whole file is read into memory at once.
    m += Base64EmLinhas(arquivo.readAll());
    m += "--" + fronteira + "--\r\n";
    return m;
}

bool EnviarEmail(const QString &assunto, const QString &para, const QString &anexo, const QStringList &linhas,
                 const std::function<void(const QString &, const QString &)> &aoFalharEnvio, const QString &responderPara,
                 const std::atomic<bool> *cancelar) {
    const Settings &s = Configuracao();
    SmtpOptions opcoes;
    opcoes.host = s.smtpHost;
    opcoes.port = s.smtpPort;
    opcoes.user = s.smtpMailbox;
    opcoes.password = s.smtpPassword;
    opcoes.startTls = s.smtpSecurity == SmtpSecurity::StartTls;
    opcoes.caFile = s.caFile;
    opcoes.cancel = cancelar;

    const QStringList destinatarios = Destinatarios(para);
    // With no usable address nothing is sent, and aoFalharEnvio is not called.
    if (destinatarios.isEmpty()) return false;
    const SmtpResult r =
        SmtpSend(opcoes, s.smtpMailbox, destinatarios, MontarEmail(s.smtpMailbox, para, assunto, anexo, linhas, responderPara));
    if (r.result.ok) return true;
    // The user is told only when r.beforeSending is false and the error is not a cancel. Otherwise
    // the function just returns false.
    if (!r.beforeSending && r.result.kind != NetErrorKind::Cancelled && aoFalharEnvio)
        aoFalharEnvio(QStringLiteral("Ops!"),
                      QStringLiteral("Não foi possível enviar e-mail, tente novamente. Erro interno: ") + r.result.text);
    return false;
}
