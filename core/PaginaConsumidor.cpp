// The NFC-e consumer page.
#include "PaginaConsumidor.h"

#include "core/Configuracao.h"
#include "platform/HttpClient.h"
#include "util/Documentos.h"
#include "util/Varredura.h"

#include <QStringDecoder>
#include <QUrl>

namespace {

// 1-based position of the first `procurado`, 0 when absent.
qsizetype Posicao(const QString &texto, const QString &procurado) { return texto.indexOf(procurado) + 1; }

QString Motivo(const NetResult &r) {
    switch (r.kind) {
    case NetErrorKind::Timeout: return QStringLiteral("o servidor da nota não respondeu a tempo.");
    case NetErrorKind::Certificate: return QStringLiteral("o certificado do servidor da nota não é confiável.");
    case NetErrorKind::TooLarge: return QStringLiteral("a página da nota é maior que o limite aceito.");
    case NetErrorKind::Cancelled: return QStringLiteral("a leitura foi cancelada.");
    default: return QStringLiteral("sem conexão com o servidor da nota (") + r.text + QStringLiteral(").");
    }
}

// Pages come in UTF-8 or, on older servers, in Latin-1.
QString Texto(const QByteArray &corpo) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(corpo);
    if (!utf8.hasError()) return texto;
    return QString::fromLatin1(corpo);
}

} // namespace

QString BaixarPagina(const QString &endereco, QString &erro, const std::atomic<bool> *cancelar) {
    erro.clear();
    const QUrl url(endereco);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QStringLiteral("https") && esquema != QStringLiteral("http"))) {
        erro = QStringLiteral("o endereço do QRCode não é uma página da web.");
        return {};
    }
    HttpOptions opcoes = OpcoesHttp(Configuracao().receiptPageTimeoutMs);
    opcoes.headers = {{"Accept", "*/*"}};
    opcoes.followRedirects = true; // to http(s) only, see HttpGet
    opcoes.cancel = cancelar;
    const HttpResponse r = HttpGet(endereco, opcoes);
    if (!r.result.ok) {
        erro = Motivo(r.result);
        return {};
    }
    return r.status == 200 ? Texto(r.body) : QString();
}

QString LimpaTabs(const QString &texto) {
    QString t = texto;
    t.replace(u'\t', u' ');
    qsizetype inicio = 0, fim = t.size();
    while (inicio < fim && t.at(inicio) <= u' ') ++inicio;
    while (fim > inicio && t.at(fim - 1) <= u' ') --fim;
    return t.mid(inicio, fim - inicio);
}

QDateTime LerDataHoraEmissao(const QString &texto) {
    const QString t = texto.simplified();
    for (const QString &formato : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"), QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid()) return d;
    }
    return {};
}

DadosPaginaConsumidor LerPaginaConsumidor(const QString &pagina) {
    DadosPaginaConsumidor dados;
    if (pagina.isEmpty()) return dados;
    const qsizetype cnpj = Posicao(pagina, QStringLiteral("CNPJ:"));
    if (!ValidaCNPJ(ExtrairEntre(pagina, QStringLiteral(":"), QStringLiteral("</td>"), cnpj + 5, 0))) return dados;
    dados.cnpjAceito = true;

    const qsizetype inscricao = Posicao(pagina, QStringLiteral("Inscrição Estadual:"));
    const qsizetype itens = ProximaPosicao(pagina, QStringLiteral("Qtd. Total de Itens"), inscricao);
    const qsizetype total = ProximaPosicao(pagina, QStringLiteral("Valor Total R$"), itens);
    dados.valorPago = ExtrairEntre(pagina, QStringLiteral("\">"), QStringLiteral("</td>"), total + 14, 0);
    const qsizetype data = ProximaPosicao(pagina, QStringLiteral("Data de Emissão:"), total);
    dados.emissao = LerDataHoraEmissao(ExtrairEntre(pagina, QStringLiteral(":"), QStringLiteral("- Via Consumidor"), data + 16, 0));
    return dados;
}
