// The words of a page's scripts.
#include "TextoDeScripts.h"

#include "core/TextoHtml.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int profundidadeMaxima = 4; // JSON in a string in a string…

// A key as the pages' labels say it; empty for a key that names no field of a receipt. Both the
// NF-e's own names and the spelled-out ones are met.
QString RotuloDaChave(const QString &chave) {
    QString nome;
    for (const QChar c : chave)
        if (c.isLetterOrNumber()) nome += c.toLower();
    static const QHash<QString, QString> rotulos = [] {
        const QString aPagar = QStringLiteral("Valor a pagar"), daNota = QStringLiteral("Valor Total da Nota");
        const QString produtos = QStringLiteral("Valor Total dos Produtos"), descontos = QStringLiteral("Descontos");
        const QString emissao = QStringLiteral("Data de Emissão"), chaveDeAcesso = QStringLiteral("Chave de acesso");
        const QString emitente = QStringLiteral("Emitente"), troco = QStringLiteral("Troco");
        return QHash<QString, QString>{
            {QStringLiteral("vnf"), daNota},
            {QStringLiteral("valortotalnota"), daNota},
            {QStringLiteral("valortotaldanota"), daNota},
            {QStringLiteral("valornota"), daNota},
            {QStringLiteral("valorapagar"), aPagar},
            {QStringLiteral("valorpagar"), aPagar},
            {QStringLiteral("valortotalapagar"), aPagar},
            {QStringLiteral("vprod"), produtos},
            {QStringLiteral("valortotalprodutos"), produtos},
            {QStringLiteral("valortotal"), QStringLiteral("Valor total")},
            {QStringLiteral("vdesc"), descontos},
            {QStringLiteral("desconto"), descontos},
            {QStringLiteral("descontos"), descontos},
            {QStringLiteral("valordesconto"), descontos},
            {QStringLiteral("valorpago"), QStringLiteral("Valor pago")},
            {QStringLiteral("vpag"), QStringLiteral("Valor do Pagamento")},
            {QStringLiteral("vtroco"), troco},
            {QStringLiteral("troco"), troco},
            {QStringLiteral("dhemi"), emissao},
            {QStringLiteral("dataemissao"), emissao},
            {QStringLiteral("datahoraemissao"), emissao},
            {QStringLiteral("dhemissao"), emissao},
            {QStringLiteral("emissao"), emissao},
            {QStringLiteral("cnpj"), QStringLiteral("CNPJ")},
            {QStringLiteral("cnpjemitente"), emitente + QStringLiteral(" CNPJ")},
            {QStringLiteral("emit"), emitente},
            {QStringLiteral("emitente"), emitente},
            {QStringLiteral("chnfe"), chaveDeAcesso},
            {QStringLiteral("chave"), chaveDeAcesso},
            {QStringLiteral("chaveacesso"), chaveDeAcesso},
            {QStringLiteral("chavedeacesso"), chaveDeAcesso},
        };
    }();
    return rotulos.value(nome);
}

// A value as a page prints it: a decimal point becomes the comma of two places, an ISO date-time
// the day first (its zone dropped, as the printed pages drop it).
QString ComoNaPagina(const QString &valor) {
    static const QRegularExpression decimal(QStringLiteral("^\\s*(-?\\d+)\\.(\\d{1,2})\\s*$"));
    static const QRegularExpression iso(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}:\\d{2}(?::\\d{2})?)(?:\\.\\d+)?)?\\s*(?:[+-]\\d{2}:?\\d{2}|Z)?\\s*$"));
    if (const QRegularExpressionMatch m = decimal.match(valor); m.hasMatch())
        return m.captured(1) + u',' + m.captured(2).leftJustified(2, u'0');
    if (const QRegularExpressionMatch m = iso.match(valor); m.hasMatch())
        return QStringLiteral("%1/%2/%3 %4").arg(m.captured(3), m.captured(2), m.captured(1), m.captured(4)).trimmed();
    return valor;
}

int ValorHex(QStringView s) {
    bool ok = false;
    const int v = s.toInt(&ok, 16);
    return ok ? v : -1;
}

// The string whose opening quote is at `i`, unescaped; `i` ends past its closing quote (or at the
// end of the code, for a string left open).
QString LerLiteral(QStringView s, qsizetype &i) {
    const QChar aspas = s[i++];
    QString r;
    while (i < s.size()) {
        QChar c = s[i++];
        if (c == aspas) break;
        if (c != u'\\') {
            r += c;
            continue;
        }
        if (i >= s.size()) break;
        c = s[i++];
        switch (c.unicode()) {
        case u'n':
        case u'r':
        case u't':
        case u'f':
        case u'v':
        case u'b': r += u' '; break;
        case u'\n': break; // a line continued
        case u'u':
        case u'x': {
            const qsizetype n = c == u'u' ? 4 : 2;
            const int codigo = i + n <= s.size() ? ValorHex(s.mid(i, n)) : -1;
            if (codigo < 0) {
                r += c;
            } else {
                r += QChar(char16_t(codigo)); // a surrogate pair comes as two escapes, in order
                i += n;
            }
            break;
        }
        default: r += c; // \" \' \\ \/ and the rest stand for themselves
        }
    }
    return r;
}

bool SeguidoDeDoisPontos(QStringView s, qsizetype i) {
    while (i < s.size() && s[i].isSpace()) ++i;
    return i < s.size() && s[i] == u':';
}

void LerCodigo(QStringView s, int profundidade, QStringList &pedacos) {
    bool aposChave = false; // a known key was read: the number after it is its value
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        const QChar proximo = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == u'"' || c == u'\'' || c == u'`') {
            const QString texto = LerLiteral(s, i);
            if (SeguidoDeDoisPontos(s, i)) {
                const QString rotulo = RotuloDaChave(texto);
                if (!rotulo.isEmpty()) pedacos << rotulo;
                aposChave = !rotulo.isEmpty();
                continue;
            }
            aposChave = false;
            const QString aparado = texto.trimmed();
            if ((aparado.startsWith(u'{') || aparado.startsWith(u'[')) && profundidade < profundidadeMaxima)
                LerCodigo(aparado, profundidade + 1, pedacos);
            else pedacos << ComoNaPagina(texto);
        } else if (c == u'/' && proximo == u'/') {
            while (i < s.size() && s[i] != u'\n') ++i;
        } else if (c == u'/' && proximo == u'*') {
            const qsizetype fim = s.indexOf(u"*/", i + 2);
            i = fim < 0 ? s.size() : fim + 2;
        } else if (c.isLetter() || c == u'_' || c == u'$') {
            const qsizetype inicio = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'$')) ++i;
            const QString rotulo = SeguidoDeDoisPontos(s, i) ? RotuloDaChave(s.mid(inicio, i - inicio).toString()) : QString();
            if (!rotulo.isEmpty()) pedacos << rotulo;
            aposChave = !rotulo.isEmpty();
        } else if (c.isDigit() || (c == u'-' && proximo.isDigit())) {
            const qsizetype inicio = i++;
            while (i < s.size() && (s[i].isDigit() || s[i] == u'.')) ++i;
            const QString numero = s.mid(inicio, i - inicio).toString();
            // A whole number is an amount in whole reais; a long one is a document or a key.
            const bool inteiro = !numero.contains(u'.') && numero.size() <= 9;
            if (aposChave) pedacos << (inteiro ? numero + QStringLiteral(",00") : ComoNaPagina(numero));
            aposChave = false;
        } else {
            if (!c.isSpace() && c != u':') aposChave = false;
            ++i;
        }
    }
}

} // namespace

QString TextoDosScripts(const QString &html) {
    static const QRegularExpression script(QStringLiteral("<script\\b[^>]*>(.*?)</script\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList pedacos;
    for (auto it = script.globalMatch(html); it.hasNext();) LerCodigo(it.next().capturedView(1), 0, pedacos);
    return TextoDoHtml(pedacos.join(u' '));
}
