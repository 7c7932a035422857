// The hosts of the receipts' consumer pages.
#include "HostDaNota.h"

#include <QHostAddress>
#include <QHostInfo>

namespace {

// Loopback, private, link-local, shared (carrier-grade NAT), unspecified or multicast.
bool Interno(QHostAddress a) {
    bool mapeado = false;
    const quint32 v4 = a.toIPv4Address(&mapeado); // also an IPv4 address carried by IPv6
    if (mapeado) {
        const auto em = [v4](quint32 rede, int bits) { return (v4 >> (32 - bits)) == (rede >> (32 - bits)); };
        return em(0x00000000, 8) || em(0x0A000000, 8) || em(0x7F000000, 8) || em(0xA9FE0000, 16) || em(0xAC100000, 12) ||
               em(0xC0A80000, 16) || em(0x64400000, 10) || v4 >= 0xE0000000;
    }
    return a.isLoopback() || a.isLinkLocal() || a.isSiteLocal() || a.isUniqueLocalUnicast() || a.isMulticast() ||
           a == QHostAddress(QHostAddress::AnyIPv6);
}

} // namespace

QString ConferirHostDaNota(const QUrl &url, const QStringList &permitidos, QByteArray &fixarEm) {
    fixarEm.clear();
    const QString host = url.host().toLower();
    const QString recusa = QStringLiteral("o endereço do QRCode (%1) não é de uma página oficial de consulta da NFC-e.").arg(host);
    bool escrito = false, porCuringa = false;
    for (const QString &p : permitidos) {
        if (p == host) escrito = true;
        else if (p.startsWith(QStringLiteral("*.")) && host.endsWith(p.mid(1)) && host.size() > p.size() - 1) porCuringa = true;
    }
    if (!escrito && !porCuringa) return recusa;
    if (escrito) return {};

    // Matched by a wildcard: every address the name has must be a public one, and the fetch is
    // held to the first, so that a second answer of the resolver cannot point elsewhere.
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        return QStringLiteral("não foi possível encontrar o servidor da nota (%1).").arg(host);
    for (const QHostAddress &a : info.addresses())
        if (Interno(a)) return recusa;
    const QHostAddress primeiro = info.addresses().constFirst();
    const int porta = url.port(url.scheme().toLower() == QStringLiteral("https") ? 443 : 80);
    const QString endereco = primeiro.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + primeiro.toString() + u']' : primeiro.toString();
    fixarEm = QStringLiteral("%1:%2:%3").arg(host).arg(porta).arg(endereco).toUtf8();
    return {};
}
