// Receipts: the key built from typed data, the key of a QR code's text and its check, the
// amounts typed, and the reading of a consumer page.
#include "core/ChaveNota.h"
#include "core/PaginaConsumidor.h"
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
        {"10452371000168", "1", "123", "000000" "10452371000168" "00" "001" "000000123" "0000000000"},
        {"10.452.371/0001-68", "1", "123", "000000" "10452371000168" "00" "001" "000000123" "0000000000"},
        {"", "", "", "000000" "00000000000000" "00" "000" "000000000" "0000000000"},
        {"123", "1234", "1234567890", "000000" "00000000000123" "00" "123" "123456789" "0000000000"}, // cut to 3 and 9
        {"104523710001689999", "A1", "12b", "000000" "10452371000168" "00" "0A1" "00000012b" "0000000000"},  // letters kept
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

TEST(ChaveNota, KeyOfACodeText) {
    struct Caso {
        QString texto, chave;
        bool erro;
    } casos[] = {
        {QStringLiteral("https://nfce.fazenda.example/qrcode?p=") + chaveBoa + QStringLiteral("|2|1|1|ABCDEF"), chaveBoa, false},
        {QStringLiteral("http://x.example/c?p=") + chaveBoa, chaveBoa, false}, // no "|": up to the end
        {QStringLiteral("https://x.example/c?chNFe=") + chaveBoa, QString(), true},
        {QStringLiteral("https://x.example/c?p=") + chaveBoa.left(43) + QStringLiteral("|2"), QString(), true},
        {QStringLiteral("https://x.example/c?p=") + chaveBoa + QStringLiteral("5|2"), QString(), true},
        {QStringLiteral("Texto qualquer"), QString(), true},
    };
    for (const Caso &c : casos) {
        QString erro;
        EXPECT_EQ(ChaveDoQRCode(c.texto, erro), c.chave) << c.texto.toStdString();
        EXPECT_EQ(!erro.isEmpty(), c.erro) << c.texto.toStdString();
    }
}

TEST(ValorDoTexto, AmountsAsTyped) {
    DefinirLocalCliente(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_DOUBLE_EQ(ValorDoTexto(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_DOUBLE_EQ(ValorDoTexto(QStringLiteral(" 12,34 ")), 12.34);
    EXPECT_DOUBLE_EQ(ValorDoTexto(QStringLiteral("10")), 10.0);
    EXPECT_DOUBLE_EQ(ValorDoTexto(QString()), 0.0);
    EXPECT_DOUBLE_EQ(ValorDoTexto(QStringLiteral("R$ 5,00")), 0.0);
}

TEST(PaginaConsumidor, LimpaTabs) {
    EXPECT_EQ(LimpaTabs(QStringLiteral("\t\r\n <p>a\tb</p> \r\n\t")), QStringLiteral("<p>a b</p>"));
    EXPECT_EQ(LimpaTabs(QStringLiteral("\t \t")), QString());
}

// A consumer page cut to the markers the reading looks for.
QString Pagina(const QString &cnpj, const QString &data = QStringLiteral("03/02/2024 09:05:07")) {
    return QStringLiteral("<html><body><table><tr><td>Padaria Exemplo</td></tr>"
                          "<tr><td>CNPJ: %1</td></tr>"
                          "<tr><td>Inscrição Estadual: 1234567</td></tr>"
                          "<tr><td>Valor Total R$ (antes)</td><td class=\"x\">99,99</td></tr>"
                          "<tr><td>Qtd. Total de Itens</td><td class=\"n\">3</td></tr>"
                          "<tr><td>Valor Total R$</td><td class=\"totalNumb\">1.234,56</td></tr>"
                          "<tr><td>Data de Emissão: %2 - Via Consumidor</td></tr>"
                          "</table></body></html>")
        .arg(cnpj, data);
}

TEST(PaginaConsumidor, ReadsValueAndDateAfterTheirLabels) {
    const DadosPaginaConsumidor d = LerPaginaConsumidor(Pagina(QStringLiteral("10.452.371/0001-68")));
    EXPECT_TRUE(d.cnpjAceito);
    EXPECT_EQ(d.valorPago, QStringLiteral("1.234,56")); // the total after the item count, not the one before
    EXPECT_EQ(d.emissao, QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7)));
}

TEST(PaginaConsumidor, WhatStopsTheReading) {
    // A wrong check digit: nothing read.
    const DadosPaginaConsumidor errado = LerPaginaConsumidor(Pagina(QStringLiteral("10.452.371/0001-69")));
    EXPECT_FALSE(errado.cnpjAceito);
    EXPECT_TRUE(errado.valorPago.isEmpty());
    EXPECT_FALSE(errado.emissao.isValid());
    EXPECT_FALSE(LerPaginaConsumidor(QString()).cnpjAceito);
    EXPECT_FALSE(LerPaginaConsumidor(QStringLiteral("<p>Sem dados</p>")).cnpjAceito);
    // A date that is no date: the value still comes, the date stays unknown.
    const DadosPaginaConsumidor semData = LerPaginaConsumidor(Pagina(QStringLiteral("10452371000168"), QStringLiteral("31/02/2024 10:00:00")));
    EXPECT_TRUE(semData.cnpjAceito);
    EXPECT_EQ(semData.valorPago, QStringLiteral("1.234,56"));
    EXPECT_FALSE(semData.emissao.isValid());
}

TEST(PaginaConsumidor, DateForms) {
    EXPECT_EQ(LerDataHoraEmissao(QStringLiteral(" 03/02/2024 09:05 ")), QDateTime(QDate(2024, 2, 3), QTime(9, 5)));
    EXPECT_EQ(LerDataHoraEmissao(QStringLiteral("03/02/2024")), QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    EXPECT_FALSE(LerDataHoraEmissao(QStringLiteral("2024-02-03 09:05:07")).isValid());
}
