// The partner list read from "parceiros.txt".
#include "Parceiros.h"

#include "util/Documentos.h"
#include "util/TextoWire.h"

#include <QLocale>

#include <cmath>

namespace {

// A number as a Brazilian system writes it ("1.500,50", "10"), rounded to four decimals as a
// currency value is; false when it is not one.
bool Numero(const QString &texto, double &valor) {
    bool ok = false;
    valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(valor)) return false;
    valor = std::round(valor * 10000) / 10000;
    return true;
}

} // namespace

ListaParceiros LerParceiros(const QByteArray &conteudo) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    ListaParceiros lista;
    for (const QString &linha : LinhasDaWire(conteudo)) {
        if (!linha.startsWith(u'@')) continue;
        const QStringList c = linha.split(u';');
        ItemParceiro p;
        for (const auto &[campo, indice] : {std::pair{&p.percentual, 3}, std::pair{&p.valorMax, 4}}) {
            if (!Numero(c.value(indice), *campo)) {
                lista.erro = QStringLiteral("'%1' não é um valor numérico válido").arg(c.value(indice).trimmed());
                return lista;
            }
        }
        p.CpfCnpj = FormataCNPJ(c.value(1).trimmed());
        p.Parceiro = c.value(2).trimmed();
        p.Percent = QStringLiteral("%1%").arg(qRound64(p.percentual), 2, 10, QLatin1Char('0'));
        p.Valor = QStringLiteral("R$ ") + br.toString(p.valorMax, 'f', 2);
        p.Logradouro = c.value(5).trimmed();
        p.Bairro = c.value(6).trimmed();
        p.Localidade = c.value(7).trimmed();
        p.UF = c.value(8).trimmed();
        lista.itens.append(p);
    }
    return lista;
}
