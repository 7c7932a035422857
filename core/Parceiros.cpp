// The partner list read from "parceiros.txt".
#include "Parceiros.h"

#include "util/Documentos.h"
#include "util/TextoWire.h"

#include <QLocale>

#include <array>
#include <cmath>

bool NumeroBrasileiro(QStringView texto, double &valor) {
    texto = texto.trimmed();
    qsizetype i = 0;
    const bool negativo = i < texto.size() && (texto[i] == u'-' || texto[i] == u'+') && texto[i++] == u'-';
    double inteiro = 0, fracao = 0, escala = 1;
    bool digitos = false, virgula = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isDigit() && c.unicode() < 128) {
            digitos = true;
            if (virgula) fracao += (escala /= 10) * (c.unicode() - u'0');
            else inteiro = inteiro * 10 + (c.unicode() - u'0');
        } else if (c == u'.' && !virgula && digitos) {
            // A thousands separator: three digits, then the end, another separator or the comma.
            if (i + 3 >= texto.size()) return false;
            for (qsizetype k = 1; k <= 3; ++k)
                if (!texto[i + k].isDigit()) return false;
            if (i + 4 < texto.size() && texto[i + 4] != u'.' && texto[i + 4] != u',') return false;
        } else if (c == u',' && !virgula) {
            virgula = true;
        } else {
            return false;
        }
    }
    if (!digitos) return false;
    // Beyond what an 11-digit amount field holds it is no value of ours (and would overflow the
    // conversions that show it).
    if (!std::isfinite(inteiro) || inteiro > 999999999.0) return false;
    // A currency value keeps four decimals.
    valor = std::round((negativo ? -(inteiro + fracao) : inteiro + fracao) * 10000) / 10000;
    return std::isfinite(valor);
}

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
QString ItemParceiro::Percent() const { return QStringLiteral("%1%").arg(qRound64(percentual), 2, 10, QLatin1Char('0')); }
QString ItemParceiro::Valor() const {
    return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valorMax, 'f', 2);
}

ListaParceiros LerParceiros(const QByteArray &conteudo) {
    ListaParceiros lista;
    lista.itens.reserve(conteudo.count('@'));
    const QString texto = DeWire(conteudo);
    for (QStringView linha : QStringView(texto).tokenize(u'\n')) {
        if (!linha.startsWith(u'@')) continue;
        if (linha.endsWith(u'\r')) linha.chop(1);
        std::array<QStringView, 5> c{};
        size_t n = 0;
        for (QStringView campo : linha.tokenize(u';')) {
            if (n == c.size()) break;
            c[n++] = campo;
        }
        ItemParceiro p;
        if (!NumeroBrasileiro(c[3], p.percentual)) {
            lista.erro = QStringLiteral("'%1' não é um valor numérico válido").arg(c[3].trimmed());
            return lista;
        }
        if (!NumeroBrasileiro(c[4], p.valorMax)) {
            lista.erro = QStringLiteral("'%1' não é um valor numérico válido").arg(c[4].trimmed());
            return lista;
        }
        p.linha = linha.toString();
        lista.itens.append(std::move(p));
    }
    return lista;
}
