// The NFC-e consumer page.
#include "PaginaConsumidor.h"

#include "core/Configuracao.h"
#include "core/HostDaNota.h"
#include "core/TextoHtml.h"
#include "platform/HttpClient.h"
#include "util/Documentos.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString Motivo(const NetResult &r) {
    switch (r.kind) {
    case NetErrorKind::Timeout: return QStringLiteral("o servidor da nota não respondeu a tempo.");
    case NetErrorKind::Certificate: return QStringLiteral("o certificado do servidor da nota não é confiável.");
    case NetErrorKind::TooLarge: return QStringLiteral("a página da nota é maior que o limite aceito.");
    case NetErrorKind::Cancelled: return QStringLiteral("a leitura foi cancelada.");
    default: return QStringLiteral("sem conexão com o servidor da nota (") + r.text + QStringLiteral(").");
    }
}

bool EhDaWeb(const QUrl &url) {
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (esquema == QStringLiteral("https") || esquema == QStringLiteral("http"));
}

QRegularExpression Padrao(const QString &p) {
    return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

QString BaixarPagina(const QString &endereco, QString &erro, const std::atomic<bool> *cancelar) {
    erro.clear();
    const Settings &s = Configuracao();
    QUrl url(endereco);
    for (int salto = 0; salto <= 5; ++salto) {
        if (!EhDaWeb(url)) {
            erro = QStringLiteral("o endereço do QRCode não é uma página da web.");
            return {};
        }
        QByteArray fixarEm;
        if (erro = ConferirHostDaNota(url, s.receiptAllowedHosts, fixarEm); !erro.isEmpty()) return {};
        if (cancelar && cancelar->load()) {
            erro = QStringLiteral("a leitura foi cancelada.");
            return {};
        }
        HttpOptions opcoes = OpcoesHttp(s.receiptPageTimeoutMs);
        opcoes.headers = {{"Accept", "text/html, */*;q=0.8"}};
        opcoes.cancel = cancelar;
        if (!fixarEm.isEmpty()) opcoes.resolve = {fixarEm};
        const HttpResponse r = HttpGet(url.toString(QUrl::FullyEncoded), opcoes);
        if (!r.result.ok) {
            erro = Motivo(r.result);
            return {};
        }
        if (r.status >= 300 && r.status < 400 && !r.redirectUrl.isEmpty()) {
            url = url.resolved(QUrl(r.redirectUrl)); // the next host is checked as the first was
            continue;
        }
        if (r.status != 200) {
            erro = QStringLiteral("a página da nota respondeu com o código %1.").arg(r.status);
            return {};
        }
        return TextoDoHtml(DecodificarPagina(r.body, r.contentType));
    }
    erro = QStringLiteral("a página da nota redireciona vezes demais.");
    return {};
}

QDateTime LerDataHoraEmissao(const QString &texto) {
    static const QRegularExpression forma(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*(?:[+-]\\d{2}:?\\d{2}|Z)?\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) return {};
    const QDate dia(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime hora = m.captured(4).isEmpty() ? QTime(0, 0) : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!dia.isValid() || !hora.isValid()) return {};
    return QDateTime(dia, hora);
}

DadosPaginaConsumidor LerPaginaConsumidor(const QString &texto) {
    DadosPaginaConsumidor dados;
    // Digits, or capitals in the first twelve places of an alphanumeric CNPJ.
    static const QRegularExpression cnpj =
        Padrao(QStringLiteral("CNPJ\\s*:?\\s*([0-9A-Z]{2}\\.?[0-9A-Z]{3}\\.?[0-9A-Z]{3}/?[0-9A-Z]{4}-?[0-9]{2})"));
    if (!ValidaCNPJ(cnpj.match(texto).captured(1))) return dados;
    dados.cnpjAceito = true;

    // The total after the item count, where the page has one (a "Valor Total" before it is not
    // the receipt's); a label counts only with an amount right after it.
    const qsizetype itens = texto.indexOf(QStringLiteral("Qtd. Total de Itens"), 0, Qt::CaseInsensitive);
    const QString valor = QStringLiteral("\\s*:?\\s*(\\d{1,3}(?:\\.\\d{3})*,\\d{2}|\\d+,\\d{2})(?!\\d)");
    qsizetype fimDoValor = -1;
    for (const char *rotulo : {"Valor Total R\\$", "Valor a pagar R\\$", "Valor pago R\\$"}) {
        const QRegularExpression p = Padrao(QString::fromLatin1(rotulo) + valor);
        QRegularExpressionMatch m = p.match(texto, qMax<qsizetype>(0, itens));
        if (!m.hasMatch() && itens > 0) m = p.match(texto);
        if (m.hasMatch()) {
            dados.valorPago = m.captured(1);
            fimDoValor = m.capturedEnd();
            break;
        }
    }

    static const QRegularExpression data = Padrao(QStringLiteral(
        "Emiss(?:ão|ao)\\s*:?\\s*(\\d{1,2}/\\d{1,2}/\\d{4}(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?(?:\\s*[+-]\\d{2}:?\\d{2})?)"));
    QRegularExpressionMatch m = data.match(texto, qMax<qsizetype>(0, fimDoValor));
    if (!m.hasMatch()) m = data.match(texto);
    if (m.hasMatch()) dados.emissao = LerDataHoraEmissao(m.captured(1));
    return dados;
}
