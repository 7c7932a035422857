// Number display in the client's locale.
#include "Numeros.h"

#include "CamposFixos.h"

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

double ValorDoTexto(const QString &texto) {
    bool ok = false;
    const double valor = LocalCliente().toDouble(RemovePontos(texto).trimmed(), &ok);
    return ok ? valor : 0.0;
}
