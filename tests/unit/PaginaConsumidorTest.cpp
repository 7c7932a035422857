// Reading consumer pages as the state portals serve them: every layout of tests/fixtures/paginas
// in UTF-8, in ISO-8859-1 and under a meta charset that lies; the labels that are never credited;
// the text of a page and of its scripts.
#include "core/ChaveNota.h"
#include "core/LeituraPaginaConsumidor.h"
#include "core/TextoDeScripts.h"
#include "core/TextoHtml.h"

#include <gtest/gtest.h>

#include "tests/support/PaginasDeExemplo.h"
#include "tests/support/QtPrinters.h"

namespace {

// The 44th character is computed from the 43 given ones by DigitoVerificadorChave, so every key
// built here passes the check digit and stays valid if its base is edited.
QString Chave(const QString &base43) { return base43 + QString::number(DigitoVerificadorChave(base43)); }
// The receipt the fixtures print (Farmácia Boa Saúde, number 4521), and another of its receipts.
const QString chave = Chave(QStringLiteral("1526121045237100016865001000004521100004521"));
// Same emitter, model and series as the fixtures' key, but number 4599 instead of 4521. A page
// printing the 4521 key must read as OutraNota against this one, so the page is matched on the
// whole key, not only on the emitter.
const QString outraDoEmitente = Chave(QStringLiteral("1526121045237100016865001000004599100004599"));
// The emitter as LerPaginaConsumidor returns it: digits only, whether the page prints it with
// punctuation or not.
const QString emitente = QStringLiteral("10452371000168");
// 03/02/2024 in the pages is day first, so this is 3 February.
const QDateTime emissao(QDate(2024, 2, 3), QTime(9, 5, 7));

// One fixture page read against one key. The amount is compared as the text printed on the page,
// with its decimal comma, not as a number.
struct Caso {
    const char *pagina;
    QString chave;
    LeituraDaPagina leitura;
    const char *valor; // the amount the member paid; empty where nothing is read
};

} // namespace

// Each page is decoded and read three times, once per encoding. All three must give the same
// reading, so whatever the bytes or the declared charset, DecodificarPagina has to recover the
// same text.
TEST(PaginaConsumidor, EveryLayoutGivesWhatWasPaidInEveryCharset) {
    const Caso casos[] = {
        {"curta-sem-desconto.html", chave, LeituraDaPagina::Lida, "87,40"},
        {"curta-com-desconto.html", chave, LeituraDaPagina::Lida, "122,53"}, // never the 125,53 before the discount
        {"curta-dinheiro-com-troco.html", chave, LeituraDaPagina::Lida, "122,53"},
        {"curta-varias-formas.html", chave, LeituraDaPagina::Lida, "122,53"},
        {"detalhada-em-abas.html", chave, LeituraDaPagina::Lida, "122,53"},
        {"estadual-moeda-entre-parenteses.html", chave, LeituraDaPagina::Lida, "39,52"},
        {"estadual-moeda-em-outra-celula.html", chave, LeituraDaPagina::Lida, "39,52"},
        {"script-html-escapado.html", chave, LeituraDaPagina::Lida, "122,53"},
        {"script-json.html", chave, LeituraDaPagina::Lida, "122,53"},
        {"verificacao-captcha.html", chave, LeituraDaPagina::Verificacao, ""},
        {"verificacao-navegador.html", chave, LeituraDaPagina::Verificacao, ""},
        {"outra-nota.html", chave, LeituraDaPagina::OutraNota, ""},                   // another emitter
        {"curta-com-desconto.html", outraDoEmitente, LeituraDaPagina::OutraNota, ""}, // the printed key is not the code's
        {"detalhada-em-abas.html", outraDoEmitente, LeituraDaPagina::OutraNota, ""},
        {"script-json.html", outraDoEmitente, LeituraDaPagina::OutraNota, ""},
    };
    for (const Caso &c : casos) {
        for (const Codificacao codificacao : {Codificacao::Utf8, Codificacao::Latin1, Codificacao::MetaQueMente}) {
            const QByteArray bytes = PaginaDeExemplo(QLatin1String(c.pagina), codificacao);
            // An empty page reads as SemDados, so a missing fixture would fail with a misleading
            // message. ASSERT ends the test at the first one instead.
            ASSERT_FALSE(bytes.isEmpty()) << c.pagina;
            // The same path the program takes: the raw bytes go to text first, then the text and
            // the key from the code go to the reading.
            const DadosPaginaConsumidor d = LerPaginaConsumidor(DecodificarPagina(bytes), c.chave);
            const auto onde = testing::Message() << c.pagina << ", charset " << int(codificacao) << ", key " << c.chave.toStdString();
            EXPECT_EQ(d.leitura, c.leitura) << onde;
            EXPECT_EQ(d.valorPago, QString::fromLatin1(c.valor)) << onde;
            // Only a page read as Lida fills the emitter and the date. Verificacao, OutraNota and
            // SemDados leave them empty and null.
            EXPECT_EQ(d.cnpjEmitente, c.leitura == LeituraDaPagina::Lida ? emitente : QString()) << onde;
            EXPECT_EQ(d.emissao, c.leitura == LeituraDaPagina::Lida ? emissao : QDateTime()) << onde;
        }
    }
}

// Amounts that are not what the member paid: the total before a discount, cash handed over,
// the change, a total of products; and the label's own amount only, never one further on.
TEST(PaginaConsumidor, OnlyTheAmountPaidIsTaken) {
    // Each amounts text goes into a small page that still reads as Lida. An empty value means the
    // page was read but no amount could be taken as paid. For example, a total of 125,53 with a
    // 3,00 discount and no amount to pay gives nothing, while a 0,00 discount lets the total
    // through.
    const struct {
        const char *totais;
        const char *valor;
    } casos[] = {
        {"Valor total R$: 87,40", "87,40"},
        {"Valor total R$: 125,53 Descontos R$: 3,00", ""},
        {"Valor total R$: 125,53 Descontos R$: 0,00", "125,53"},
        {"Valor total R$: 125,53 Descontos R$: 3,00 Valor a pagar R$: 122,53", "122,53"},
        {"Valor a pagar: R$ 122,53 Valor total: R$ 125,53", "122,53"},
        {"Forma de pagamento: Valor pago R$: Dinheiro 150,00 Troco 27,47", ""},
        {"Valor Pago (R$) 50,00 Troco (R$) 10,48", ""},
        {"Valor Pago (R$) 39,52", "39,52"},
        {"Valor Total (R$) 40,00 Valor Pago (R$) 50,00 Troco (R$) 10,00", "40,00"},
        {"Valor Total dos Produtos 125,53 Valor do Desconto 3,00", ""},
        {"Valor Total da NF-e 1.234,56 Valor do Pagamento 1.300,00", "1.234,56"},
        {"Valor total a pagar R$ 19,90", "19,90"},
        {"Total: 88,88 99,99", ""},
    };
    for (const auto &c : casos) {
        // The emitter's CNPJ and a date are all a page needs to count as Lida, so only the amount
        // differs between cases.
        const QString pagina = QStringLiteral("<p>CNPJ: 10.452.371/0001-68</p><div>%1</div><p>Emissão: 03/02/2024 09:05:07</p>")
                                   .arg(QString::fromUtf8(c.totais));
        const DadosPaginaConsumidor d = LerPaginaConsumidor(pagina, chave);
        // The reading stays Lida even when no amount is taken: whether the page was read and which
        // amount was found are checked apart.
        EXPECT_EQ(d.leitura, LeituraDaPagina::Lida) << c.totais;
        EXPECT_EQ(d.valorPago, QString::fromLatin1(c.valor)) << c.totais;
    }
}

TEST(PaginaConsumidor, WhatStopsTheReading) {
    // %1 takes the CNPJ and %2 the date of issue, so each case below changes just one of them.
    const QString pagina = QStringLiteral("<p>CNPJ: %1</p><p>Valor a pagar R$ 12,00</p><p>Emissão: %2</p>");
    // A wrong check digit: no emitter, nothing read.
    const DadosPaginaConsumidor errado =
        LerPaginaConsumidor(pagina.arg(QStringLiteral("10.452.371/0001-69"), QStringLiteral("03/02/2024")), chave);
    // 10.452.371/0001-69 fails its own check digits, so no emitter is found. The result is
    // SemDados, not OutraNota.
    EXPECT_EQ(errado.leitura, LeituraDaPagina::SemDados);
    EXPECT_TRUE(errado.valorPago.isEmpty());
    EXPECT_EQ(LerPaginaConsumidor(QString(), chave).leitura, LeituraDaPagina::SemDados);
    EXPECT_EQ(LerPaginaConsumidor(QStringLiteral("<p>Sem dados</p>"), chave).leitura, LeituraDaPagina::SemDados);
    // A date that is no date: the value still comes, the date stays unknown.
    const DadosPaginaConsumidor semData = LerPaginaConsumidor(pagina.arg(emitente, QStringLiteral("31/02/2024 10:00:00")), chave);
    EXPECT_EQ(semData.leitura, LeituraDaPagina::Lida);
    EXPECT_EQ(semData.valorPago, QStringLiteral("12,00"));
    EXPECT_FALSE(semData.emissao.isValid());
    // The emitter after the "Emitente" heading is the one compared, not a consumer's before it.
    EXPECT_EQ(LerPaginaConsumidor(
                  QStringLiteral("<p>Consumidor CNPJ: 11.222.333/0001-81</p><h2>Emitente</h2><p>CNPJ: 10.452.371/0001-68</p>"), chave)
                  .leitura,
              LeituraDaPagina::Lida);
}

// Accepted: day/month/year with one- or two-digit parts, a time with or without seconds, and a
// trailing offset. A date alone gives midnight. A year-first date and an impossible day both give
// an invalid QDateTime.
TEST(PaginaConsumidor, DateForms) {
    EXPECT_EQ(LerDataHoraEmissao(QStringLiteral(" 03/02/2024 09:05 ")), QDateTime(QDate(2024, 2, 3), QTime(9, 5)));
    EXPECT_EQ(LerDataHoraEmissao(QStringLiteral("03/02/2024")), QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    EXPECT_FALSE(LerDataHoraEmissao(QStringLiteral("2024-02-03 09:05:07")).isValid());
    EXPECT_EQ(LerDataHoraEmissao(QStringLiteral("3/2/2024 9:05:07-03:00")), QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7)));
    EXPECT_FALSE(LerDataHoraEmissao(QStringLiteral("31/02/2024 10:00")).isValid());
}

// Tags, whole scripts and comments are removed, so the 9,99 inside the comment never reaches the
// text. Named and numeric entities are decoded, &nbsp; becomes a blank, and each run of blanks
// becomes one space. An unknown entity and a bare "<" are kept as written.
TEST(TextoHtml, MarkupEntitiesAndBlanks) {
    EXPECT_EQ(TextoDoHtml(QStringLiteral(
                  "<p>Data de Emiss&atilde;o:&nbsp;<b>03/02</b></p><script>var x = '<b>';</script>\n\t <!-- <td>9,99</td> -->fim")),
              QStringLiteral("Data de Emissão: 03/02 fim"));
    EXPECT_EQ(TextoDoHtml(QStringLiteral("Inscri&#231;&#xE3;o &Ccedil;&amp;&lt;x&gt; &naoexiste; 1 < 2")),
              QStringLiteral("Inscrição Ç&<x> &naoexiste; 1 < 2"));
}

// The bytes decide the charset. The lone byte E3 is read as ISO-8859-1 even under a meta saying
// utf-8, valid UTF-8 wins over a meta saying iso-8859-1, and byte 80 becomes the euro sign.
TEST(TextoHtml, CharsetByTheBytesWhateverIsDeclared) {
    EXPECT_EQ(DecodificarPagina("Emiss\xe3o"), QStringLiteral("Emissão"));
    EXPECT_EQ(DecodificarPagina("<meta charset=\"windows-1252\">\x80"), QStringLiteral("<meta charset=\"windows-1252\">€"));
    EXPECT_EQ(DecodificarPagina("<meta charset=\"iso-8859-1\">Emiss\xc3\xa3o"), QStringLiteral("<meta charset=\"iso-8859-1\">Emissão"));
    EXPECT_EQ(DecodificarPagina("<meta charset=\"utf-8\">Emiss\xe3o"), QStringLiteral("<meta charset=\"utf-8\">Emissão"));
}

TEST(TextoDosScripts, StringsKnownKeysAndNothingElse) {
    const struct {
        const char *html;
        const char *texto;
    } casos[] = {
        {"<script>var a = \"<b>Valor a pagar R$:<\\/b> 1,00\"; // \"comentário\"\n</script>", "Valor a pagar R$: 1,00"},
        {"<script>x({\"rotulo\": 'Troco', \"valor\": \"2,00\"}) /* \"nada\" */</script>", "Troco 2,00"},
        {"<script type=\"application/json\">{\"vNF\": 12.5, \"qCom\": 3, \"dhEmi\": \"2024-02-03T09:05:07.000-03:00\"}</script>",
         "Valor Total da Nota 12,50 Data de Emissão 03/02/2024 09:05:07"},
        {"<script>n = JSON.parse('{\"emit\":{\"cnpj\":\"10452371000168\"},\"valorAPagar\":9}')</script>",
         "Emitente CNPJ 10452371000168 Valor a pagar 9,00"},
        {"<script>var s = \"NFC\\u002De \\x41\\\"</script>", "NFC-e A\""}, // a string left open ends with the script
        {"<p>\"fora\"</p><script src=\"a.js\"></script>", ""},
    };
    // The pieces found are joined by single spaces in the order they appear.
    for (const auto &c : casos) EXPECT_EQ(TextoDosScripts(QString::fromUtf8(c.html)), QString::fromUtf8(c.texto)) << c.html;
}
