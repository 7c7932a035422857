// Start-up: the splash's growing picture, the hand-over to the main window after 2000 ms; a
// client started without its settings says where it looked and takes the programme's file.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "core/Settings.h"
#include "tests/support/NetEnvironment.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/shell/AvisoConfiguracao.h"
#include "ui/start/Inicio.h"
#include "ui/start/JanelaAbertura.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

// Qt Test suite for start-up. Before each test, init sets up no server and the look, then creates
// a fresh splash window reached through JanelaAbertura::atual(). After each test, cleanup deletes
// any splash left and closes the main window. Most tests cut the splash timer to 10 ms to force
// the hand-over, then wait for the main window's login page. The settings tests write temporary
// ini files or point the XDG variables into a temporary folder, start through IniciarCliente, and
// finish with EncerrarCliente and a return to the temp path, because a good start changes the
// working folder.
class Splash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        ConfigurarSemServidor();
        InstalarAparencia();
        new JanelaAbertura;
    }
    void cleanup() {
        // Deleting a null pointer does nothing, so this is harmless when the splash has already
        // handed over and freed itself.
        delete JanelaAbertura::atual();
        FecharJanela();
    }

    // The program's own start, handed over at once to the login page.
    static void Iniciar(const QString &config) {
        QString problema;
        // On failure QVERIFY2 returns only from this helper, so the caller goes on; the failure is
        // still recorded against the test.
        QVERIFY2(IniciarCliente(config, problema), qPrintable(problema));
        // The timer normally runs 2000 ms (checked below); 10 ms makes the hand-over almost
        // immediate.
        JanelaAbertura::atual()->relogio->setInterval(10);
        JanelaAbertura::atual()->relogio->start();
        QTRY_VERIFY(Janela() && Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
    }
    static QWidget *PaginaConfiguracao() { return Controle<QWidget>(Janela()->avisoConfiguracao(), QStringLiteral("LayConfiguracao")); }

    void theSplashIsASplashWindowAndEveryWindowShowsTheLogo() {
        QVERIFY(JanelaAbertura::atual()->windowFlags().testFlag(Qt::SplashScreen)); // no taskbar entry
        QVERIFY(!QApplication::windowIcon().isNull());
        AbrirJanela();
        // Equal cache keys mean the window carries the very icon the application set, not merely
        // some icon.
        QCOMPARE(Janela()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void growsAndHandsOverAfterTwoSeconds() {
        QPointer<JanelaAbertura> splash = JanelaAbertura::atual();
        QElapsedTimer relogio;
        relogio.start();
        splash->show();
        // The picture starts 20 wide and grows to 280 within the first second.
        QCOMPARE(splash->imgSplash->width(), 20);
        QVERIFY(splash->indicador->ativo());
        QCOMPARE(splash->relogio->interval(), 2000);
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(splash->size(), QSize(393, 600));
        // Late on a busy machine perhaps, never early: grown after 1 s, handed over after 2 s.
        QTRY_COMPARE_WITH_TIMEOUT(splash->imgSplash->width(), 280, 3000);
        // 950 rather than 1000 leaves 50 ms for timer coarseness while still failing a picture
        // that finishes early.
        QVERIFY(relogio.elapsed() >= 950);
        QTRY_VERIFY_WITH_TIMEOUT(Janela() != nullptr, 5000);
        // Likewise 1990 allows 10 ms of slack on the 2000 ms interval; the elapsed time is printed
        // if it fails.
        QVERIFY2(relogio.elapsed() >= 1990, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(Janela()->isVisible());
        // A QPointer turns null once its widget is deleted, which proves the splash was freed and
        // not just hidden.
        QTRY_VERIFY(splash.isNull()); // closed and freed
        QCOMPARE(JanelaAbertura::atual(), nullptr);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        QCOMPARE(Janela()->size(), QSize(440, 640));
    }

    void anExistingMainWindowIsReused() {
        // A main window built before the hand-over must be taken by the splash; comparing pointers
        // below shows no second one was made.
        new JanelaPrincipal;
        JanelaPrincipal *antes = Janela();
        JanelaAbertura::atual()->show();
        JanelaAbertura::atual()->relogio->setInterval(10);
        JanelaAbertura::atual()->relogio->start();
        QTRY_VERIFY(JanelaAbertura::atual() == nullptr);
        QCOMPARE(Janela(), antes);
        QVERIFY(Janela()->isVisible());
    }

    void closingTheSplashNeverEndsTheProgram() {
        JanelaAbertura::atual()->show();
        QVERIFY(QTest::qWaitForWindowExposed(JanelaAbertura::atual()));
        // Closing the splash does not wait for the timer: the hand-over happens at once.
        JanelaAbertura::atual()->close();
        QTRY_VERIFY(JanelaAbertura::atual() == nullptr);
        QVERIFY(Janela() && Janela()->isVisible()); // handed over at once
    }

    void windowsXpNoticeOnlyOnWindowsXp() {
        // The stub makes the system report itself as XP, so the hand-over raises the notice as a
        // failure titled "Ops!".
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows XP"); });
        JanelaAbertura::atual()->show();
        JanelaAbertura::atual()->relogio->setInterval(10);
        JanelaAbertura::atual()->relogio->start();
        QTRY_VERIFY(Janela() && Mostrada(Janela()->camadaMensagem().pagina()));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(Janela()->camadaMensagem().lbText->text().contains(
            QStringLiteral("\nSistema Operacional não compativel.\nAlgumas funções podem não funcionar corretamente.")));
    }

    // The entry's own start: a settings file with a fault never opens a window and says where
    // the fault is; a good one makes the working folder (closed to others), enters it and shows
    // the splash, which hands over as usual.
    void theStartRoutineStartsAsTheProgramDoes() {
        // This test starts its own splash through IniciarCliente, so the one made by init is
        // removed first; cleanup then deletes the one this start creates.
        delete JanelaAbertura::atual();
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("corvalen.ini"));
        const QString trabalho = dir.filePath(QStringLiteral("dados/corvalen"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // "vinte" is not a number, so the start must refuse the file, name the key ftp/port, and
        // create no splash.
        f.write("[ftp]\nhost = 127.0.0.1 ; local\nport = vinte\n");
        f.close();
        QString problema;
        QVERIFY(!IniciarCliente(config, problema));
        QVERIFY2(problema.contains(QStringLiteral("ftp/port")) && problema.contains(QStringLiteral("não é um número")),
                 qPrintable(problema));
        QVERIFY(!JanelaAbertura::atual());

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The workdir value carries trailing spaces and a ";" comment; the exact path comparison
        // below shows both are stripped and the missing dados/corvalen folders are created.
        f.write(QStringLiteral("[ftp]\nhost = 127.0.0.1\nport = 1\n[client]\nworkdir = %1   ; made here\n").arg(trabalho).toUtf8());
        f.close();
        QVERIFY2(IniciarCliente(config, problema), qPrintable(problema));
        QCOMPARE(QDir::currentPath(), trabalho);
        // After masking the group and other read and execute bits, nothing may remain: the folder
        // stays closed to others.
        QCOMPARE(QFileInfo(trabalho).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                 QFileDevice::Permissions());
        QVERIFY(JanelaAbertura::atual() && JanelaAbertura::atual()->isVisible());
        // Qt's own texts in Portuguese.
        QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(botoes.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fechar"));
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        JanelaAbertura::atual()->relogio->setInterval(10);
        JanelaAbertura::atual()->relogio->start();
        QTRY_VERIFY(Janela() && Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        // The file named has no server password: the member is told so, and to complete it.
        QVERIFY(Mostrada(PaginaConfiguracao()));
        const QString texto = Controle<QLabel>(Janela()->avisoConfiguracao(), QStringLiteral("lbConfiguracao"))->text();
        QVERIFY2(texto.contains(config) && texto.contains(QStringLiteral("ftp/password")), qPrintable(texto));
        // The button for picking a file stays hidden when a settings file was named; the test
        // without any file expects it shown and focused.
        QVERIFY(!Controle<QWidget>(Janela()->avisoConfiguracao(), QStringLiteral("btAbrirConfiguracao"))->isVisible());
        EncerrarCliente();
        QCOMPARE(Janela(), nullptr);
        // Leaving the folder the QTemporaryDir is about to remove keeps later tests from running
        // inside a deleted directory.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }

    void aClientWithoutSettingsSaysWhereItLookedAndTakesTheProgrammesFile() {
        delete JanelaAbertura::atual();
        QTemporaryDir casa;
        // The XDG variables move the default settings path into the temporary folder, and
        // unsetting CORVALEN_CONFIG leaves no override, so Iniciar({}) finds no file.
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", casa.filePath(QStringLiteral("sistema")).toUtf8());
        qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("dados")).toUtf8());
        qunsetenv("CORVALEN_CONFIG");
        Iniciar({});
        QTRY_VERIFY(Mostrada(PaginaConfiguracao()));
        const QString texto = Controle<QLabel>(Janela()->avisoConfiguracao(), QStringLiteral("lbConfiguracao"))->text();
        QVERIFY2(texto.contains(DefaultSettingsPath()) && texto.contains(QStringLiteral("CORVALEN_CONFIG")), qPrintable(texto));
        auto *abrir = Controle<QPushButton>(Janela()->avisoConfiguracao(), QStringLiteral("btAbrirConfiguracao"));
        QTRY_COMPARE(QApplication::focusWidget(), abrir); // given once the page has slid in

        // A file with a fault is refused with its place, and nothing is copied.
        const QString ruim = casa.filePath(QStringLiteral("ruim.ini"));
        WriteAll(ruim, "[ftp]\nhost = ftp.example\nport = vinte\n");
        // The next file dialog will return this path instead of asking the user.
        DefinirProximoArquivo(ruim);
        QTest::mouseClick(abrir, Qt::LeftButton);
        QTRY_VERIFY2(TextoDaMensagem().contains(ruim + QStringLiteral(":3: ftp/port")), qPrintable(TextoDaMensagem()));
        // A refused file must not be copied to the default place.
        QVERIFY(!QFileInfo::exists(DefaultSettingsPath()));
        Janela()->camadaMensagem().lbBackClick();

        // The programme's file, from the keyboard: copied for this member only, then the client
        // starts again with it.
        int reinicios = 0;
        // Replacing reiniciar with a counter records the restart without actually restarting the
        // client.
        Janela()->avisoConfiguracao().reiniciar = [&reinicios] { ++reinicios; };
        const QString fornecido = casa.filePath(QStringLiteral("fornecido.ini"));
        const QByteArray conteudo("[ftp]\nhost = ftp.example\npassword = do-programa\n");
        WriteAll(fornecido, conteudo);
        // The source is readable by group and others, so the checks below prove the copy does not
        // keep those bits.
        QFile::setPermissions(fornecido, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        DefinirProximoArquivo(fornecido);
        QTRY_COMPARE(QApplication::focusWidget(), abrir);
        // Return on the focused button works like a click.
        QTest::keyClick(abrir, Qt::Key_Return);
        QTRY_COMPARE(reinicios, 1);
        QCOMPARE(ReadAll(DefaultSettingsPath()), conteudo);
        // The 0x0777 mask keeps the user, group and other flags and drops the owner ones; only
        // user read and write may be left.
        QCOMPARE(QFileInfo(DefaultSettingsPath()).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
        QTRY_VERIFY(!Mostrada(PaginaConfiguracao()));

        EncerrarCliente();
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        for (const char *nome : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"}) qunsetenv(nome);
    }

    void withoutSettingsTheLoginPageStillServes() {
        delete JanelaAbertura::atual();
        QTemporaryDir casa;
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("dados")).toUtf8());
        qunsetenv("CORVALEN_CONFIG");
        Iniciar({});
        QTRY_VERIFY(Mostrada(PaginaConfiguracao()));
        QTRY_VERIFY(PaginaConfiguracao()->isAncestorOf(QApplication::focusWidget()));
        // Escape dismisses the settings page while focus is inside it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(PaginaConfiguracao()));
        // Even without settings, the login field stays enabled.
        QVERIFY(Controle<QWidget>(*Janela(), QStringLiteral("edtCpfCnpj"))->isEnabled());
        EncerrarCliente();
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        for (const char *nome : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) qunsetenv(nome);
    }

    void noNoticeElsewhere() {
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows 10"); });
        JanelaAbertura::atual()->show();
        JanelaAbertura::atual()->relogio->setInterval(10);
        JanelaAbertura::atual()->relogio->start();
        QTRY_VERIFY(Janela() && Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        // The 300 ms wait gives a late notice time to show before checking that none appeared.
        QTest::qWait(300);
        QVERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
    }
};

QTEST_MAIN(Splash)
#include "tst_Splash.moc"
