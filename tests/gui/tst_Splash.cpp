// Start-up: the splash's growing picture, the hand-over to the main window after 2000 ms.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "ui/start/Inicio.h"
#include "ui/start/Splash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class Splash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        ConfigurarSemServidor();
        InstalarAparencia();
        new TFrmSplash;
    }
    void cleanup() {
        delete TFrmSplash::atual();
        FecharJanela();
    }

    void theSplashIsASplashWindowAndEveryWindowShowsTheLogo() {
        QVERIFY(TFrmSplash::atual()->windowFlags().testFlag(Qt::SplashScreen)); // no taskbar entry
        QVERIFY(!QApplication::windowIcon().isNull());
        AbrirJanela();
        QCOMPARE(Janela()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void growsAndHandsOverAfterTwoSeconds() {
        QPointer<TFrmSplash> splash = TFrmSplash::atual();
        QElapsedTimer relogio;
        relogio.start();
        splash->show();
        QCOMPARE(splash->imgSplash->width(), 20);
        QVERIFY(splash->indicador->ativo());
        QCOMPARE(splash->relogio->interval(), 2000);
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(splash->size(), QSize(393, 600));
        // Late on a busy machine perhaps, never early: grown after 1 s, handed over after 2 s.
        QTRY_COMPARE_WITH_TIMEOUT(splash->imgSplash->width(), 280, 3000);
        QVERIFY(relogio.elapsed() >= 950);
        QTRY_VERIFY_WITH_TIMEOUT(Janela() != nullptr, 5000);
        QVERIFY2(relogio.elapsed() >= 1990, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(Janela()->isVisible());
        QTRY_VERIFY(splash.isNull()); // closed and freed
        QCOMPARE(TFrmSplash::atual(), nullptr);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        QCOMPARE(Janela()->size(), QSize(440, 640));
    }

    void anExistingMainWindowIsReused() {
        new JanelaPrincipal;
        JanelaPrincipal *antes = Janela();
        TFrmSplash::atual()->show();
        TFrmSplash::atual()->relogio->setInterval(10);
        TFrmSplash::atual()->relogio->start();
        QTRY_VERIFY(TFrmSplash::atual() == nullptr);
        QCOMPARE(Janela(), antes);
        QVERIFY(Janela()->isVisible());
    }

    void closingTheSplashNeverEndsTheProgram() {
        TFrmSplash::atual()->show();
        QVERIFY(QTest::qWaitForWindowExposed(TFrmSplash::atual()));
        TFrmSplash::atual()->close();
        QTRY_VERIFY(TFrmSplash::atual() == nullptr);
        QVERIFY(Janela() && Janela()->isVisible()); // handed over at once
    }

    void windowsXpNoticeOnlyOnWindowsXp() {
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows XP"); });
        TFrmSplash::atual()->show();
        TFrmSplash::atual()->relogio->setInterval(10);
        TFrmSplash::atual()->relogio->start();
        QTRY_VERIFY(Janela() && Mostrada(Janela()->camadaMensagem().pagina()));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(Janela()->camadaMensagem().lbText->text().contains(
            QStringLiteral("\nSistema Operacional não compativel.\nAlgumas funções podem não funcionar corretamente.")));
    }

    // The entry's own start: a settings file with a fault never opens a window and says where
    // the fault is; a good one makes the working folder (closed to others), enters it and shows
    // the splash, which hands over as usual.
    void theStartRoutineStartsAsTheProgramDoes() {
        delete TFrmSplash::atual();
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("corvalen.ini"));
        const QString trabalho = dir.filePath(QStringLiteral("dados/corvalen"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[ftp]\nhost = 127.0.0.1 ; local\nport = vinte\n");
        f.close();
        QString problema;
        QVERIFY(!IniciarCliente(config, problema));
        QVERIFY2(problema.contains(QStringLiteral("ftp/port")) && problema.contains(QStringLiteral("não é um número")),
                 qPrintable(problema));
        QVERIFY(!TFrmSplash::atual());

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[ftp]\nhost = 127.0.0.1\nport = 1\n[client]\nworkdir = %1   ; made here\n").arg(trabalho).toUtf8());
        f.close();
        QVERIFY2(IniciarCliente(config, problema), qPrintable(problema));
        QCOMPARE(QDir::currentPath(), trabalho);
        QCOMPARE(QFileInfo(trabalho).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                 QFileDevice::Permissions());
        QVERIFY(TFrmSplash::atual() && TFrmSplash::atual()->isVisible());
        TFrmSplash::atual()->relogio->setInterval(10);
        TFrmSplash::atual()->relogio->start();
        QTRY_VERIFY(Janela() && Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        EncerrarCliente();
        QCOMPARE(Janela(), nullptr);
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }

    void noNoticeElsewhere() {
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows 10"); });
        TFrmSplash::atual()->show();
        TFrmSplash::atual()->relogio->setInterval(10);
        TFrmSplash::atual()->relogio->start();
        QTRY_VERIFY(Janela() && Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        QTest::qWait(300);
        QVERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
    }
};

QTEST_MAIN(Splash)
#include "tst_Splash.moc"
