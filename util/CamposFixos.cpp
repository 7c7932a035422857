// Fixed-width fields of the request records and small text clean-ups.
#include "CamposFixos.h"

namespace {

// The blank and every code below it count; DEL and the non-breaking space do not.
bool EhBrancoOuControle(QChar c) { return c.unicode() <= 0x20; }

QString AparaBrancosEControles(const QString &s) {
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && EhBrancoOuControle(s.at(ini))) ++ini;
    while (fim > ini && EhBrancoOuControle(s.at(fim - 1))) --fim;
    return s.mid(ini, fim - ini);
}

} // namespace

QString Preenche(const QString &preenchimento, const QString &lado, int largura, const QString &valor) {
    // Trimmed first, so " 42 " fills like "42": Preenche("0", "E", 5, "42") gives "00042",
    // Preenche(" ", "D", 5, "ab") gives "ab   "; a longer value keeps its left part.
    const QString v = AparaBrancosEControles(valor);
    if (v.size() >= largura) return v.left(largura);
    const QString enchimento = preenchimento.repeated(largura - v.size());
    return lado.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0 ? v + enchimento : enchimento + v;
}

QString PreencheEsquerda(const QString &texto, int largura, QChar preenchimento) {
    if (texto.size() < largura) return QString(largura - texto.size(), preenchimento) + texto;
    return texto.left(largura);
}

// " 1.234 " gives "1234": every dot goes, then the ends are trimmed.
QString RemovePontos(const QString &texto) {
    QString r = texto;
    r.remove(u'.');
    return AparaBrancosEControles(r);
}

QString RemoveCR(const QString &texto) {
    QString r = texto;
    r.remove(u'\r');
    return r;
}

QString PrimeiroNome(const QString &nome) {
    const QString n = AparaBrancosEControles(nome);
    // Only the ordinary blank splits, so a tab inside the name stays in the first word; an
    // all-blank name gives empty.
    const qsizetype branco = n.indexOf(u' ');
    return branco < 0 ? n : n.left(branco);
}

QString SemControles(const QString &texto) {
    QString r = texto;
    // The length stays the same, so fixed widths counted on the text still hold; C0 codes, DEL and
    // 0x80 to 0x9F all become blanks.
    for (QChar &c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0)) c = u' ';
    return r;
}
