// The information, promotion and privacy pages read from the working folder.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "tests/support/NetEnvironment.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

// Tests of the text pages. One object serves all slots, so dir is shared and antes restores the
// current folder each test found.
class Textos : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Holds the current folder from before init changed it; cleanup puts it back.
    QString antes;

    // Writes the bytes as given, with no conversion, so each file holds exactly the encoding under
    // test.
    void Escrever(const char *nome, const QByteArray &bytes) { WriteAll(dir.filePath(QString::fromLatin1(nome)), bytes); }

private Q_SLOTS:
    void init() {
        antes = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The folder is shared by all slots. Without this, files left by eachRowItsFileAndTitle
        // would fill the page that missingFileOpensAnEmptyPage expects to be empty.
        for (const char *n : {"infoamigo.txt", "infoprom.txt", "infopriv.txt"}) QFile::remove(dir.filePath(QString::fromLatin1(n)));
        ConfigurarSemServidor();
        AbrirJanela();
        // Logging in needs the folder, so it is passed explicitly.
        QVERIFY(EntrarNoMenuComoAna(dir.path()));
    }
    void cleanup() {
        // The window closes before the folder changes back.
        FecharJanela();
        QDir::setCurrent(antes);
    }

    void eachRowItsFileAndTitle() {
        // Writes three files in three byte forms; each page must show the text listed for it in
        // casos.
        Escrever("infoamigo.txt", "Informa\xe7\xf5"
                                  "es em Windows-1252 \x80");
        Escrever("infoprom.txt", "\xef\xbb\xbfPromo\xc3\xa7\xc3\xb5"
                                 "es em UTF-8");
        // Built with explicit lengths because the bytes include zeros, where the plain
        // char-pointer constructor would stop.
        Escrever("infopriv.txt", QByteArray("\xff\xfe", 2) + QByteArray("P\0r\0i\0v\0", 8));
        struct {
            const char *linha, *titulo, *texto;
        } casos[] = {{"btInfor", "Informações", "Informações em Windows-1252 €"},
                     {"btPromocoes", "Promoções", "Promoções em UTF-8"},
                     {"btPrivacidade", "Política de Privacidade", "Priv"}};
        for (const auto &c : casos) {
            // c.linha[2] is the letter after "bt". It gives true for btPromocoes and btPrivacidade
            // and false for btInfor, so the rows are opened both ways.
            AbrirNoMenu(QString::fromLatin1(c.linha), c.linha[2] == 'P'); // by the mouse and by the keyboard
            QVERIFY(Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
            QCOMPARE(Controle<QLabel>(Janela()->texto(), QStringLiteral("lbTextoTitulo"))->text(), QString::fromUtf8(c.titulo));
            QCOMPARE(Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto"))->toPlainText(), QString::fromUtf8(c.texto));
            QTRY_COMPARE(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))->pos(),
                         QPoint(0, 50)); // below the menu's title bar
            // Back closes the page before the next row opens.
            QTest::mouseClick(Controle<QToolButton>(Janela()->texto(), Nome::voltarDoTexto), Qt::LeftButton);
            QTRY_VERIFY(!Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        }
    }

    void missingFileOpensAnEmptyPageAndTypingIsNotKept() {
        AbrirNoMenu(QStringLiteral("btPromocoes"));
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        QVERIFY(Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto"))->toPlainText().isEmpty());
        // Types into the page, which must not keep the text.
        QTest::keyClicks(Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto")), QStringLiteral("rabisco"));
        QTest::mouseClick(Controle<QToolButton>(Janela()->texto(), Nome::voltarDoTexto), Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        AbrirNoMenu(QStringLiteral("btPromocoes"));
        // Reopening reads the absent file again, so the page is still empty rather than showing
        // "rabisco".
        QVERIFY(Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto"))->toPlainText().isEmpty());
        // A missing file brings up no error message.
        QVERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
    }

    void unreadableFileIsAMessageAndNoPage() {
        QDir(dir.path()).mkdir(QStringLiteral("infopriv.txt")); // exists, but cannot be read as a file
        AbrirNoMenu(QStringLiteral("btPrivacidade"));
        // A failed read shows the message instead of the page.
        QVERIFY(!Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        QVERIFY(Mostrada(Janela()->camadaMensagem().pagina()));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(!Janela()->camadaMensagem().lbText->text().isEmpty());
        // QFile::remove in init does not remove folders, so this one is removed here for the slots
        // that follow.
        QDir(dir.path()).rmdir(QStringLiteral("infopriv.txt"));
    }
};

QTEST_MAIN(Textos)
#include "tst_Textos.moc"
