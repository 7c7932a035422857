// Brazilian document numbers and their display formats.
#include "Documentos.h"

#include "Posicoes.h"

namespace {

// True for an empty text too; every caller checks the length first.
bool TodosIguais(const QString &d) {
    for (QChar c : d)
        if (c != d.front()) return false;
    return true;
}

// 1-based; a non-digit gives -1, which no computed check digit equals.
int Digito(const QString &d, int posicao) { return d.at(posicao - 1).digitValue(); }

} // namespace

QString SoNumeros(const QString &texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') r.append(c);
    return r;
}

QString SoDocumento(const QString &texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        // Only ASCII letters are kept, so an accented letter is dropped, not turned into its plain
        // capital.
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r.append(c);
        else if (c >= u'a' && c <= u'z') r.append(QChar(c.unicode() - u'a' + u'A'));
    }
    return r;
}

int DigitoModulo11(QStringView digitos) {
    int soma = 0, peso = 2;
    // For "123": 3·2 + 2·3 + 1·4 = 16, 16 % 11 = 5, check digit 11 - 5 = 6.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos.at(i).unicode() - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString TipoDoDocumento(const QString &documento) {
    const QString d = SoDocumento(documento);
    // Also catches an empty text, whose zero count equals its zero size.
    if (d.count(u'0') == d.size()) return {}; // the placeholder of a member not yet known
    const qsizetype n = d.size();
    // Eleven characters with a letter among them match neither kind; fourteen give "2" without
    // their check digits being tested.
    if (n == 11 && d == SoNumeros(d)) return QStringLiteral("1");
    return n == 14 ? QStringLiteral("2") : QString();
}

bool ValidaCPF(const QString &texto) {
    const QString d = SoDocumento(texto);
    // Equal digits are refused first because a run like 11111111111 passes both check-digit sums.
    if (d.size() != 11 || d != SoNumeros(d) || TodosIguais(d)) return false;

    int soma = 0;
    // Weights 10 down to 2: for 123456789 the sum is 210, remainder 1, and 11 - 1 = 10 becomes 0.
    for (int i = 1; i <= 9; ++i) soma += Digito(d, i) * (11 - i);
    int d1 = 11 - soma % 11;
    if (d1 >= 10) d1 = 0;

    soma = 0;
    // Weights 11 down to 2 over ten digits, the first check digit included: 1234567890 sums to
    // 255, remainder 2, giving 9, so 12345678909 passes.
    for (int i = 1; i <= 10; ++i) soma += Digito(d, i) * (12 - i);
    int d2 = 11 - soma % 11;
    if (d2 >= 10) d2 = 0;

    return Digito(d, 10) == d1 && Digito(d, 11) == d2;
}

namespace {

int DigitoCNPJ(const QString &d, int n) { return DigitoModulo11(QStringView(d).left(n)); }

} // namespace

bool ValidaCNPJ(const QString &texto) {
    // Twelve places of digits or capitals, then two check digits.
    const QString d = SoDocumento(texto);
    if (d.size() != 14 || SoNumeros(d.right(2)).size() != 2 || TodosIguais(d)) return false;
    // The 13th character checks the first 12 and the 14th checks the first 13, so the first check
    // digit is part of the second one's sum.
    return Digito(d, 13) == DigitoCNPJ(d, 12) && Digito(d, 14) == DigitoCNPJ(d, 13);
}

QString FormataCPF(const QString &d) { return Copia(d, 1, 3) + u'.' + Copia(d, 4, 3) + u'.' + Copia(d, 7, 3) + u'-' + Copia(d, 10, 2); }

QString FormataCNPJ(const QString &d) {
    return Copia(d, 1, 2) + u'.' + Copia(d, 3, 3) + u'.' + Copia(d, 6, 3) + u'/' + Copia(d, 9, 4) + u'-' + Copia(d, 13, 2);
}

QString FormataCEP(const QString &d) { return Copia(d, 1, 2) + u'.' + Copia(d, 3, 3) + u'-' + Copia(d, 6, 3); }

QString FormataFone(const QString &d) { return u'(' + Copia(d, 1, 2) + QStringLiteral(") ") + Copia(d, 3, 5) + u'-' + Copia(d, 8, 4); }
