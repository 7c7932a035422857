// The rules of a row of "Notas lidas": what a code is, whose receipt, what its page gave, and
// what the member still has to type.
#include "core/LoteDeNotas.h"
#include "core/ChaveNota.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Builds a 44-character key: 43 digits of fixed blocks, the CNPJ and n (nine digits, then eight
// digits), plus the check digit DigitoVerificadorChave computes over them. The 65001 block is the
// one the NF-e case below swaps for 55001.
QString Chave(const QString &cnpj, int n) {
    const QString base = QStringLiteral("152612") + cnpj + QStringLiteral("65001") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) +
                         QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    return base + QString::number(DigitoVerificadorChave(base));
}
// Wraps the key the way a scanned code carries it: the key first, then fields separated by pipes.
QString Codigo(const QString &chave) {
    return QStringLiteral("https://www.sefa.pa.gov.br/nfce/consulta?p=") + chave + QStringLiteral("|2|1|1|X");
}

// Only this CNPJ counts as a partner.
const ParceirosPorCnpj parceiros{{QStringLiteral("10452371000168"), QStringLiteral("Farmácia Boa Saúde")}};

} // namespace

TEST(LoteDeNotas, EachCodeBecomesTheRowItIs) {
    // One list is shared by all cases, so the second reading of the same code is caught as a
    // repeat.
    QSet<QString> lista;
    const struct {
        QString codigo;
        QString situacao;
    } casos[] = {
        {Codigo(Chave(QStringLiteral("10452371000168"), 1)), QStringLiteral("precisa do valor")}, // until its page is read
        {Codigo(Chave(QStringLiteral("10452371000168"), 1)), QStringLiteral("já está na lista")},
        {Codigo(Chave(QStringLiteral("11444777000161"), 2)), QStringLiteral("emitente não é parceiro")},
        {QStringLiteral("https://www.example.com/cupom"), QStringLiteral("não é nota fiscal de consumidor")},
        {Codigo(Chave(QStringLiteral("10452371000168"), 3)).replace(QStringLiteral("65001"), QStringLiteral("55001")),
         QStringLiteral("não é nota fiscal de consumidor")}, // an NF-e's key, not an NFC-e's
    };
    // No row here can be sent. Even the first, a partner's receipt, still lacks the value its page
    // would give.
    for (const auto &c : casos) {
        const NotaDoLote nota = NotaDoCodigo(QStringLiteral("foto.jpg"), c.codigo, parceiros, lista);
        EXPECT_EQ(TextoDaSituacao(nota), c.situacao) << c.codigo.toStdString();
        EXPECT_FALSE(nota.enviavel());
    }
    // Only the two valid receipts, each counted once: the repeat and the codes that are not NFC-e
    // add nothing.
    EXPECT_EQ(lista.size(), 2); // the partner's receipt and the non-partner's: each once
    // A new number from the partner's CNPJ takes the partner's name from the map.
    EXPECT_EQ(NotaDoCodigo(QStringLiteral("f"), Codigo(Chave(QStringLiteral("10452371000168"), 4)), parceiros, lista).parceiro,
              QStringLiteral("Farmácia Boa Saúde"));
}

TEST(LoteDeNotas, WhatThePageGaveAndWhatTheMemberTypedMakeItReady) {
    const QDateTime emissao(QDate(2024, 2, 3), QTime(9, 5, 7));
    // Page data as if read successfully, with the given value and date.
    const auto lida = [&](const QString &valor, const QDateTime &data) {
        DadosPaginaConsumidor d;
        d.leitura = LeituraDaPagina::Lida;
        d.valorPago = valor;
        d.emissao = data;
        return d;
    };
    // A browser check gives no data, so the value is still missing afterwards.
    DadosPaginaConsumidor verificacao;
    verificacao.leitura = LeituraDaPagina::Verificacao;
    const struct {
        const char *caso;
        DadosPaginaConsumidor dados;
        QString erro;
        QString situacao;
    } casos[] = {
        {"everything read", lida(QStringLiteral("87,40"), emissao), {}, QStringLiteral("pronta para enviar")},
        {"no value", lida({}, emissao), {}, QStringLiteral("precisa do valor")},
        {"no date", lida(QStringLiteral("87,40"), {}), {}, QStringLiteral("precisa da data")},
        {"a browser check", verificacao, {}, QStringLiteral("precisa do valor")},
        {"no page", {}, QStringLiteral("tempo esgotado"), QStringLiteral("precisa do valor")},
    };
    for (const auto &c : casos) {
        // A fresh list per case, so the same code is never a repeat here.
        QSet<QString> lista;
        NotaDoLote nota = NotaDoCodigo(QStringLiteral("f"), Codigo(Chave(QStringLiteral("10452371000168"), 1)), parceiros, lista);
        // A new partner row starts out needing its page.
        ASSERT_TRUE(PrecisaDaPagina(nota));
        CompletarComPagina(nota, c.dados, c.erro);
        EXPECT_FALSE(PrecisaDaPagina(nota)) << c.caso; // fetched once
        EXPECT_EQ(TextoDaSituacao(nota), c.situacao) << c.caso;
        // What the member types completes it; a discount above the value does not.
        nota.valor = 10.0;
        // Typed values override whatever the page gave, so even the cases with no page or a
        // browser check end up ready.
        nota.emissao = emissao;
        nota.desconto = 12.0;
        // Conferir recomputes the situation after each edit: 12 against a value of 10 is refused,
        // and 1 is accepted.
        Conferir(nota);
        EXPECT_EQ(TextoDaSituacao(nota), QStringLiteral("desconto maior que o valor")) << c.caso;
        nota.desconto = 1.0;
        Conferir(nota);
        EXPECT_TRUE(nota.enviavel()) << c.caso;
    }
}
