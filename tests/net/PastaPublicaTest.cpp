// Public-folder downloads, the version check and the installation of a signed update.
#include "core/PastaPublica.h"
#include "core/Amigo.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/Status.h"
#include "tests/support/ChaveDeTeste.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/ProgramaPublicado.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

namespace {

// Writes a file straight into the folder the test server publishes, so the next download finds it.
void Publicar(NetEnvironment &env, const char *nome, const QByteArray &conteudo) {
    WriteAll(QDir(env.ftp().publicFolder()).filePath(QString::fromLatin1(nome)), conteudo);
}

// The texts are fetched in the order infoamigo, infoprom, infoparc, infopriv. With infoprom
// absent, the run stops there: infoparc and infopriv stay old although published, and the status
// is the server's 550 reply.
TEST(PastaPublica, InformationTextsStopAtTheFirstMissingOne) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    // Single bytes for ç and õ, compared byte for byte after the download, so no recoding may
    // happen.
    Publicar(env, "infoamigo.txt",
             "Informa\xe7\xf5"
             "es novas");
    Publicar(env, "infoparc.txt", "parceiros novos");
    Publicar(env, "infopriv.txt", "privacidade nova");
    // Old local copies of all four texts, so each file's fate can be told apart.
    for (const char *nome : {"infoamigo.txt", "infoprom.txt", "infoparc.txt", "infopriv.txt"})
        WriteAll(env.workFile(QString::fromLatin1(nome)), "antigo");

    auto ftp = env.newClient();
    QString status;
    BaixarInformacoes(*ftp, status);
    EXPECT_TRUE(status.startsWith(QStringLiteral("550"))) << status.toStdString();
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("infoamigo.txt"))), QByteArray("Informa\xe7\xf5"
                                                                                 "es novas"));
    // A missing file keeps the copy of an earlier run.
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("infoprom.txt"))), QByteArray("antigo"));
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("infoparc.txt"))), QByteArray("antigo"));
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("infopriv.txt"))), QByteArray("antigo"));

    // Once infoprom exists, every text comes down. "promo\r\n" keeps its CR LF, so no line endings
    // are converted.
    Publicar(env, "infoprom.txt", "promo\r\n");
    BaixarInformacoes(*ftp, status);
    EXPECT_EQ(status, Status::Aceito);
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("infoprom.txt"))), QByteArray("promo\r\n")); // byte for byte
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("infopriv.txt"))), QByteArray("privacidade nova"));
}

// Only a file with content is Baixado. An empty file and an absent file are both Ausente, and the
// absent one leaves no local file.
TEST(PastaPublica, SingleFileTrueOnlyWithContent) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    Publicar(env, "11222333000181.txt", "Descri\xe7\xe3o do parceiro");
    Publicar(env, "vazio.txt", "");
    auto ftp = env.newClient();
    EXPECT_EQ(BaixarArquivo(*ftp, QStringLiteral("11222333000181.txt")), ArquivoPublicado::Baixado);
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("11222333000181.txt"))), QByteArray("Descri\xe7\xe3o do parceiro"));
    EXPECT_EQ(BaixarArquivo(*ftp, QStringLiteral("vazio.txt")), ArquivoPublicado::Ausente);
    EXPECT_EQ(BaixarArquivo(*ftp, QStringLiteral("nao-existe.txt")), ArquivoPublicado::Ausente);
    EXPECT_FALSE(QFileInfo::exists(env.workFile(QStringLiteral("nao-existe.txt"))));
    // A name that is a path never reaches the server nor leaves the working folder.
    EXPECT_EQ(BaixarArquivo(*ftp, QStringLiteral("../infoamigo.txt")), ArquivoPublicado::Ausente);
    EXPECT_EQ(BaixarArquivo(*ftp, QStringLiteral("/etc/passwd")), ArquivoPublicado::Ausente);
}

// A connection the server dropped while it sat idle is opened anew once: the member gets the
// file, not a failure. A server out of reach is a failure, never "no file".
TEST(PastaPublica, ADroppedConnectionIsOpenedAnewOnce) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    Publicar(env, "11222333000181.txt", "texto");
    Publicar(env, "10452371000168.txt", "outro texto");
    auto ftp = env.newClient();
    ASSERT_EQ(BaixarArquivo(*ftp, QStringLiteral("11222333000181.txt")), ArquivoPublicado::Baixado);
    // The server drops the connection once; the download must still succeed through a fresh login.
    env.ftp().setHostile(QStringLiteral("drop-once"));
    EXPECT_EQ(BaixarArquivo(*ftp, QStringLiteral("10452371000168.txt")), ArquivoPublicado::Baixado);
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("10452371000168.txt"))), QByteArray("outro texto"));
    env.ftp().setHostile(QStringLiteral("drop-once"));
    QString status;
    BaixarInformacoes(*ftp, status);
    EXPECT_NE(status, Status::Aceito);                            // nothing published, but the server answered: not a dropped connection
    // The first connection, then one new login after each of the two drops.
    EXPECT_EQ(env.ftp().commandCount(QStringLiteral("PASS")), 3); // one new login after each drop

    // With the server stopped, the answer is Falhou, not Ausente. The local copy is removed first,
    // so a leftover cannot pass for a download.
    env.ftp().stop();
    QFile::remove(env.workFile(QStringLiteral("10452371000168.txt")));
    EXPECT_EQ(BaixarArquivo(*ftp, QStringLiteral("10452371000168.txt")), ArquivoPublicado::Falhou);
}

// Creates the versions folder under the server root; pasta names the same folder as the client
// sees it.
class Versoes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        QDir(env.ftp().root()).mkpath(QStringLiteral("site/web/downloads/versoes"));
        pasta = QStringLiteral("/site/web/downloads/versoes");
    }
    // Files appear in the listing in the order they were written.
    void Publicar(const char *nome, const QByteArray &conteudo) {
        WriteAll(QDir(env.ftp().root()).filePath(QStringLiteral("site/web/downloads/versoes/") + QString::fromLatin1(nome)), conteudo);
        // The pause keeps consecutive writes apart, so their order of writing is what the listing
        // shows.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QString Verificar() {
        auto ftp = env.newClient();
        // Looks in pasta for names matching "Corvalenv*.exe"; "Corvalenv1.3.exe" is the name
        // returned when nothing qualifies.
        return VerificarVersao(*ftp, QStringLiteral("Corvalenv*.exe"), QStringLiteral("Corvalenv1.3.exe"), pasta);
    }
    NetEnvironment env;
    QString pasta;
};

// The listing holds 1.4, 1.3 and leia-me.txt. The mask drops leia-me.txt, and the last match, 1.3,
// wins although 1.4 is higher. The empty 1.5 is skipped. Rewriting 1.4 moves it to the end of the
// listing, so it wins.
TEST_F(Versoes, LastNonEmptyEntryInTheServersOrderWins) {
    Publicar("Corvalenv1.4.exe", "nova");
    Publicar("Corvalenv1.3.exe", "atual");
    Publicar("leia-me.txt", "outro arquivo");
    EXPECT_EQ(Verificar(), QStringLiteral("Corvalenv1.3.exe")); // not sorted: the last one listed
    Publicar("Corvalenv1.5.exe", "");
    EXPECT_EQ(Verificar(), QStringLiteral("Corvalenv1.3.exe")); // an empty file is no version
    Publicar("Corvalenv1.4.exe", "nova de novo");
    EXPECT_EQ(Verificar(), QStringLiteral("Corvalenv1.4.exe"));
}

// An empty folder and an unreachable server both give back the current name, so the caller sees no
// update either way.
TEST_F(Versoes, NothingFoundOrNoServerGivesTheCurrentName) {
    EXPECT_EQ(Verificar(), QStringLiteral("Corvalenv1.3.exe"));
    env.ftp().stop();
    EXPECT_EQ(Verificar(), QStringLiteral("Corvalenv1.3.exe"));
}

// Parts after the prefix are compared as numbers, with ".exe" ignored. 1.10 against 1.9 compares
// 10 with 9, so it is newer. 1.3.1 is newer than 1.3, but 1.3.0 is not. A non-number, an
// overflowing part or an empty name is never newer.
TEST(VersaoMaisNova, NumberByNumber) {
    struct Caso {
        const char *encontrada, *atual;
        bool mais;
    } casos[] = {
        {"Corvalenv1.4", "Corvalenv1.3", true},
        {"Corvalenv1.10", "Corvalenv1.3", true}, // not a character comparison
        {"Corvalenv1.10", "Corvalenv1.9", true},
        {"Corvalenv1.3.1", "Corvalenv1.3", true},
        {"Corvalenv1.3.0", "Corvalenv1.3", false},
        {"Corvalenv1.3", "Corvalenv1.3", false},
        {"Corvalenv1.2.9", "Corvalenv1.3", false},
        {"Corvalenv2.0.exe", "Corvalenv1.3.exe", true},
        {"Corvalenvx", "Corvalenv1.3", false},
        {"Corvalenv99999999999999.1", "Corvalenv1.3", false},
        {"", "Corvalenv1.3", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(VersaoMaisNova(QString::fromUtf8(c.encontrada), QString::fromUtf8(c.atual)), c.mais) << c.encontrada << " / " << c.atual;
}

TEST(VersaoMaisNova, TheProgramsOwnNames) {
    // Default settings are installed first, and the names below come from them. The program's
    // version must equal the CORVALEN_VERSION build macro.
    DefinirConfiguracao(Settings{});
    EXPECT_EQ(VersaoDoPrograma(), QStringLiteral(CORVALEN_VERSION));
    EXPECT_EQ(NomeExecutavel(QStringLiteral("1.4")), QStringLiteral("Corvalenv1.4"));
    EXPECT_EQ(MascaraVersoes(), QStringLiteral("Corvalenv*"));
}

// VersaoMarcada takes the number after "CORVALEN-VERSAO:", up to a NUL. "1.10" followed by NULs
// gives "1.10". No marker, no number, or no NUL after the number gives "". A first marker followed
// by "x" is passed over, and the marker of the 2.0 build gives "2.0". The explicit lengths keep
// the embedded NULs.
TEST(VersaoMarcada, TheVersionBehindTheMarker) {
    struct Caso {
        const char *caso;
        QByteArray programa;
        const char *versao;
    } casos[] = {
        {"a build", ProgramaPublicado("1.4"), "1.4"},
        {"a number rewritten in the spare bytes", QByteArray("..CORVALEN-VERSAO:1.10\0\0\0\0..", 28), "1.10"},
        {"no marker",
         QByteArray("\x7f"
                    "ELF sem marcador"),
         ""},
        {"a marker without a number", QByteArray("CORVALEN-VERSAO:\0\0", 18), ""},
        {"a marker without its end", QByteArray("CORVALEN-VERSAO:1.4"), ""},
        {"the first marker without a number", QByteArray("CORVALEN-VERSAO:x\0", 18) + ProgramaPublicado("2.0"), "2.0"},
    };
    for (const Caso &c : casos) EXPECT_EQ(VersaoMarcada(c.programa), QString::fromLatin1(c.versao)) << c.caso;
    // Strips the prefix and ".exe", giving "1.4".
    EXPECT_EQ(VersaoDoNome(QStringLiteral("Corvalenv1.4.exe")), QStringLiteral("1.4"));
}

TEST_F(Versoes, ASignedNewerBuildIsInstalledOverTheOldOneWithItsMode) {
    const ChaveDeTeste chave;
    const QByteArray programa = ProgramaPublicado("1.4");
    Publicar("Corvalenv1.4.exe", programa);
    // The signature is published beside the build, under the same name plus ".sig".
    Publicar("Corvalenv1.4.exe.sig", chave.assinar(programa));
    // The program's folder and the cache folder, where the download lands, are apart.
    QDir(env.workFile({})).mkpath(QStringLiteral("programa"));
    QDir(env.workFile({})).mkpath(QStringLiteral("cache"));
    const QString instalado = env.workFile(QStringLiteral("programa/Corvalen"));
    WriteAll(instalado, "velho");
    // Read, write and execute for the owner, read and execute for the group, nothing for others.
    // The install must carry this mode over.
    const auto modo = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                      QFile::ReadGroup | QFile::ExeGroup;
    QFile::setPermissions(instalado, modo);
    // A backup from an earlier update; the install must replace it with the current program.
    WriteAll(env.workFile(QStringLiteral("programa/__Corvalen")), "backup de uma atualizacao anterior");

    auto ftp = env.newClient();
    const QString baixado = env.workFile(QStringLiteral("cache/Corvalenv1.4.exe"));
    ASSERT_TRUE(BaixarVersao(*ftp, pasta, QStringLiteral("Corvalenv1.4.exe"), baixado).ok);
    const AtualizacaoPreparada preparada =
        PrepararAtualizacao(baixado, instalado, QStringLiteral("1.4"), QStringLiteral("1.3"), chave.publicaBase64);
    ASSERT_TRUE(preparada.erro.isEmpty()) << preparada.erro.toStdString();
    EXPECT_EQ(QFileInfo(preparada.preparado).absolutePath(), QFileInfo(instalado).absolutePath());

    QString iniciado;
    bool encerrado = false;
    // The first callback receives the path to start and reports whether it started; the second
    // ends the running program.
    const ResultadoInstalacao r = InstalarAtualizacao(
        instalado, preparada.preparado,
        [&](const QString &p) {
            iniciado = p;
            return true;
        },
        [&] { encerrado = true; });
    EXPECT_TRUE(r.instalado) << r.erro.toStdString();
    EXPECT_EQ(ReadAll(instalado), programa);
    EXPECT_EQ(QFile::permissions(instalado), modo);
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("programa/__Corvalen"))), QByteArray("velho"));
    // Only the new program and its backup remain: no prepared or temporary file is left.
    EXPECT_EQ(QDir(env.workFile(QStringLiteral("programa"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(iniciado, instalado);
    EXPECT_TRUE(encerrado);
}

// Each case must fail with an error and no prepared path, leave no prepared file, and keep the
// installed program unchanged.
TEST_F(Versoes, AnUpdateThatCannotBeTrustedIsRefusedAndLeavesNothingBesideTheProgram) {
    const ChaveDeTeste chave, outra;
    const QByteArray programa = ProgramaPublicado("1.4");
    struct {
        const char *caso;
        QByteArray conteudo;
        std::optional<QByteArray> assinatura;
        QString chave;
    } casos[] = {
        {"no signature", programa, std::nullopt, chave.publicaBase64},
        {"signed by another key", programa, outra.assinar(programa), chave.publicaBase64},
        {"signature of other bytes", programa, chave.assinar("outro programa"), chave.publicaBase64},
        {"no key configured", programa, chave.assinar(programa), QString()},
        // Validly signed, but not what the name offers: an older build, the running one, none.
        {"an older build under a newer name", ProgramaPublicado("1.2"), chave.assinar(ProgramaPublicado("1.2")), chave.publicaBase64},
        {"the running build under a newer name", ProgramaPublicado("1.3"), chave.assinar(ProgramaPublicado("1.3")), chave.publicaBase64},
        {"a build of another version", ProgramaPublicado("1.5"), chave.assinar(ProgramaPublicado("1.5")), chave.publicaBase64},
        {"no version marker", QByteArray("programa"), chave.assinar("programa"), chave.publicaBase64},
    };
    const QString instalado = env.workFile(QStringLiteral("Corvalen"));
    for (const auto &c : casos) {
        const QString baixado = env.workFile(QStringLiteral("Corvalenv1.4.exe"));
        WriteAll(baixado, c.conteudo);
        // The previous case's signature is removed, so a case without one really has none.
        QFile::remove(baixado + QStringLiteral(".sig"));
        if (c.assinatura) WriteAll(baixado + QStringLiteral(".sig"), *c.assinatura);
        // Every case starts from an installed program holding "velho".
        WriteAll(instalado, "velho");
        // The offered "1.4" and the running "1.3" are the same for every case. Only the content,
        // signature and key vary, so builds marked 1.2, 1.3 or 1.5 are refused on their marker.
        const AtualizacaoPreparada r = PrepararAtualizacao(baixado, instalado, QStringLiteral("1.4"), QStringLiteral("1.3"), c.chave);
        EXPECT_FALSE(r.erro.isEmpty()) << c.caso;
        EXPECT_TRUE(r.preparado.isEmpty()) << c.caso;
        // The path where a prepared file would go; nothing may be there.
        EXPECT_FALSE(QFile::exists(ArquivoPreparado(instalado))) << c.caso;
        EXPECT_EQ(ReadAll(instalado), QByteArray("velho")) << c.caso;
    }
}

TEST_F(Versoes, AFailedSwapPutsTheOldProgramBack) {
    const QString instalado = env.workFile(QStringLiteral("Corvalen"));
    WriteAll(instalado, "velho");
    bool iniciou = false;
    // The prepared file is gone when its turn comes.
    const ResultadoInstalacao r =
        InstalarAtualizacao(instalado, ArquivoPreparado(instalado), [&](const QString &) { return iniciou = true; }, {});
    EXPECT_FALSE(r.instalado);
    // The exact message the member sees.
    EXPECT_EQ(r.erro, QStringLiteral("Não foi possível instalar a nova versão."));
    EXPECT_EQ(ReadAll(instalado), QByteArray("velho"));
    EXPECT_FALSE(iniciou);
}

TEST_F(Versoes, NamesFromTheServerAreNeverPaths) {
    auto ftp = env.newClient();
    // A name holding "../" must not report success.
    EXPECT_FALSE(BaixarVersao(*ftp, pasta, QStringLiteral("../../etc/x.exe"), env.workFile(QStringLiteral("x"))).ok);
}

} // namespace
