// Receipts: the key built from typed data, the key of a QR code's text and its check, the
// hosts a consumer page may come from, and the amounts typed.
#include "core/ChaveNota.h"
#include "core/HostDaNota.h"
#include "util/Numeros.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

namespace {

const QString chaveBoa = QStringLiteral("15261210452371000168650010000001231123456780");
const QString outraChaveBoa = QStringLiteral("35261242765193000100650020000456781876543216");

} // namespace

TEST(ChaveDigitada, FillsOnlyIssuerSeriesAndNumber) {
    struct Caso {
        const char *cnpj, *serie, *nota, *esperada;
    } casos[] = {
        {"10452371000168", "1", "123",
         "000000"
         "10452371000168"
         "00"
         "001"
         "000000123"
         "0000000000"},
        {"10.452.371/0001-68", "1", "123",
         "000000"
         "10452371000168"
         "00"
         "001"
         "000000123"
         "0000000000"},
        {"", "", "",
         "000000"
         "00000000000000"
         "00"
         "000"
         "000000000"
         "0000000000"},
        {"123", "1234", "1234567890",
         "000000"
         "00000000000123"
         "00"
         "123"
         "123456789"
         "0000000000"}, // cut to 3 and 9
        {"104523710001689999", "A1", "12b",
         "000000"
         "10452371000168"
         "00"
         "0A1"
         "00000012b"
         "0000000000"}, // letters kept
    };
    for (const Caso &c : casos) {
        const QString chave = ChaveDigitada(QString::fromUtf8(c.cnpj), QString::fromUtf8(c.serie), QString::fromUtf8(c.nota));
        EXPECT_EQ(chave, QString::fromUtf8(c.esperada)) << c.cnpj << " " << c.serie << " " << c.nota;
        EXPECT_EQ(chave.size(), 44);
    }
}

TEST(ChaveNota, CheckDigitModelAndLength) {
    EXPECT_EQ(MotivoChaveInvalida(chaveBoa), QString());
    EXPECT_EQ(MotivoChaveInvalida(outraChaveBoa), QString());

    QString umDigitoTrocado = chaveBoa;
    umDigitoTrocado[10] = QChar(u'9'); // was "5"
    EXPECT_TRUE(MotivoChaveInvalida(umDigitoTrocado).contains(QStringLiteral("dígito verificador")));
    QString digitoErrado = outraChaveBoa;
    digitoErrado[43] = QChar(u'7');
    EXPECT_TRUE(MotivoChaveInvalida(digitoErrado).contains(QStringLiteral("dígito verificador")));

    // A good NF-e key (model 55) is no receipt of a consumer.
    EXPECT_EQ(MotivoChaveInvalida(QStringLiteral("35261242765193000100550020000456781876543213")),
              QStringLiteral("A chave de acesso não é de uma NFC-e (modelo 55, esperado 65)."));
    EXPECT_EQ(MotivoChaveInvalida(chaveBoa.left(43)), QStringLiteral("A chave de acesso deve ter 44 dígitos."));
    EXPECT_EQ(MotivoChaveInvalida(chaveBoa.left(43) + u'x'), QStringLiteral("A chave de acesso deve ter 44 dígitos."));
    // Remainders 0 and 1 give the digit 0.
    EXPECT_EQ(DigitoVerificadorChave(chaveBoa.left(43)), 0);
}

// An emitter with an alphanumeric CNPJ (places 7 to 20 of the key); the check digit counts each
// place's code minus 48, as before for all-digit keys.
TEST(ChaveNota, AlphanumericEmitter) {
    const QString chave = QStringLiteral("152612A1B2C3D4000193650010000045221000045225");
    EXPECT_EQ(MotivoChaveInvalida(chave), QString());
    EXPECT_EQ(DigitoVerificadorChave(chave.left(43)), 5);
    QString outraLetra = chave;
    outraLetra[7] = QChar(u'C');
    EXPECT_TRUE(MotivoChaveInvalida(outraLetra).contains(QStringLiteral("dígito verificador")));
    QString letraForaDoCnpj = chave;
    letraForaDoCnpj[25] = QChar(u'A'); // in the number
    EXPECT_EQ(MotivoChaveInvalida(letraForaDoCnpj), QStringLiteral("A chave de acesso deve ter 44 dígitos."));
    QString erro;
    EXPECT_EQ(ChaveDoQRCode(QStringLiteral("https://x.example/c?p=") + chave.toLower() + QStringLiteral("|2|1"), erro), chave);
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(ChaveDigitada(QStringLiteral("a1.b2c.3d4/0001-93"), QStringLiteral("1"), QStringLiteral("4522")).mid(6, 14),
              QStringLiteral("A1B2C3D4000193"));
}

// The shapes states print: the key is the parameter "p" wherever it stands, any case, the "|"
// maybe encoded, more fields after it (online version 2, offline), the older "chNFe", blanks.
TEST(ChaveNota, KeyOfACodeText) {
    const QString b = chaveBoa;
    QString comBrancos = b;
    for (int i = 40; i > 0; i -= 4) comBrancos.insert(i, u' ');
    struct Caso {
        QString texto, chave;
        const char *erro; // the start of the message, empty when read
    } casos[] = {
        {QStringLiteral("https://nfce.fazenda.example/qrcode?p=") + b + QStringLiteral("|2|1|1|ABCDEF"), b, ""},
        {QStringLiteral("http://x.example/c?p=") + b, b, ""}, // no "|": up to the end
        {QStringLiteral("https://x.example/c?tpAmb=1&p=") + b + QStringLiteral("|2|1"), b, ""},
        {QStringLiteral("https://x.example/c?P=") + b + QStringLiteral("%7C2%7c1%7C1%7CABC"), b, ""},
        {QStringLiteral("https://x.example/c?p=") + b + QStringLiteral("|2|1|03|87.40|6A6F6A|1|E1D2"), b, ""}, // offline
        {QStringLiteral("https://x.example/c?chNFe=") + b + QStringLiteral("&nVersao=100&tpAmb=1"), b, ""},
        {QStringLiteral("https://x.example/c?p=") + comBrancos + QStringLiteral("|2"), b, ""},
        {QStringLiteral("https://x.example/c?p=") + b.left(20) + u'.' + b.mid(20) + QStringLiteral("|2"), b, ""},
        {QStringLiteral("https://x.example/c?p=") + b.left(43) + QStringLiteral("|2"), QString(), "O QRCode lido não traz"},
        {QStringLiteral("https://x.example/c?p=") + b + QStringLiteral("5|2"), QString(), "O QRCode lido não traz"},
        {QStringLiteral("https://x.example/c?xp=") + b, QString(), "O endereço lido não é de uma NFC-e"},
        {QStringLiteral("https://www.example.org/promo"), QString(), "O endereço lido não é de uma NFC-e"},
        {QStringLiteral("Texto qualquer"), QString(), "O QRCode lido não é de uma NFC-e"},
    };
    for (const Caso &c : casos) {
        QString erro;
        EXPECT_EQ(ChaveDoQRCode(c.texto, erro), c.chave) << c.texto.toStdString();
        if (*c.erro) EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << c.texto.toStdString() << " " << erro.toStdString();
        else EXPECT_TRUE(erro.isEmpty()) << c.texto.toStdString() << " " << erro.toStdString();
    }
}

// Hosts of the settings' list only; under a wildcard a name must lead to a public address.
// (The machine running the tests has no name service: IP literals stand for the names here.)
TEST(HostDaNota, OnlyListedHostsAndNeverAnInternalAddressByWildcard) {
    const QStringList padrao{QStringLiteral("*.gov.br")};
    QByteArray fixar;
    EXPECT_EQ(ConferirHostDaNota(QUrl(QStringLiteral("https://nfce.example.com/c?p=1")), padrao, fixar),
              QStringLiteral("o endereço do QRCode (nfce.example.com) não é de uma página oficial de consulta da NFC-e."));
    EXPECT_FALSE(ConferirHostDaNota(QUrl(QStringLiteral("https://gov.br.example.com/")), padrao, fixar).isEmpty());
    EXPECT_FALSE(ConferirHostDaNota(QUrl(QStringLiteral("https://evilgov.br/")), padrao, fixar).isEmpty());
    // Named whole: the administrator's own choice, whatever it is.
    EXPECT_EQ(ConferirHostDaNota(QUrl(QStringLiteral("https://127.0.0.1:4443/")), {QStringLiteral("127.0.0.1")}, fixar), QString());
    // Under a wildcard: internal addresses are refused, a public one is pinned for the fetch.
    for (const char *interno : {"127.0.0.1", "10.1.2.3", "172.16.0.9", "192.168.0.10", "169.254.1.1", "100.64.0.1", "0.0.0.1"}) {
        const QUrl url(QStringLiteral("https://%1/").arg(QLatin1String(interno)));
        EXPECT_FALSE(ConferirHostDaNota(url, {QStringLiteral("*.") + url.host().section(u'.', 1)}, fixar).isEmpty()) << interno;
    }
    EXPECT_EQ(ConferirHostDaNota(QUrl(QStringLiteral("https://8.8.4.4/x")), {QStringLiteral("*.8.4.4")}, fixar), QString());
    EXPECT_EQ(fixar, QByteArray("8.8.4.4:443:8.8.4.4"));
}

TEST(ValorDoTexto, AmountsAsTypedOrRead) {
    for (const QLocale &local : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        DefinirLocalCliente(local);
        const struct {
            const char *texto;
            double valor;
        } casos[] = {{"1.234,56", 1234.56}, {" 12,34 ", 12.34}, {"10", 10.0},      {"", 0.0},     {"R$ 5,00", 5.0},     {"12.34", 12.34},
                     {"12.3", 12.3},        {"1.234", 1234},    {"1,234.56", 0.0}, {"doze", 0.0}, {"12.345,6", 12345.6}};
        for (const auto &c : casos) EXPECT_DOUBLE_EQ(ValorDoTexto(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    }
    DefinirLocalCliente(QLocale(QLocale::Portuguese, QLocale::Brazil));
}
