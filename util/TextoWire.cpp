// Windows-1252 on the wire, Unicode inside.
#include "TextoWire.h"

#include <QHash>

namespace {

// 0x80..0x9F of Windows-1252. The five unassigned bytes keep their C1 code point both ways.
constexpr char16_t faixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built once, on first use; it sends each Unicode code in faixa80 back to its byte, and the five
// C1 codes to themselves, so those bytes survive a round trip.
const QHash<char16_t, char> &Inverso() {
    static const QHash<char16_t, char> tabela = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i) t.insert(faixa80[i], char(0x80 + i));
        return t;
    }();
    return tabela;
}

} // namespace

QByteArray ParaWire(const QString &texto) {
    const QString composto = texto.normalized(QString::NormalizationForm_C);
    QByteArray r;
    // At most one byte per UTF-16 unit; a surrogate pair gives one.
    r.reserve(composto.size());
    for (qsizetype i = 0; i < composto.size(); ++i) {
        const QChar c = composto.at(i);
        const char16_t u = c.unicode();
        // A lone surrogate fails this test and falls through to "?" below.
        if (c.isHighSurrogate() && i + 1 < composto.size() && composto.at(i + 1).isLowSurrogate()) {
            ++i; // one character outside the code page, one "?"
            r.append('?');
        } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r.append(char(u));
        } else if (auto it = Inverso().constFind(u); it != Inverso().constEnd()) {
            r.append(it.value());
        } else {
            r.append('?');
        }
    }
    return r;
}

QString DeWire(const QByteArray &bytes) {
    QString r;
    r.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        r.append(QChar(u >= 0x80 && u < 0xA0 ? faixa80[u - 0x80] : char16_t(u)));
    }
    return r;
}

QString NoCodigoDaWire(const QString &texto) { return DeWire(ParaWire(texto)); }

QStringList LinhasDaWire(const QByteArray &bytes) {
    // "a" CR LF "b" LF gives a and b; "a" LF LF keeps one empty line; no bytes give no lines.
    QStringList linhas = DeWire(bytes).split(u'\n');
    if (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
    for (QString &l : linhas)
        if (l.endsWith(u'\r')) l.chop(1);
    return linhas;
}
