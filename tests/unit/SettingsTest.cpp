// The settings file: defaults, values, the system-wide file under the user's, every malformed
// file reported with where it went wrong and without a secret, the working folder made closed.
#include "core/Settings.h"
#include "core/Arquivos.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The helper creates the parent folders first, so writing into a fresh XDG tree succeeds. It
// truncates earlier contents, so a loop can rewrite the same path. It sets the mode only after
// closing, so the mode LoadSettings sees is the one each case asks for. ASSERT_TRUE inside this
// void helper returns from the helper only, not from the calling test.
void Escrever(const QString &caminho, const QByteArray &conteudo, QFile::Permissions modo) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
    f.close();
    f.setPermissions(modo);
}

constexpr QFile::Permissions soDono = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions todosLeem = soDono | QFile::ReadGroup | QFile::ReadOther;

// XDG_CONFIG_HOME points at an empty temporary folder and CORVALEN_CONFIG is unset, so no per-user
// file exists. LoadSettings must still succeed, with every field at its default. If
// CORVALEN_CONFIG were left set by another test, that file would be read instead.
TEST(Settings, MissingPerUserFileMeansDefaults) {
    QTemporaryDir casa;
    // qputenv changes the environment of the whole test process, so later tests see this value
    // unless they set or unset it themselves.
    qputenv("XDG_CONFIG_HOME", casa.path().toUtf8());
    qunsetenv("CORVALEN_CONFIG");
    const SettingsResult r = LoadSettings();
    // The streamed error text explains the failure when the assertion fires, since settings is
    // empty exactly when loading failed.
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    EXPECT_EQ(r.settings->ftp.port, 21);
    EXPECT_EQ(r.settings->ftp.user, QStringLiteral("vmftp"));
    EXPECT_TRUE(r.settings->ftp.password.isEmpty());
    EXPECT_TRUE(r.settings->smtpPassword.isEmpty());
    EXPECT_TRUE(r.settings->updatePublicKey.isEmpty());
    EXPECT_EQ(r.settings->pollIntervalMs, 1000);
    EXPECT_EQ(r.settings->pollAttempts, 9);
    EXPECT_EQ(r.settings->smtpSecurity, SmtpSecurity::StartTls);
    // The default identification has 11 characters, the same length the value test accepts and the
    // malformed cases require.
    EXPECT_EQ(r.settings->identification.size(), 11);
    EXPECT_FALSE(r.settings->workdir.isEmpty());
}

// CORVALEN_CONFIG and an explicit path both name the file to read. A named file that does not
// exist is an error that names the file. This differs from a missing per-user file, which falls
// back to the defaults.
TEST(Settings, FileNamedByTheEnvironmentOrTheCommandLine) {
    QTemporaryDir dir;
    const QString viaEnv = dir.filePath(QStringLiteral("env.ini"));
    const QString viaArg = dir.filePath(QStringLiteral("arg.ini"));
    // Each file holds only an ftp host, and the host differs per file, so the host read back tells
    // which file was loaded. Each QFile closes at the end of its iteration, before anything is
    // loaded.
    for (auto [path, host] : {std::pair{viaEnv, "env.example"}, std::pair{viaArg, "arg.example"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ftp]\nhost = " + QByteArray(host) + "\n");
    }
    qputenv("CORVALEN_CONFIG", viaEnv.toUtf8());
    EXPECT_EQ(LoadSettings().settings->ftp.host, QStringLiteral("env.example"));
    // This call runs while CORVALEN_CONFIG still points at env.ini, so getting arg.example shows
    // that an explicit path overrides the environment.
    EXPECT_EQ(LoadSettings(viaArg).settings->ftp.host, QStringLiteral("arg.example"));
    qunsetenv("CORVALEN_CONFIG");

    const SettingsResult missing = LoadSettings(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(missing.settings);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.ini")));
}

// The text exercises a leading comment line, spaces around '=', a quoted value, a comma list and a
// list with a trailing comma.
TEST(Settings, ValuesAreRead) {
    const SettingsResult r = ParseSettings(
        "; comment\n"
        "[ftp]\nhost=127.0.0.1\nport = 2121\npassword = \"s3 cr=t\"\n"
        "security = explicit-tls\n"
        "[exchange]\nidentification=12345678901\npoll_interval_ms=50\npoll_attempts=3\npoll_early_ms = 40, 10\n"
        "[smtp]\nsecurity=none\n[client]\nworkdir=/tmp/w\n"
        "[update]\ncheck = off\nexecutable_pattern = Clientev%1.bin\n"
        "[receipt]\npage_timeout_ms = 5000\nqr_reading = false\nallowed_hosts = *.GOV.br, 127.0.0.1 ,\n[live]\ntimeout_ms = 2500\n",
        QStringLiteral("t.ini"));
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    EXPECT_EQ(r.settings->ftp.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(r.settings->ftp.port, 2121);
    // The quotes are stripped, and the space and the '=' inside them stay part of the value
    // instead of splitting the line again.
    EXPECT_EQ(r.settings->ftp.password, QStringLiteral("s3 cr=t"));
    EXPECT_EQ(r.settings->ftp.security, FtpSecurity::ExplicitTls);
    EXPECT_EQ(r.settings->identification, QStringLiteral("12345678901"));
    EXPECT_EQ(r.settings->pollIntervalMs, 50);
    EXPECT_EQ(r.settings->pollAttempts, 3);
    // The comma list "40, 10" is read in written order, with the space after the comma trimmed.
    EXPECT_EQ(r.settings->pollEarlyMs, (QList<int>{40, 10}));
    EXPECT_EQ(r.settings->smtpSecurity, SmtpSecurity::None);
    EXPECT_EQ(r.settings->workdir, QStringLiteral("/tmp/w"));
    EXPECT_FALSE(r.settings->updateCheck);
    EXPECT_EQ(r.settings->updateExecutablePattern, QStringLiteral("Clientev%1.bin"));
    EXPECT_EQ(r.settings->receiptPageTimeoutMs, 5000);
    EXPECT_FALSE(r.settings->receiptQrReading);
    EXPECT_EQ(r.settings->receiptAllowedHosts, (QStringList{QStringLiteral("*.gov.br"), QStringLiteral("127.0.0.1")}));
    EXPECT_EQ(r.settings->liveTimeoutMs, 2500);
}

TEST(Settings, MalformedFilesAreReportedWithPlace) {
    struct {
        const char *contents, *mention;
    } casos[] = {
        {"[ftp]\nport = 21x\n", "ftp/port"},
        {"[ftp]\nport = 70000\n", "ftp/port"},
        {"[exchange]\nidentification = 1234\n", "exchange/identification"},
        {"[exchange]\nidentification = 1234567890a\n", "exchange/identification"},
        {"[exchange]\npoll_attempts = 0\n", "exchange/poll_attempts"},
        {"[exchange]\npoll_early_ms = 150, soon\n", "exchange/poll_early_ms"},
        {"[ftp]\nsecurity = implicit\n", "ftp/security"},
        {"[smtp]\nsecurity = ssl\n", "smtp/security"},
        {"[cep]\nbase_url = not an address\n", "cep/base_url"},
        {"[client]\nlocale = klingon\n", "client/locale"},
        {"[update]\ncheck = maybe\n", "update/check"},
        {"[update]\nexecutable_pattern = Corvalen\n", "update/executable_pattern"},
        {"[update]\nexecutable_pattern = ../bin/Corvalenv%1\n", "update/executable_pattern"},
        {"[ftp]\nhost 127.0.0.1\n", "t.ini:2"},
        {"[ftp\nhost=x\n", "t.ini:1"},
        {"\n\n[ftp]\nhots = x\n", "t.ini:4"},
    };
    for (const auto &c : casos) {
        const SettingsResult r = ParseSettings(c.contents, QStringLiteral("t.ini"));
        EXPECT_FALSE(r.settings) << c.contents;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.mention))) << r.error.toStdString();
        // Every error begins with the name handed to ParseSettings, here "t.ini", whatever the
        // kind of failure.
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("t.ini"))) << r.error.toStdString();
    }
}

// In an unquoted value, ';' or '#' begins a comment only after a space or tab. "a;b#c" keeps both
// signs, while "none ; ..." loses its tail. A quoted value keeps its ';'. The number before "; 64
// KiB" is still read as 65536.
TEST(Settings, ACommentMayFollowAValue) {
    const SettingsResult r = ParseSettings("[ftp]\nsecurity = none ; none or explicit-tls\n"
                                           "password = a;b#c   # a secret with ; and # inside\n"
                                           "user = \"vm ; ftp\" ; quoted keeps its ;\n"
                                           "[client]\nworkdir = /srv/corvalen\t; tab before the comment\n"
                                           "[limits]\nanswer_bytes = 65536 ; 64 KiB\n",
                                           QStringLiteral("t.ini"));
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    EXPECT_EQ(r.settings->ftp.security, FtpSecurity::None);
    // The trailing "# a secret ..." is dropped, and so are the spaces between the value and that
    // comment.
    EXPECT_EQ(r.settings->ftp.password, QStringLiteral("a;b#c"));
    EXPECT_EQ(r.settings->ftp.user, QStringLiteral("vm ; ftp"));
    EXPECT_EQ(r.settings->workdir, QStringLiteral("/srv/corvalen"));
    EXPECT_EQ(r.settings->answerMaxBytes, 65536);
}

// This ties the README to the parser: the first ini fenced block of README.md must parse and carry
// the values checked below. CORVALEN_SOURCE_DIR is a string-literal macro joined to the file name.
TEST(Settings, TheReadmeExampleIsAValidFile) {
    QFile readme(QStringLiteral(CORVALEN_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(readme.readAll());
    const qsizetype inicio = texto.indexOf(QStringLiteral("```ini\n"));
    ASSERT_GE(inicio, 0);
    // inicio + 7 skips the seven characters of "```ini\n", so the search for the closing fence
    // starts inside the block.
    const qsizetype fim = texto.indexOf(QStringLiteral("```"), inicio + 7);
    // The length fim - inicio - 7 keeps only the text between the opening fence line and the
    // closing fence.
    const QString bloco = texto.mid(inicio + 7, fim - inicio - 7);
    const SettingsResult r = ParseSettings(bloco.toUtf8(), QStringLiteral("README.md"));
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    EXPECT_EQ(r.settings->ftp.security, FtpSecurity::None);
    EXPECT_EQ(r.settings->smtpSecurity, SmtpSecurity::StartTls);
    EXPECT_EQ(r.settings->deadlineMs, 15000);
    EXPECT_EQ(r.settings->receiptAllowedHosts, QStringList{QStringLiteral("*.gov.br")});
}

TEST(Settings, ErrorsAreInPortuguese) {
    // Each message is matched on its Portuguese wording. A line with no '=' reports "t.ini:2:
    // esperava", with the line number right after the file name.
    EXPECT_TRUE(ParseSettings("[ftp]\nport = x\n", QStringLiteral("t.ini")).error.contains(QStringLiteral("não é um número de porta")));
    EXPECT_TRUE(ParseSettings("[ftp]\nhots = x\n", QStringLiteral("t.ini")).error.contains(QStringLiteral("chave desconhecida ftp/hots")));
    EXPECT_TRUE(ParseSettings("[ftp]\nhost\n", QStringLiteral("t.ini")).error.contains(QStringLiteral("t.ini:2: esperava")));
}

TEST(Settings, AnErrorNeverShowsASecretAndAlwaysNamesTheLine) {
    struct {
        const char *contents, *place;
    } casos[] = {
        {"[ftp]\npassword: segredo\n", "t.ini:2"},
        {"[ftp]\npassword segredo\n", "t.ini:2"},
        {"[ftp] password = segredo\n", "t.ini:1"},
        {"[smtp]\n\npassword=\"segredo\nport = x\n", "t.ini:4"}, // a value error names its line too
    };
    for (const auto &c : casos) {
        const SettingsResult r = ParseSettings(c.contents, QStringLiteral("t.ini"));
        EXPECT_FALSE(r.settings) << c.contents;
        EXPECT_FALSE(r.error.contains(QStringLiteral("segredo"))) << r.error.toStdString();
        // The expected prefix includes the colon after the line number, so "t.ini:1" cannot match
        // an error for "t.ini:12".
        EXPECT_TRUE(r.error.startsWith(QString::fromLatin1(c.place) + u':')) << r.error.toStdString();
    }
}

TEST(Settings, TheWorkingFolderIsAWholePathAfterTheHomeIsExpanded) {
    const QString casa = QDir::homePath();
    struct {
        const char *escrito;
        QString lido; // empty: refused
    } casos[] = {
        {"~", casa},
        {"~/corvalen", casa + QStringLiteral("/corvalen")},
        {"$HOME/dados/../corvalen", casa + QStringLiteral("/corvalen")},
        {"${HOME}/corvalen", casa + QStringLiteral("/corvalen")},
        {"/srv/corvalen/", QStringLiteral("/srv/corvalen")},
        {"corvalen", {}},
        {"./corvalen", {}},
        {"~amigo/corvalen", {}},
    };
    for (const auto &c : casos) {
        const SettingsResult r = ParseSettings(QByteArray("[client]\nworkdir = ") + c.escrito + '\n', QStringLiteral("t.ini"));
        if (c.lido.isEmpty()) {
            EXPECT_FALSE(r.settings) << c.escrito;
            EXPECT_TRUE(r.error.contains(QStringLiteral("t.ini:2: client/workdir"))) << r.error.toStdString();
            EXPECT_TRUE(r.error.contains(QStringLiteral("caminho completo"))) << r.error.toStdString();
        } else {
            ASSERT_TRUE(r.settings) << r.error.toStdString();
            EXPECT_EQ(r.settings->workdir, c.lido) << c.escrito;
        }
    }
}

// The system-wide file is read from XDG_CONFIG_DIRS/corvalen/corvalen.ini and the user's from
// XDG_CONFIG_HOME/corvalen/corvalen.ini. Keys are merged one by one: a key the user's file sets
// replaces the system value, and any other key keeps it.
TEST(Settings, TheUsersFileLiesOverTheSystemWideOne) {
    QTemporaryDir raiz;
    qputenv("XDG_CONFIG_HOME", raiz.filePath(QStringLiteral("usuario")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", raiz.filePath(QStringLiteral("sistema")).toUtf8());
    qunsetenv("CORVALEN_CONFIG");
    const QString sistema = raiz.filePath(QStringLiteral("sistema/corvalen/corvalen.ini"));
    const QString usuario = raiz.filePath(QStringLiteral("usuario/corvalen/corvalen.ini"));
    Escrever(sistema, "[ftp]\nhost = sistema.example\nport = 2121\n", todosLeem);

    SettingsResult r = LoadSettings();
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    EXPECT_EQ(r.settings->ftp.host, QStringLiteral("sistema.example"));
    // files lists every file actually read, in reading order. With no user file, it holds only the
    // system path.
    EXPECT_EQ(r.files, QStringList{sistema});

    Escrever(usuario, "[ftp]\nhost = usuario.example\n", soDono);
    r = LoadSettings();
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    EXPECT_EQ(r.settings->ftp.host, QStringLiteral("usuario.example")); // the user's value wins
    EXPECT_EQ(r.settings->ftp.port, 2121);                              // the system's stays under it
    EXPECT_EQ(r.files, (QStringList{sistema, usuario}));
    // path is the user's file, the last one read, even though the port came from the system file.
    EXPECT_EQ(r.path, usuario);

    // An error in the system-wide file names that file.
    Escrever(sistema, "[ftp]\nport = muitas\n", todosLeem);
    r = LoadSettings();
    EXPECT_FALSE(r.settings);
    EXPECT_TRUE(r.error.startsWith(sistema + QStringLiteral(":2:"))) << r.error.toStdString();
    // The XDG variables are cleared so that later tests in this process do not read this temporary
    // tree.
    qunsetenv("XDG_CONFIG_DIRS");
    qunsetenv("XDG_CONFIG_HOME");
}

// The member's own file is for the member alone (chmod 600); a file of the whole machine must stay
// readable by its users, so it is kept to one group (640), never locked to its owner.
TEST(Settings, AFileWithPasswordsThatOthersCanReadIsWarnedAboutWithAModeThatKeepsItsReaders) {
    // Each case writes a single file, in one place and with one mode. The warning depends on where
    // the file lies, whether it holds a non-empty password, and who can read it.
    QTemporaryDir raiz;
    qputenv("XDG_CONFIG_HOME", raiz.filePath(QStringLiteral("usuario")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", raiz.filePath(QStringLiteral("sistema")).toUtf8());
    qunsetenv("CORVALEN_CONFIG");
    const QString proprio = raiz.filePath(QStringLiteral("usuario/corvalen/corvalen.ini"));
    const QString sistema = raiz.filePath(QStringLiteral("sistema/corvalen/corvalen.ini"));
    // grupoLe is owner read and write plus group read: too open for a user's own file, but the
    // expected mode for a machine-wide one.
    const QFile::Permissions grupoLe = soDono | QFile::ReadGroup;
    struct {
        const char *caso;
        bool doSistema;
        QByteArray conteudo;
        QFile::Permissions modo;
        const char *conselho; // what the warning advises, or none
    } casos[] = {
        {"own: a password others can read", false, "[ftp]\npassword = segredo\n", todosLeem, "chmod 600"},
        {"own: a password the group can read", false, "[smtp]\npassword = segredo\n", grupoLe, "chmod 600"},
        {"own: a password only its owner reads", false, "[ftp]\npassword = segredo\n", soDono, nullptr},
        {"own: no password", false, "[ftp]\nhost = h.example\n", todosLeem, nullptr},
        {"own: an empty password", false, "[ftp]\npassword =\n", todosLeem, nullptr},
        {"machine: a password every user can read", true, "[ftp]\npassword = segredo\n", todosLeem, "chmod 640"},
        {"machine: a password kept to one group", true, "[ftp]\npassword = segredo\n", grupoLe, nullptr},
        {"machine: no password", true, "[ftp]\nhost = h.example\n", todosLeem, nullptr},
    };
    for (const auto &c : casos) {
        // Both files are removed before every case, so each load sees only the file that case
        // writes.
        QFile::remove(proprio);
        QFile::remove(sistema);
        const QString arquivo = c.doSistema ? sistema : proprio;
        Escrever(arquivo, c.conteudo, c.modo);
        const SettingsResult r = LoadSettings();
        ASSERT_TRUE(r.settings) << c.caso;
        // Exactly one warning is expected when advice is named, and none otherwise. Files with no
        // password or an empty one stay silent even when everyone can read them.
        EXPECT_EQ(r.warnings.size(), c.conselho ? 1 : 0) << c.caso;
        if (!c.conselho) continue;
        const QString aviso = r.warnings.front();
        EXPECT_TRUE(aviso.contains(arquivo)) << c.caso;
        EXPECT_TRUE(aviso.contains(QString::fromLatin1(c.conselho))) << c.caso << ": " << aviso.toStdString();
        if (c.doSistema) {
            EXPECT_FALSE(aviso.contains(QStringLiteral("chmod 600"))) << c.caso; // it would lock every user out
        }
        // The warning names the file and the mode to set, but never the password itself.
        EXPECT_FALSE(aviso.contains(QStringLiteral("segredo"))) << c.caso;
    }
    // With the XDG variables set, the search places are the system path then the user path. The
    // paths are listed whether or not the files exist, since both were removed or rewritten above.
    EXPECT_EQ(SettingsSearchPlaces(), (QStringList{sistema, proprio})); // in the order read, the last one wins
    qputenv("CORVALEN_CONFIG", "/etc/escolhido.ini");
    // CORVALEN_CONFIG replaces the whole search list with its one path, which is listed even
    // though nothing is written there.
    EXPECT_EQ(SettingsSearchPlaces(), QStringList{QStringLiteral("/etc/escolhido.ini")});
    qunsetenv("CORVALEN_CONFIG");
    qunsetenv("XDG_CONFIG_DIRS");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(PastaPrivada, EveryFolderMadeIsClosedAndAFolderThatCannotBeMadeSaysWhy) {
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("a/b/corvalen"));
    QString erro;
    ASSERT_TRUE(CriarPastaPrivada(pasta, &erro)) << erro.toStdString();
    const QFile::Permissions abertas =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // All three levels are checked, so the intermediate folders it creates must be closed too, not
    // only the last.
    for (const char *feita : {"a", "a/b", "a/b/corvalen"})
        EXPECT_EQ(QFileInfo(raiz.filePath(QString::fromLatin1(feita))).permissions() & abertas, QFile::Permissions()) << feita;

    // A folder that exists keeps its mode.
    QDir(raiz.path()).mkdir(QStringLiteral("escolhida"));
    // This mode includes ReadOther, so the check after the call shows whether CriarPastaPrivada
    // touched an existing folder.
    QFile::setPermissions(raiz.filePath(QStringLiteral("escolhida")), QFile::Permissions(0x7755));
    EXPECT_TRUE(CriarPastaPrivada(raiz.filePath(QStringLiteral("escolhida"))));
    EXPECT_TRUE(QFileInfo(raiz.filePath(QStringLiteral("escolhida"))).permissions() & QFile::ReadOther);

    // A file where a folder should be.
    Escrever(raiz.filePath(QStringLiteral("arquivo")), "x", soDono);
    EXPECT_FALSE(CriarPastaPrivada(raiz.filePath(QStringLiteral("arquivo/corvalen")), &erro));
    // The error names the blocking file "arquivo", not the requested path under it, in this exact
    // Portuguese text.
    EXPECT_EQ(erro, raiz.filePath(QStringLiteral("arquivo")) + QStringLiteral(" existe e não é uma pasta"));
}

} // namespace
