// The store of receipts handed in: what is written is read back, newest first; a later state of
// a receipt replaces the earlier; the file is the member's alone; a file that cannot be read is
// set aside, never emptied; a write that cannot be made keeps what was there.
#include "core/ArquivoDeNotas.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Every receipt belongs to the same member, partner and value (8740 cents). Only the key, the
// state and the day vary. Emission is at 09:05 and handing-in at 10:00 of that day, so the day
// alone decides the order of the listings.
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
        // The days are 1, 3 and 2, so the insertion order differs from the date order that the
        // listings must follow.
        for (const auto &[chave, estado, dia] :
             {std::tuple{QStringLiteral("A"), EstadoDaNota::NaFila, 1}, std::tuple{QStringLiteral("B"), EstadoDaNota::Recebida, 3},
              std::tuple{QStringLiteral("C"), EstadoDaNota::NaFila, 2}})
            ASSERT_TRUE(arquivo->Registrar(Nota(chave, estado, dia), erro)) << erro.toStdString();
        // This is the newest receipt of all (day 4), but it belongs to another member. It must
        // appear in neither of the first member's lists.
        NotaRegistrada outroAmigo = Nota(QStringLiteral("D"), EstadoDaNota::NaFila, 4);
        outroAmigo.amigo = QStringLiteral("11222333000181");
        ASSERT_TRUE(arquivo->Registrar(outroAmigo, erro));
    }
    // The mask keeps the user, group and other bits and leaves out the owner bits (0x7000). Only
    // user read and write may remain, so the group and others have no access at all.
    EXPECT_EQ(QFileInfo(caminho).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    auto arquivo = ArquivoDeNotas::Abrir(caminho, aviso, erro); // again, as at the next start
    ASSERT_TRUE(arquivo);
    QStringList chaves;
    // Expected order is B (day 3), C (day 2), A (day 1). D is left out because it belongs to the
    // other member.
    for (const NotaRegistrada &n : arquivo->DoAmigo(QStringLiteral("52998224725"))) chaves << n.chave;
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")})); // newest first
    chaves.clear();
    // Only waiting rows are listed, oldest first: A (day 1), then C (day 2). B is already
    // received.
    for (const NotaRegistrada &n : arquivo->NaFila(QStringLiteral("52998224725"))) chaves << n.chave;
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("A"), QStringLiteral("C")})); // oldest first

    // The same member and key, registered again with a new state, replaces A instead of adding a
    // row.
    NotaRegistrada recusada = Nota(QStringLiteral("A"), EstadoDaNota::Recusada, 1);
    recusada.motivo = QStringLiteral("Nota já informada anteriormente");
    ASSERT_TRUE(arquivo->Registrar(recusada, erro));
    const QList<NotaRegistrada> todas = arquivo->DoAmigo(QStringLiteral("52998224725"));
    // Still three rows, not four. A stays last because it is still day 1, and its other fields
    // read back as written.
    ASSERT_EQ(todas.size(), 3);
    EXPECT_EQ(todas.back().estado, EstadoDaNota::Recusada);
    EXPECT_EQ(todas.back().motivo, QStringLiteral("Nota já informada anteriormente"));
    EXPECT_EQ(todas.back().parceiro, QStringLiteral("Farmácia Boa Saúde"));
    EXPECT_EQ(todas.back().emissao, QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
    EXPECT_EQ(todas.back().valorCentavos, 8740);
    // Only C is still waiting now that A is refused.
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
    // Each case gets its own folder, so the pattern below finds exactly one set-aside file.
    for (const auto &c : casos) {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("notas.db"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        QString aviso, erro;
        // Opening still succeeds. The unreadable file is renamed to notas.db.ilegivel-<something>,
        // and aviso says where it went.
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

// A disk that takes no more (the process may not grow a file): a batch that cannot be written
// says so and leaves every row as it was, none of the batch half-written; once there is room
// again the store goes on. A row taken out is gone; the rest stay.
TEST(ArquivoDeNotas, AWriteThatCannotBeMadeKeepsWhatWasThere) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("notas.db"));
    QString aviso, erro;
    auto arquivo = ArquivoDeNotas::Abrir(caminho, aviso, erro);
    ASSERT_TRUE(arquivo) << erro.toStdString();
    // Starting state: A received on day 1, B waiting on day 2.
    ASSERT_TRUE(arquivo->Registrar(
        {Nota(QStringLiteral("A"), EstadoDaNota::Recebida, 1), Nota(QStringLiteral("B"), EstadoDaNota::NaFila, 2)}, erro));

    // The batch moves B to received on day 3 and adds C. C's 200000-character reason makes the
    // batch larger than the limit set below allows.
    QList<NotaRegistrada> lote{Nota(QStringLiteral("B"), EstadoDaNota::Recebida, 3), Nota(QStringLiteral("C"), EstadoDaNota::NaFila, 3)};
    lote.back().motivo = QString(200000, u'x'); // more than the disk will take
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // With SIGXFSZ ignored, going past the file-size limit makes the write fail with an error
    // instead of killing the test process.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit cheio = antes;
    // The soft limit equals the current file size, so the file cannot grow by a single byte.
    cheio.rlim_cur = rlim_t(QFileInfo(caminho).size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cheio), 0);
    const bool gravou = arquivo->Registrar(lote, erro);
    // The limit and the handler are restored right after the call, before any check, so the rest
    // of the test runs without the limit.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    EXPECT_FALSE(gravou);
    EXPECT_FALSE(erro.isEmpty());

    const auto estados = [&arquivo] {
        QStringList r;
        for (const NotaRegistrada &n : arquivo->DoAmigo(QStringLiteral("52998224725")))
            r << n.chave + (n.estado == EstadoDaNota::NaFila ? QStringLiteral(" na fila") : QStringLiteral(" recebida"));
        return r;
    };
    // Nothing of the batch shows: B is still waiting and no C exists. Newest first gives B (day
    // 2), then A (day 1).
    EXPECT_EQ(estados(), (QStringList{QStringLiteral("B na fila"), QStringLiteral("A recebida")}));
    // The same batch goes through once the limit is lifted. B and C, both day 3, now come before
    // A.
    ASSERT_TRUE(arquivo->Registrar(lote, erro)) << erro.toStdString();
    EXPECT_EQ(estados(), (QStringList{QStringLiteral("B recebida"), QStringLiteral("C na fila"), QStringLiteral("A recebida")}));

    // Removing C leaves B with the state the batch gave it.
    ASSERT_TRUE(arquivo->Remover(QStringLiteral("52998224725"), QStringLiteral("C"), erro));
    EXPECT_FALSE(arquivo->Da(QStringLiteral("52998224725"), QStringLiteral("C")));
    ASSERT_TRUE(arquivo->Da(QStringLiteral("52998224725"), QStringLiteral("B")));
    EXPECT_EQ(arquivo->Da(QStringLiteral("52998224725"), QStringLiteral("B"))->estado, EstadoDaNota::Recebida);
}

// What a send ends in: received, refused or unanswered is written over the waiting row; one that
// never reached the back office gives the store back what it held before, or nothing.
TEST(ArquivoDeNotas, TheOutcomeOfASend) {
    // A refused state with its own reason. The last case passes it as the earlier row that must
    // come back.
    NotaRegistrada recusadaAntes = Nota(QStringLiteral("K"), EstadoDaNota::Recusada, 1);
    recusadaAntes.motivo = QStringLiteral("Valor da nota inválido.");
    const struct {
        const char *caso;
        DesfechoDoEnvio desfecho;
        QString status;
        std::optional<NotaRegistrada> antes;
        std::optional<EstadoDaNota> depois;
        QString motivo;
    } casos[] = {
        {"received", DesfechoDoEnvio::Recebida, QStringLiteral("00"), std::nullopt, EstadoDaNota::Recebida, {}},
        {"refused", DesfechoDoEnvio::Recusada, QStringLiteral("Nota já informada anteriormente"), std::nullopt, EstadoDaNota::Recusada,
         QStringLiteral("Nota já informada anteriormente")},
        {"handed in, no answer",
         DesfechoDoEnvio::SemResposta,
         QStringLiteral("Sem resposta, tente novamente..."),
         std::nullopt,
         EstadoDaNota::SemResposta,
         {}},
        {"never got there, nothing before", DesfechoDoEnvio::NaoEnviada, QString(), std::nullopt, std::nullopt, {}},
        {"never got there, kept before",
         DesfechoDoEnvio::NaoEnviada,
         QString(),
         Nota(QStringLiteral("K"), EstadoDaNota::NaFila, 1),
         EstadoDaNota::NaFila,
         {}},
        {"never got there, refused before", DesfechoDoEnvio::NaoEnviada, QStringLiteral("Erro desconhecido, tente novamente..."),
         recusadaAntes, EstadoDaNota::Recusada, QStringLiteral("Valor da nota inválido.")},
    };
    // Each case starts with an empty store in its own folder.
    for (const auto &c : casos) {
        QTemporaryDir pasta;
        QString aviso, erro;
        auto arquivo = ArquivoDeNotas::Abrir(pasta.filePath(QStringLiteral("notas.db")), aviso, erro);
        ASSERT_TRUE(arquivo);
        // The row being sent is waiting and dated day 5, which differs from the day 1 of any
        // earlier row.
        const NotaRegistrada enviando = Nota(QStringLiteral("K"), EstadoDaNota::NaFila, 5);
        ASSERT_TRUE(arquivo->Registrar(enviando, erro)); // waiting while it goes
        // The call takes the outcome, the back office's status text and the row held before the
        // send, if any.
        ASSERT_TRUE(arquivo->RegistrarDesfecho(enviando, c.desfecho, c.status, c.antes, erro)) << c.caso;
        const std::optional<NotaRegistrada> depois = arquivo->Da(enviando.amigo, enviando.chave);
        // NaoEnviada with no earlier row leaves no row at all, so the later checks are skipped for
        // that case.
        ASSERT_EQ(depois.has_value(), c.depois.has_value()) << c.caso;
        if (!depois) continue;
        EXPECT_EQ(depois->estado, *c.depois) << c.caso;
        EXPECT_EQ(depois->motivo, c.motivo) << c.caso;
        // With an earlier row, the handed-in time is day 1's, not day 5's: that row is put back
        // whole, and its reason comes with it.
        if (c.antes) {
            EXPECT_EQ(depois->entregue, c.antes->entregue) << c.caso; // as it was
        }
        EXPECT_EQ(arquivo->NaFila(enviando.amigo).size(), *c.depois == EstadoDaNota::NaFila ? 1 : 0) << c.caso; // never again by itself
    }
}
