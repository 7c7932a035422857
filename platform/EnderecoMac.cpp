// The machine identifier: the hardware address of the first real network adapter.
#include "EnderecoMac.h"

#include <QNetworkInterface>

namespace {

QString PrimeiroEndereco() {
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        const QString endereco = i.hardwareAddress().toUpper();
        if (endereco.size() != 17) continue; // not an Ethernet-style address
        if (endereco == QStringLiteral("00:00:00:00:00:00")) continue;
        return QString(endereco).replace(u':', u'-');
    }
    return {};
}

} // namespace

QString EnderecoMAC() {
    // Read twice, as an adapter that comes and goes must not give a made-up identity.
    const QString primeira = PrimeiroEndereco();
    return primeira == PrimeiroEndereco() ? primeira : QString();
}
