// Exchanges against hostile servers: a stalled or silent data connection, an answer or a
// listing that never ends, a refused rename, a name lock that another process holds. Nothing
// may hang the client, fill its disk or memory, or leave the password behind.
#include "Transacoes.h"

#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/Registros.h"
#include "core/Transacao.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/QtPrinters.h"
#include "util/CamposFixos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>

namespace {

// This is fourteen digits. The back-office doubles answer with "00" followed by it.
const QString documento = QStringLiteral("00052998224725");

// A world whose limits are short enough for a test: the deadline, the stall cut-off and the caps.
struct Hostil {
    NetEnvironment env{40};
    // The four limits are published by one apply, and the hostile mode is switched on in the
    // server only afterwards.
    explicit Hostil(const QString &modo) {
        // The numbers are 2500 ms for the whole exchange, 1000 ms without transfer progress, and
        // 65536 bytes for an answer or a listing; the checks below use the same numbers.
        env.settings().deadlineMs = 2500;
        env.settings().transferStallMs = 1000;
        env.settings().answerMaxBytes = 64 * 1024;
        env.settings().listingMaxBytes = 64 * 1024;
        env.apply();
        env.ftp().setHostile(modo);
    }
};

// Hidden files are listed as well, so dot-prefixed temporaries left by a transfer are also found.
QStringList ArquivosDe(const QString &pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }

TEST(Limites, AnAnswerThatNeverComesEndsWithinTheDeadline) {
    // Each mode gets a fresh world, so no state leaks between them.
    for (const char *modo : {"silent-retr", "stall-retr", "endless-retr"}) {
        Hostil h{QString::fromLatin1(modo)};
        ASSERT_TRUE(h.env.ok());
        BackOfficeDouble backOffice(h.env.ftp().requests(), h.env.ftp().responses(), [](const PedidoRecebido &) {
            return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("00") + documento}), 0, {}, 0});
        });
        // A statement already on disk shows that a failed exchange does not overwrite it.
        WriteAll(h.env.workFile(QStringLiteral("extrato.txt")), "anterior");
        auto ftp = h.env.newClient();
        TAmigo a = MembroDeTeste();
        QString status;
        QElapsedTimer relogio;
        relogio.start();
        ConsultarExtrato(*ftp, a, QString(), QDateTime::currentDateTime(), QDateTime::currentDateTime(), QString(), status);
        // An answer past the cap says so; one that never arrives is no answer.
        EXPECT_EQ(status, QByteArray(modo) == "endless-retr" ? Status::RespostaGrandeDemais : Status::SemResposta) << modo;
        // This allows the 2500 ms deadline plus 1500 ms of slack.
        EXPECT_LT(relogio.elapsed(), 2500 + 1500) << modo;
        // Nothing grew in the working folder, and the kept statement is the previous one.
        EXPECT_EQ(ReadAll(h.env.workFile(QStringLiteral("extrato.txt"))), QByteArray("anterior")) << modo;
        for (const QString &nome : ArquivosDe(h.env.workdir()))
            EXPECT_LE(QFileInfo(h.env.workFile(nome)).size(), 64 * 1024) << modo << " " << nome.toStdString();
        // No partial answer file, visible or hidden, may remain after the failure.
        EXPECT_TRUE(
            QDir(h.env.workdir()).entryList({QStringLiteral("*.rsp*"), QStringLiteral(".*.rsp*")}, QDir::Files | QDir::Hidden).isEmpty())
            << modo;

        // The connection recovers for the next exchange once the server behaves.
        h.env.ftp().setHostile({});
        ConsultarExtrato(*ftp, a, QString(), QDateTime::currentDateTime(), QDateTime::currentDateTime(), QString(), status);
        EXPECT_EQ(status, Status::Aceito) << modo;
    }
}

TEST(Limites, AListingThatNeverEndsIsCutAtItsCap) {
    Hostil h{QStringLiteral("endless-list")};
    ASSERT_TRUE(h.env.ok());
    // The folder has to exist on the server for the listing to be requested.
    QDir(h.env.ftp().root()).mkpath(QStringLiteral("site/web/downloads/versoes"));
    auto ftp = h.env.newClient();
    QString erro;
    QElapsedTimer relogio;
    relogio.start();
    // The version passed as current is expected back when the listing is cut, with erro naming the
    // limit.
    const QString achada = VerificarVersao(*ftp, QStringLiteral("Corvalenv*.exe"), QStringLiteral("Corvalenv1.3.exe"),
                                           QStringLiteral("/site/web/downloads/versoes"), &erro);
    EXPECT_EQ(achada, QStringLiteral("Corvalenv1.3.exe"));
    EXPECT_TRUE(erro.contains(QStringLiteral("limite"))) << erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 5000);
}

TEST(Limites, ARefusedRenameLeavesNoRequestOnTheServer) {
    Hostil h{QStringLiteral("refuse-rename")};
    ASSERT_TRUE(h.env.ok());
    auto ftp = h.env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    ConsultarAmigo(*ftp, a, false, status);
    EXPECT_EQ(status, QString()); // the login's cue for an error
    // After a failed rename, no request file may remain in the server's requests folder, and no
    // .tmp file may remain locally.
    EXPECT_TRUE(ArquivosDe(h.env.ftp().requests()).isEmpty()) << ArquivosDe(h.env.ftp().requests()).join(u' ').toStdString();
    EXPECT_TRUE(QDir(h.env.workdir()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

TEST(Limites, ANameLockHeldElsewhereDelaysANameByTwoSecondsAtMost) {
    QTemporaryDir sessao;
    // The variable is saved so it can be restored at the end. Pointing it at a temporary folder
    // makes the lock file one the test controls.
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sessao.path()));
    const int fd = ::open(QFile::encodeName(sessao.filePath(QStringLiteral("corvalen-nomes.lock"))).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // flock locks belong to the open file description, so this descriptor blocks the client's own
    // open and lock even within this process.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0); // as a stuck process of this user would
    QElapsedTimer relogio;
    relogio.start();
    // Getting a 29-character name while the lock is held takes at least about two seconds of
    // waiting, but less than four.
    EXPECT_EQ(NomeArquivoTransacao().size(), 29);
    EXPECT_GE(relogio.elapsed(), 1900);
    EXPECT_LT(relogio.elapsed(), 4000);
    ::close(fd);
    // Once the descriptor is closed the lock is free, so the next name is immediate.
    relogio.restart();
    NomeArquivoTransacao();
    EXPECT_LT(relogio.elapsed(), 500);
    // isNull tells an unset variable from an empty one, so the original state is restored exactly.
    if (antes.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", antes);
}

TEST(Limites, AmountsThatCannotTravelAreRefusedBeforeAnythingIsSent) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &) {
        return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("00") + documento}), 0, {}, 0});
    });
    auto ftp = env.newClient();
    const TAmigo a = MembroDeTeste();
    const QDateTime emissao(QDate(2026, 12, 1), QTime(10, 0));
    // These are NaN, both infinities, 1e20, a negative cent, and 1e9, just above the 999999999.99
    // that fits. Each is tried in both amount positions.
    for (const double ruim : {std::nan(""), double(INFINITY), -double(INFINITY), 1e20, -0.01, 1e9}) {
        QString status;
        EnviarNota(*ftp, a, QString(44, u'1'), emissao, 0, ruim, status);
        EXPECT_EQ(status, Status::ValorInvalido) << ruim;
        EnviarNota(*ftp, a, QString(44, u'1'), emissao, ruim, 10, status);
        EXPECT_EQ(status, Status::ValorInvalido) << ruim;
    }
    // Every refusal happened locally, so the back office saw no request.
    EXPECT_TRUE(backOffice.pedidos().empty());
    QString status;
    EnviarNota(*ftp, a, QString(44, u'1'), emissao, 0, 999999999.99, status); // the largest that fits
    EXPECT_EQ(status, Status::Aceito);
}

TEST(Limites, ASemicolonTypedByTheMemberNeverReachesTheBackOffice) {
    TAmigo a = MembroDeTeste();
    a.Nome = QStringLiteral("Ana;Maria");
    a.CEP.Bairro = QStringLiteral("Campina;91;987654321");
    a.CEP.Localidade = QStringLiteral("Bel\u037Em"); // the Greek question mark becomes ";" on the way
    const QByteArray pedido = ConteudoPedido(QStringLiteral("cabecalho"), {RegistroAmigo(u'A', a)});
    // Each semicolon, including the one that comes from U+037E, is expected as a space, as "Ana
    // Maria" and "Bel m" show.
    EXPECT_FALSE(pedido.contains(';'));
    EXPECT_TRUE(pedido.contains("Ana Maria"));
    EXPECT_TRUE(pedido.contains("Bel m"));
    // Characters are replaced rather than removed, so each fixed-width field keeps its size.
    EXPECT_EQ(RegistroAmigo(u'A', a).size(), SemControles(RegistroAmigo(u'A', a)).size()); // widths unchanged
}

// Each field that would not fit its width is named, and the record never reaches the server.
TEST(Limites, AMemberFieldThatDoesNotFitIsRefusedBeforeAnythingIsSent) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    // This double echoes the fourteen characters at offset 2 of the request's second line.
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &p) {
        return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("00") + p.linhas.value(1).mid(2, 14)}), 0, {}, 0});
    });
    auto ftp = env.newClient();
    // Each row has a function that breaks one field and the field name the status must begin with.
    const struct {
        void (*estraga)(TAmigo &);
        const char *campo;
    } casos[] = {
        {[](TAmigo &a) { a.Nascimento = QStringLiteral("1985"); }, "Data de nascimento"},
        {[](TAmigo &a) { a.Nascimento = QStringLiteral("1985-1-1"); }, "Data de nascimento"},
        {[](TAmigo &a) { a.Pais = QStringLiteral("351"); }, "Código do país"},
        {[](TAmigo &a) { a.Pais.clear(); }, "Código do país"},
        {[](TAmigo &a) {
             a.DDD = QStringLiteral("091");
             a.Fone = QStringLiteral("987654321");
         },
         "Telefone"},
        {[](TAmigo &a) { a.Fone = QStringLiteral("98765-4321"); }, "Telefone"},
        {[](TAmigo &a) { a.CEP.Cep = QStringLiteral("660100200"); }, "CEP"},
        {[](TAmigo &a) { a.CEP.Uf = QStringLiteral("Pará"); }, "UF"},
        {[](TAmigo &a) { a.CEP.Numero = QStringLiteral("1234567"); }, "Número do endereço"},
        {[](TAmigo &a) { a.Email = QString(55, u'a') + QStringLiteral("@b.com"); }, "Email"},
        {[](TAmigo &a) { a.Nome = QString(61, u'A'); }, "Nome"},
        {[](TAmigo &a) { a.Sexo.clear(); }, "Sexo"},
        {[](TAmigo &a) { a.Senha = QStringLiteral("123456789"); }, "Senha"},
    };
    for (const auto &c : casos) {
        // Each case starts from a fresh member, so exactly one field is wrong.
        TAmigo a = MembroDeTeste();
        c.estraga(a);
        QString status;
        GravarAmigo(*ftp, u'A', a, status);
        EXPECT_TRUE(status.startsWith(QString::fromUtf8(c.campo))) << c.campo << ": " << status.toStdString();
    }
    EXPECT_TRUE(backOffice.pedidos().empty());

    // What fits goes out whole: the initial IBGE code of eight zeros, a name of exactly 60.
    TAmigo a = MembroDeTeste();
    // Sixty characters fits, where 61 was refused above; a six-digit number fits, where seven was
    // refused.
    a.Nome = QString(60, u'A');
    a.CEP.Numero = QStringLiteral("123456");
    QString status;
    GravarAmigo(*ftp, u'A', a, status);
    EXPECT_EQ(status, Status::Aceito);
    ASSERT_EQ(backOffice.pedidos().size(), size_t(1));
    // The member record is a fixed-width line of 279 characters.
    EXPECT_EQ(backOffice.pedidos().front().linhas.value(1).size(), 279);
}

} // namespace
