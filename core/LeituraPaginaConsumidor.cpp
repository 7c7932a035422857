// Reading an NFC-e consumer page.
#include "LeituraPaginaConsumidor.h"

#include "core/ChaveNota.h"
#include "core/TextoDeScripts.h"
#include "core/TextoHtml.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QRegularExpression>

namespace {

// Every pattern of the page is case-insensitive and uses Unicode classes, so "r$", "EMITENTE" or
// "emissão" match as well, and \s, \d and \b follow Unicode rather than ASCII.
QRegularExpression Padrao(const QString &p) {
    return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// What may stand between a label and its amount: "R$", "(R$)" or "R$" in a cell of its own,
// and a colon, before or after it. The amount is written the Brazilian way.
const QString entreRotuloEValor = QStringLiteral("\\s*(?:\\(\\s*R\\$\\s*\\)|R\\$)?\\s*:?\\s*(?:R\\$\\s*)?");
// Either grouped thousands ("1.234,56") or plain digits ("1234,56"), always with two decimals; the
// look-ahead refuses a third decimal, so "12,345" gives no amount instead of "12,34".
const QString quantia = QStringLiteral("(\\d{1,3}(?:\\.\\d{3})+,\\d{2}|\\d+,\\d{2})(?!\\d)");

// The amount right after the first occurrence of a label that has one; empty when none has.
QString ValorDoRotulo(const QString &texto, const QString &rotulo) {
    // Built on each call because the label varies. Labels must use only non-capturing groups, or
    // group 1 would be part of the label instead of the amount; an occurrence of the label without
    // an amount after it is passed over for a later one.
    const QRegularExpression p = Padrao(rotulo + entreRotuloEValor + quantia);
    return p.match(texto).captured(1);
}

// A minus sign may come before the amount ("Descontos: -5,00"), but it is left out of the captured
// group, so the value tested is its size; true as soon as one occurrence is above zero, so "Troco:
// 0,00" alone gives false.
bool TemValorNaoNulo(const QString &texto, const QString &rotulo) {
    const QRegularExpression p = Padrao(rotulo + entreRotuloEValor + QStringLiteral("-?\\s*") + quantia);
    for (auto it = p.globalMatch(texto); it.hasNext();)
        if (ValorDoTexto(it.next().captured(1)) > 0) return true;
    return false;
}

// What one text (the visible one, or the scripts') tells of the receipt.
struct Achados {
    // Its 14 characters without punctuation, or empty.
    QString emitente;
    // The key as printed, with its separators removed; empty when the page prints none.
    QString chaveImpressa;
    QString valor;
    QDateTime emissao;
};

// Walks every CNPJ-shaped match in page order, skipping those whose check digits fail. Example: a
// page with a valid CNPJ A before the "Emitente" heading and B after it gives B; with no heading,
// or none valid after it, it gives A.
QString Emitente(const QString &texto) {
    // Digits, or capitals in the first twelve places of an alphanumeric CNPJ.
    static const QRegularExpression cnpj = Padrao(
        QStringLiteral("CNPJ(?:\\s*/\\s*CPF)?\\s*:?\\s*([0-9A-Z]{2}\\.?[0-9A-Z]{3}\\.?[0-9A-Z]{3}/?[0-9A-Z]{4}-?[0-9]{2})(?![0-9A-Z])"));
    static const QRegularExpression emitente = Padrao(QStringLiteral("\\bEmitente\\b"));
    // -1 when there is no heading, so the test below never picks a later match.
    const qsizetype secao = emitente.match(texto).capturedStart();
    QString primeiro;
    for (auto it = cnpj.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!ValidaCNPJ(m.captured(1))) continue;
        if (primeiro.isEmpty()) primeiro = SoDocumento(m.captured(1));
        if (secao >= 0 && m.capturedStart() > secao) return SoDocumento(m.captured(1));
    }
    return primeiro;
}

// Not built with Padrao: only the label ignores case, and the 44 key characters must be digits or
// capitals, each optionally preceded by one space, dot, slash or hyphen.
QString ChaveImpressa(const QString &texto) {
    // Printed in groups of four, or with the punctuation of its fields.
    static const QRegularExpression chave(
        QStringLiteral("(?i:Chave\\s+de\\s+acesso)\\s*:?\\s*([0-9A-Z](?:[\\s./-]?[0-9A-Z]){43})(?![0-9A-Z])"));
    static const QRegularExpression separadores(QStringLiteral("[\\s./-]"));
    return chave.match(texto).captured(1).remove(separadores);
}

// Labels are tried in order of trust; the first with an amount wins.
QString ValorPago(const QString &texto) {
    if (const QString v = ValorDoRotulo(texto, QStringLiteral("Valor\\s+(?:total\\s+)?a\\s+pagar")); !v.isEmpty()) return v;
    const QString daNota = ValorDoRotulo(texto, QStringLiteral("Valor\\s+(?:total\\s+)?d[ao]\\s+(?:Nota(?:\\s+Fiscal)?|NFC-?e|NF-?e)"));
    if (!daNota.isEmpty()) return daNota;
    const QString total = ValorDoRotulo(texto, QStringLiteral("Valor\\s+total"));
    const QString pago = ValorDoRotulo(texto, QStringLiteral("Valor\\s+pago"));
    const bool temTroco = TemValorNaoNulo(texto, QStringLiteral("\\bTroco"));
    // "Valor pago" counts when there is no total and no change above zero, or when it is not more
    // than the total. Example: total 50,00 and paid 100,00 in cash is refused.
    if (!pago.isEmpty() && (total.isEmpty() ? !temTroco : ValorDoTexto(pago) <= ValorDoTexto(total))) return pago;
    // A plain total is returned only when no discount above zero appears; with total 50,00 and
    // "Desconto 5,00" the value stays empty for the member to type.
    if (!TemValorNaoNulo(texto, QStringLiteral("\\bDescontos?"))) return total;
    return {};
}

// No match hands an empty string on, which yields an invalid date-time.
QDateTime Emissao(const QString &texto) {
    static const QRegularExpression data = Padrao(QStringLiteral(
        "Emiss(?:ão|ao)\\s*:?\\s*(\\d{1,2}/\\d{1,2}/\\d{4}(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?(?:\\s*[+-]\\d{2}:?\\d{2})?)"));
    return LerDataHoraEmissao(data.match(texto).captured(1));
}

Achados Ler(const QString &texto) { return {Emitente(texto), ChaveImpressa(texto), ValorPago(texto), Emissao(texto)}; }

} // namespace

// Searches the raw HTML, scripts included, for any single sign.
bool PaginaDeVerificacao(const QString &html) {
    static const QRegularExpression sinais = Padrao(QStringLiteral(
        "captcha|cf-chl|challenge-platform|cf-browser-verification|_Incapsula_Resource|Checking (?:if the site connection is secure|your "
        "browser)|Just a moment\\.\\.\\.|Verificando (?:se a conexão|seu navegador)|n[ãa]o (?:sou|é|e) (?:um )?rob[ôo]|not a robot"));
    return sinais.match(html).hasMatch();
}

DadosPaginaConsumidor LerPaginaConsumidor(const QString &html, const QString &chave) {
    DadosPaginaConsumidor dados;
    Achados achados = Ler(TextoDoHtml(html));
    // A page drawn by its script: what the visible text lacks is read from the script's strings.
    if (achados.emitente.isEmpty() || achados.valor.isEmpty() || !achados.emissao.isValid()) {
        const Achados doScript = Ler(TextoDosScripts(html));
        if (achados.emitente.isEmpty()) {
            achados.emitente = doScript.emitente;
            // The printed key is taken from the scripts only together with the emitter, so both
            // come from the same text.
            if (achados.chaveImpressa.isEmpty()) achados.chaveImpressa = doScript.chaveImpressa;
        }
        if (achados.valor.isEmpty()) achados.valor = doScript.valor;
        if (!achados.emissao.isValid()) achados.emissao = doScript.emissao;
    }
    // Without an emitter nothing can be matched to the key, so only the kind of failure is
    // reported.
    if (achados.emitente.isEmpty()) {
        dados.leitura = PaginaDeVerificacao(html) ? LeituraDaPagina::Verificacao : LeituraDaPagina::SemDados;
        return dados;
    }
    const QString chaveLida = SoDocumento(chave);
    // A page that prints no key passes on the emitter alone.
    if (achados.emitente != EmitenteDaChave(chaveLida) || (!achados.chaveImpressa.isEmpty() && achados.chaveImpressa != chaveLida)) {
        dados.leitura = LeituraDaPagina::OutraNota;
        return dados;
    }
    // Lida even when the value is empty or the date invalid; the row decides what is still needed.
    dados.leitura = LeituraDaPagina::Lida;
    dados.cnpjEmitente = achados.emitente;
    dados.valorPago = achados.valor;
    dados.emissao = achados.emissao;
    return dados;
}

// Anchored at both ends; the zone suffix (or "Z") is matched but not captured, so it is dropped.
// Missing seconds read as 0 and a missing time as midnight. Example: "5/3/2024 14:07 -03:00" gives
// 5 March 2024, 14:07:00, local time; "31/02/2024" gives an invalid date, so an invalid result.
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
