// Number display in the client's locale.
#include "Numeros.h"

#include <QRegularExpression>

#include <cmath>
#include <mutex>

namespace {

std::mutex guarda;
QLocale &Local() {
    static QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

} // namespace

QLocale LocalCliente() {
    std::lock_guard<std::mutex> trava(guarda);
    return Local();
}

void DefinirLocalCliente(const QLocale &local) {
    std::lock_guard<std::mutex> trava(guarda);
    Local() = local;
}

QString FormataInteiroFixo(qint64 unidades, int casas) {
    const QLocale local = LocalCliente();
    qint64 divisor = 1;
    for (int i = 0; i < casas; ++i) divisor *= 10;
    const bool negativo = unidades < 0;
    const quint64 absoluto = negativo ? quint64(-(unidades + 1)) + 1 : quint64(unidades);
    QString inteiro = local.toString(qulonglong(absoluto / quint64(divisor)));
    QString fracao = QStringLiteral("%1").arg(qulonglong(absoluto % quint64(divisor)), casas, 10, QLatin1Char('0'));
    QString r = inteiro;
    if (casas > 0) r += local.decimalPoint() + fracao;
    return negativo ? local.negativeSign() + r : r;
}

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

double ValorDoTexto(const QString &texto) {
    QString t = texto.trimmed();
    if (t.startsWith(QStringLiteral("R$"))) t = t.mid(2).trimmed();
    t.remove(QChar(0xA0));
    // "12.34": a decimal point as another keyboard types it, never a thousands separator.
    static const QRegularExpression pontoDecimal(QStringLiteral("^[0-9]+\\.[0-9]{1,2}$"));
    if (pontoDecimal.match(t).hasMatch()) t.replace(u'.', u',');
    double valor = 0;
    return NumeroBrasileiro(t, valor) ? valor : 0.0;
}
