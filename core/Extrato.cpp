// The statement files as the screens show them.
#include "Extrato.h"

#include "util/TextoWire.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

constexpr double maiorEmCentavos = 99999999999.0; // the 11 digits of an amount field

} // namespace

std::array<double, 5> LerResumoExtrato(const QByteArray &conteudo, QString *erro) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QStringList campos = LinhasDaWire(conteudo).value(1).split(u';');
    std::array<double, 5> valores{};
    for (int i = 0; i < 5; ++i) {
        const QString texto = campos.value(i + 1).trimmed();
        bool ok = false;
        const double centavos = br.toDouble(texto, &ok);
        // A number too large for a double is refused by the conversion like a word: told apart by
        // its shape.
        static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9.]*[0-9](,[0-9]+)?([eE][-+]?[0-9]+)?$"));
        if (!ok && !numero.match(texto).hasMatch()) continue;
        if (!ok || !std::isfinite(centavos) || std::abs(centavos) > maiorEmCentavos) {
            if (erro) *erro = QStringLiteral("'%1' não é um valor numérico válido").arg(texto.left(40));
            return {};
        }
        // A currency value keeps four decimals, before and after the division.
        const auto quatroCasas = [](double v) { return std::round(v * 10000) / 10000; };
        valores[size_t(i)] = quatroCasas(quatroCasas(centavos) / 100);
    }
    return valores;
}

QVector<LinhaExtrato> LerDetalheExtrato(const QByteArray &conteudo) {
    QVector<LinhaExtrato> linhas;
    linhas.reserve(conteudo.count('*'));
    const QString texto = DeWire(conteudo);
    for (QStringView l : QStringView(texto).tokenize(u'\n')) {
        if (l.endsWith(u'\r')) l.chop(1);
        if (l.startsWith(u'*')) linhas.append({l.mid(qMin<qsizetype>(3, l.size())).toString(), l.size() >= 3 && l.at(2) == u'1'});
    }
    return linhas;
}
