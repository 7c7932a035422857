// The store of receipts handed in: what is written is read back, newest first; a later state of
// a receipt replaces the earlier; the file is the member's alone; a file that cannot be read is
// set aside, never emptied.
#include "core/ArquivoDeNotas.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

NotaRegistrada Nota(const QString &chave, EstadoDaNota estado, int dia) {
    NotaRegistrada n;
    n.amigo = QStringLiteral("52998224725");
    n.chave = chave;
    n.parceiro = QStringLiteral("Farmácia Boa Saúde");
    n.emitente = QStringLiteral("10452371000168");
    n.emissao = QDateTime(QDate(2026, 12, dia), QTime(9, 5));
    n.valorCentavos = 8740;
    n.entregue = QDateTime(QDate(2026, 12, dia), QTime(10, 0));
    n.estado = estado;
    return n;
}

} // namespace

TEST(ArquivoDeNotas, WhatIsWrittenIsReadBackAndALaterStateReplacesTheEarlier) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("notas.db"));
    QString aviso, erro;
    {
        auto arquivo = ArquivoDeNotas::Abrir(caminho, aviso, erro);
        ASSERT_TRUE(arquivo) << erro.toStdString();
        EXPECT_TRUE(aviso.isEmpty());
        for (const auto &[chave, estado, dia] :
             {std::tuple{QStringLiteral("A"), EstadoDaNota::NaFila, 1}, std::tuple{QStringLiteral("B"), EstadoDaNota::Recebida, 3},
              std::tuple{QStringLiteral("C"), EstadoDaNota::NaFila, 2}})
            ASSERT_TRUE(arquivo->Registrar(Nota(chave, estado, dia), erro)) << erro.toStdString();
        NotaRegistrada outroAmigo = Nota(QStringLiteral("D"), EstadoDaNota::NaFila, 4);
        outroAmigo.amigo = QStringLiteral("11222333000181");
        ASSERT_TRUE(arquivo->Registrar(outroAmigo, erro));
    }
    EXPECT_EQ(QFileInfo(caminho).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    auto arquivo = ArquivoDeNotas::Abrir(caminho, aviso, erro); // again, as at the next start
    ASSERT_TRUE(arquivo);
    QStringList chaves;
    for (const NotaRegistrada &n : arquivo->DoAmigo(QStringLiteral("52998224725"))) chaves << n.chave;
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")})); // newest first
    chaves.clear();
    for (const NotaRegistrada &n : arquivo->NaFila(QStringLiteral("52998224725"))) chaves << n.chave;
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("A"), QStringLiteral("C")})); // oldest first

    NotaRegistrada recusada = Nota(QStringLiteral("A"), EstadoDaNota::Recusada, 1);
    recusada.motivo = QStringLiteral("Nota já informada anteriormente");
    ASSERT_TRUE(arquivo->Registrar(recusada, erro));
    const QList<NotaRegistrada> todas = arquivo->DoAmigo(QStringLiteral("52998224725"));
    ASSERT_EQ(todas.size(), 3);
    EXPECT_EQ(todas.back().estado, EstadoDaNota::Recusada);
    EXPECT_EQ(todas.back().motivo, QStringLiteral("Nota já informada anteriormente"));
    EXPECT_EQ(todas.back().parceiro, QStringLiteral("Farmácia Boa Saúde"));
    EXPECT_EQ(todas.back().emissao, QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
    EXPECT_EQ(todas.back().valorCentavos, 8740);
    EXPECT_EQ(arquivo->NaFila(QStringLiteral("52998224725")).size(), 1);
}

TEST(ArquivoDeNotas, AFileThatCannotBeReadIsSetAsideNeverEmptied) {
    const struct {
        const char *caso;
        QByteArray conteudo;
    } casos[] = {
        {"not a database", QByteArray("isto não é um banco de dados, mas guarda algo do amigo\n").repeated(200)},
        {"a header with nothing sound after it", QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\xff')},
    };
    for (const auto &c : casos) {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("notas.db"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        QString aviso, erro;
        auto arquivo = ArquivoDeNotas::Abrir(caminho, aviso, erro);
        ASSERT_TRUE(arquivo) << c.caso << ": " << erro.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("foi guardado em"))) << c.caso << ": " << aviso.toStdString();
        const QStringList postos = QDir(pasta.path()).entryList({QStringLiteral("notas.db.ilegivel-*")});
        ASSERT_EQ(postos.size(), 1) << c.caso;
        QFile guardado(pasta.filePath(postos.front()));
        ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
        EXPECT_EQ(guardado.readAll(), c.conteudo) << c.caso;                                                 // kept byte for byte
        EXPECT_TRUE(arquivo->Registrar(Nota(QStringLiteral("A"), EstadoDaNota::NaFila, 1), erro)) << c.caso; // a new one works
    }
}
