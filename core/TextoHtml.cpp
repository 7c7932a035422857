// The text of a web page.
#include "TextoHtml.h"

#include "util/TextoWire.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The base letter and its combining mark are normalized to NFC: "a" plus a tilde becomes "ã". A
// pair that does not compose to one character returns the base unchanged, which Entidade reads as
// unknown.
QChar Composto(QChar base, char16_t marca) {
    const QString c = (QString(base) + QChar(marca)).normalized(QString::NormalizationForm_C);
    return c.size() == 1 ? c.front() : base;
}

// The named entities a Portuguese page uses: the accented letters are made from their base
// letter and mark ("atilde" is "a" with a tilde), the rest are listed.
QString Entidade(const QString &nome) {
    static const QHash<QString, QString> fixas = {
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("ordm"), QStringLiteral("º")},  {QStringLiteral("ordf"), QStringLiteral("ª")},
        {QStringLiteral("deg"), QStringLiteral("°")},   {QStringLiteral("middot"), QStringLiteral("·")},
        {QStringLiteral("ndash"), QStringLiteral("–")}, {QStringLiteral("mdash"), QStringLiteral("—")},
        {QStringLiteral("copy"), QStringLiteral("©")},  {QStringLiteral("reg"), QStringLiteral("®")},
        {QStringLiteral("szlig"), QStringLiteral("ß")}, {QStringLiteral("hellip"), QStringLiteral("…")},
        {QStringLiteral("euro"), QStringLiteral("€")},
    };
    // The fixed table is checked first; only names not in it are tried as a letter plus a mark.
    if (const auto it = fixas.constFind(nome); it != fixas.constEnd()) return it.value();
    static const std::pair<const char *, char16_t> marcas[] = {{"acute", 0x0301}, {"grave", 0x0300}, {"circ", 0x0302}, {"tilde", 0x0303},
                                                               {"uml", 0x0308},   {"cedil", 0x0327}, {"ring", 0x030A}};
    for (const auto &[sufixo, marca] : marcas) {
        const QString s = QString::fromLatin1(sufixo);
        // The name must be exactly one letter followed by the suffix: "Ccedil" is 6 characters, 5
        // for "cedil" plus "C", and gives "Ç".
        if (nome.size() == s.size() + 1 && nome.endsWith(s) && nome.front().isLetter()) {
            const QChar letra = Composto(nome.front(), marca);
            if (letra != nome.front()) return QString(letra);
        }
    }
    // Empty means unknown, and the caller then keeps the entity as written.
    return {};
}

QString DecodificarEntidades(const QString &texto) {
    // Decimal references take up to 7 digits, hexadecimal up to 6, and names 2 to 11 characters.
    // Anything else is not matched and passes through untouched.
    static const QRegularExpression entidade(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{1,10});"));
    QString r;
    r.reserve(texto.size());
    qsizetype desde = 0;
    for (auto it = entidade.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += QStringView(texto).mid(desde, m.capturedStart() - desde);
        const QString nome = m.captured(1);
        QString valor;
        if (nome.startsWith(u'#')) {
            bool ok = false;
            // "&#x41;" is read as hexadecimal 41 and "&#65;" as decimal 65. A failed parse leaves
            // ok false.
            const uint codigo = nome.at(1).toLower() == u'x' ? nome.mid(2).toUInt(&ok, 16) : nome.mid(1).toUInt(&ok, 10);
            // Zero, code points past the Unicode range, and lone surrogate values are refused;
            // they stay as written.
            if (ok && codigo > 0 && codigo <= 0x10FFFF && (codigo < 0xD800 || codigo > 0xDFFF)) {
                const char32_t c = char32_t(codigo);
                valor = QString::fromUcs4(&c, 1);
            }
        } else {
            valor = Entidade(nome);
        }
        // Unknown names and refused numbers are copied back verbatim, so no text is lost.
        r += valor.isEmpty() ? m.captured(0) : valor;
        desde = m.capturedEnd();
    }
    r += QStringView(texto).mid(desde);
    return r;
}

} // namespace

QString TextoDoHtml(const QString &html) {
    static const QRegularExpression invisivel(QStringLiteral("<(script|style)\\b.*?</\\1\\s*>|<!--.*?-->"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marcacao(QStringLiteral("<[!/?A-Za-z][^>]*>"));
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    QString t = html;
    // Scripts, styles and comments are removed before the tags, or their contents would remain as
    // text. Entities are decoded only after the tags are gone, so "&lt;b&gt;" stays visible text
    // instead of being stripped as a tag.
    t.replace(invisivel, QStringLiteral(" "));
    t.replace(marcacao, QStringLiteral(" "));
    t = DecodificarEntidades(t);
    // No-break spaces, raw or decoded from entities, become plain blanks before runs are
    // collapsed.
    t.replace(QChar(0xA0), u' ');
    t.replace(brancos, QStringLiteral(" "));
    return t.trimmed();
}

QString DecodificarPagina(const QByteArray &corpo) {
    // Valid UTF-8 is UTF-8 whatever the page or its server declare: portals that declare
    // ISO-8859-1 and send UTF-8 are met, and Latin-1 text with accents is never valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(corpo);
    // Any invalid sequence sets the decoder's error, and then the whole body is decoded again by
    // DeWire instead of mixing the two decodings.
    return utf8.hasError() ? DeWire(corpo) : texto;
}
