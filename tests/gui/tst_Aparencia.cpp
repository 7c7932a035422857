// The look on every desktop: a dark system palette leaves the login page's controls as on a
// light one, and the pictures the program draws follow the screen's density (this program runs
// again under QT_SCALE_FACTOR=2).
#include "JanelaDeTeste.h"

#include "ui/services/TelaPerfil.h"

#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSvgRenderer>

namespace {

QPalette PaletaEscura() {
    QPalette p;
    for (QPalette::ColorRole papel : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        p.setColor(papel, QColor(0x20, 0x20, 0x24));
    for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(papel, QColor(0xEE, 0xEE, 0xEE));
    return p;
}

} // namespace

class Aparencia : public QObject {
    Q_OBJECT

    // The login page's document choice and password box, as drawn.
    QList<QImage> PartesDoLogin() {
        QList<QImage> partes;
        for (const char *nome : {"rbCpf", "rbCnpj", "Image16", "btEntrar", "recCadTorcedor"})
            partes << Controle<QWidget>(*Janela(), QString::fromLatin1(nome))->grab().toImage();
        return partes;
    }

private Q_SLOTS:
    void init() { ConfigurarSemServidor(); }
    void cleanup() { FecharJanela(); }

    void aDarkDesktopLeavesTheLoginPageAsOnALightOne() {
        AbrirJanela();
        const QList<QImage> clara = PartesDoLogin();
        FecharJanela();
        QApplication::setPalette(PaletaEscura()); // what a dark desktop's theme gives
        AbrirJanela();
        const QList<QImage> escura = PartesDoLogin();
        QCOMPARE(escura.size(), clara.size());
        for (int i = 0; i < clara.size(); ++i) QVERIFY2(escura.at(i) == clara.at(i), qPrintable(QStringLiteral("part %1 differs").arg(i)));
        // The radio indicators are light: a dark one would vanish on the page.
        const QImage cpf = escura.front();
        QVERIFY(QColor(cpf.pixel(cpf.width() / 2, cpf.height() / 2)).lightness() > 100 ||
                QColor(cpf.pixel(8, cpf.height() / 2)).lightness() > 100);
    }

    void theBoxWithTheKeyboardIsFramedAndOneThatCannotBeEditedLooksIt() {
        AbrirJanela();
        QWidget *caixa = Controle<QWidget>(*Janela(), QStringLiteral("edtSenhaCaixa"));
        const QImage semFoco = caixa->grab().toImage();
        QTest::keyClick(Controle<QWidget>(*Janela(), QStringLiteral("edtCpfCnpj")), Qt::Key_Tab); // the keyboard moves in
        QTRY_VERIFY(Controle<QWidget>(*Janela(), QStringLiteral("edtSenha"))->hasFocus());
        QVERIFY(caixa->grab().toImage() != semFoco);
        QTest::keyClick(Controle<QWidget>(*Janela(), QStringLiteral("edtSenha")), Qt::Key_Tab); // and out
        QTRY_COMPARE(caixa->grab().toImage(), semFoco);

        // The profile's phone is shown, not edited: its box is grey.
        QWidget *fone = Controle<QWidget>(Janela()->perfil(), QStringLiteral("edtFoneCaixa"));
        Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(Janela()->perfil(), QStringLiteral("LayPerfil")), 0);
        QTRY_VERIFY(fone->isVisible());
        const QImage cinza = fone->grab().toImage();
        QCOMPARE(QColor(cinza.pixel(6, cinza.height() / 2)), QColor(0xEC, 0xEC, 0xEC));
    }

    void picturesFollowTheScreensDensity() {
        AbrirJanela();
        const qreal densidade = qApp->devicePixelRatio();
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) QCOMPARE(densidade, 2.0);
        const QPixmap logo = Figura(QStringLiteral("logo"), QSize(60, 60));
        QCOMPARE(logo.devicePixelRatio(), densidade);
        QCOMPARE(logo.size(), QSize(60, 60) * densidade);
        // The whole picture, not a corner of it blown up: brought back to 60 px it is the picture
        // drawn at 60 px, but for the softening of the scaling.
        QImage uma(60, 60, QImage::Format_ARGB32_Premultiplied);
        uma.fill(Qt::transparent);
        QPainter pintor(&uma);
        QSvgRenderer(QStringLiteral(":/logo.svg")).render(&pintor);
        pintor.end();
        const QImage reduzida = logo.toImage()
                                    .scaled(60, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        qint64 diferenca = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const QColor a = uma.pixelColor(x, y), b = reduzida.pixelColor(x, y);
                diferenca +=
                    qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) + qAbs(a.alpha() - b.alpha());
            }
        QVERIFY2(diferenca / (60 * 60) < 24, qPrintable(QString::number(diferenca / (60 * 60))));
        const QPixmap olho = Controle<QLabel>(*Janela(), QStringLiteral("Image16"))->pixmap();
        QCOMPARE(olho.devicePixelRatio(), densidade);
        QCOMPARE(olho.deviceIndependentSize(), QSizeF(26, 26));
    }
};

QTEST_MAIN(Aparencia)
#include "tst_Aparencia.moc"
