// The partner list read from "parceiros.txt".
#include "Parceiros.h"

#include "util/Documentos.h"
#include "util/Numeros.h"
#include "util/TextoWire.h"

#include <QLocale>

#include <array>
#include <cmath>

// Fields count from 1; empty fields between semicolons still count, and a field past the end gives
// an empty string. Example: campo(3) of "@;x; Loja " gives "Loja".
QString ItemParceiro::campo(int n) const {
    int i = 1;
    for (QStringView c : QStringView(linha).tokenize(u';'))
        if (i++ == n) return c.trimmed().toString();
    return {};
}

QString ItemParceiro::Parceiro() const { return campo(3); }
QString ItemParceiro::Logradouro() const { return campo(6); }
QString ItemParceiro::Bairro() const { return campo(7); }
QString ItemParceiro::Localidade() const { return campo(8); }
QString ItemParceiro::UF() const { return campo(9); }
QString ItemParceiro::CpfCnpj() const { return FormataCNPJ(campo(2)); }
// Rounded to a whole number and padded to two digits: 7.6 gives "08%".
QString ItemParceiro::Percent() const { return QStringLiteral("%1%").arg(qRound64(percentual), 2, 10, QLatin1Char('0')); }
// Two decimals with Brazilian separators: 1234.5 gives "R$ 1.234,50".
QString ItemParceiro::Valor() const {
    return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valorMax, 'f', 2);
}

ListaParceiros LerParceiros(const QByteArray &conteudo) {
    ListaParceiros lista;
    // Counting '@' gives an upper bound on the items, so the list is allocated once.
    lista.itens.reserve(conteudo.count('@'));
    const QString texto = DeWire(conteudo);
    for (QStringView linha : QStringView(texto).tokenize(u'\n')) {
        if (!linha.startsWith(u'@')) continue;
        // Tested after the '@' test, which a trailing carriage return does not affect.
        if (linha.endsWith(u'\r')) linha.chop(1);
        // Only the first five fields are split out; fields a short line lacks stay empty views.
        std::array<QStringView, 5> c{};
        size_t n = 0;
        for (QStringView campo : linha.tokenize(u';')) {
            if (n == c.size()) break;
            c[n++] = campo;
        }
        ItemParceiro p;
        // The first field that is not a number stops the whole reading: the items read so far are
        // returned with `erro` set.
        if (!NumeroBrasileiro(c[3], p.percentual)) {
            lista.erro = QStringLiteral("'%1' não é um valor numérico válido").arg(c[3].trimmed());
            return lista;
        }
        if (!NumeroBrasileiro(c[4], p.valorMax)) {
            lista.erro = QStringLiteral("'%1' não é um valor numérico válido").arg(c[4].trimmed());
            return lista;
        }
        // The whole line is kept, so the accessors can reach fields past the fifth.
        p.linha = linha.toString();
        lista.itens.append(std::move(p));
    }
    return lista;
}
