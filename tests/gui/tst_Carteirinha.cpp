// The membership card: the QR code read back by a real reader, the module grid and scale for
// each placement, the positive mark, the face turned a quarter turn, and the card saved as PNG.
#define ZX_USE_UTF8
#include "JanelaDeTeste.h"

#include "ui/look/DialogoArquivo.h"
#include "ui/look/QRCode.h"
#include "ui/membership/TelaCarteirinha.h"

#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

namespace {

QString Ler(const QImage &figura) {
    const QImage cinza = figura.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView imagem(cinza.constBits(), cinza.width(), cinza.height(), ZXing::ImageFormat::Lum, int(cinza.bytesPerLine()));
    ZXing::DecodeHints dicas;
    dicas.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result r = ZXing::ReadBarcode(imagem, dicas);
    return r.isValid() ? QString::fromStdString(r.text()) : QString();
}

} // namespace

class Carteirinha : public QObject {
    Q_OBJECT
    QTemporaryDir trabalho;

private Q_SLOTS:
    void init() {
        QDir::setCurrent(trabalho.path());
        ConfigurarSemServidor();
        AbrirJanela();
    }
    void cleanup() { FecharJanela(); }

    // A blank and the 11 or 14 digits, read back by a real reader from the card's 98 × 96 image.
    void theQrCodeReadsBack_data() {
        QTest::addColumn<QString>("documento");
        QTest::newRow("CPF") << "52998224725";
        QTest::newRow("CNPJ") << "11222333000181";
        QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35";
    }
    void theQrCodeReadsBack() {
        QFETCH(QString, documento);
        ImagemQR img{QSize(98, 96), Encaixe::Ajustar, {}};
        QVERIFY(GerarQRCode(documento, img));
        QCOMPARE(img.figura.size(), QSize(150, 150)); // 25 modules of 6 pixels: version 1 and its quiet zone
        QCOMPARE(Ler(img.figura), u' ' + documento);
        // The quiet zone is white; the first dark module is the finder's corner, 2 modules in.
        QCOMPARE(QColor(img.figura.pixel(11, 11)), QColor(Qt::white));
        QCOMPARE(QColor(img.figura.pixel(12, 12)), QColor(Qt::black));
        QCOMPARE(QColor(img.figura.pixel(17, 17)), QColor(Qt::black));
    }

    void placements_data() {
        QTest::addColumn<int>("encaixe");
        QTest::addColumn<QSize>("controle");
        QTest::addColumn<bool>("desenha");
        QTest::addColumn<QSize>("figura");
        QTest::addColumn<bool>("modulos");
        QTest::newRow("natural size") << int(Encaixe::Natural) << QSize(98, 96) << true << QSize(75, 75) << true;
        QTest::newRow("centre") << int(Encaixe::Centro) << QSize(50, 60) << true << QSize(50, 50) << true;
        QTest::newRow("smaller than the symbol") << int(Encaixe::Natural) << QSize(20, 20) << true << QSize(20, 20) << false;
        QTest::newRow("fit, smaller than the symbol") << int(Encaixe::Ajustar) << QSize(24, 30) << true << QSize(24, 30) << false;
        QTest::newRow("stretch refused") << int(Encaixe::Esticar) << QSize(98, 96) << false << QSize() << false;
    }
    void placements() {
        QFETCH(int, encaixe);
        QFETCH(QSize, controle);
        QFETCH(bool, desenha);
        QFETCH(QSize, figura);
        QFETCH(bool, modulos);
        ImagemQR img{controle, Encaixe(encaixe), {}};
        QString erro;
        QCOMPARE(GerarQRCode(QStringLiteral("52998224725"), img, &erro), desenha);
        if (!desenha) {
            QCOMPARE(erro, QStringLiteral("Not a good idea to stretch the QR Code"));
            QVERIFY(img.figura.isNull());
            return;
        }
        QCOMPARE(img.figura.size(), figura);
        bool escuro = false;
        for (int y = 0; y < img.figura.height() && !escuro; ++y)
            for (int x = 0; x < img.figura.width() && !escuro; ++x) escuro = QColor(img.figura.pixel(x, y)) == QColor(Qt::black);
        QCOMPARE(escuro, modulos);
        if (modulos) QCOMPARE(Ler(img.figura), QStringLiteral(" 52998224725"));
    }

    void thePositiveMark_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dias"); // the consultation's day relative to today
        QTest::addColumn<bool>("visivel");
        QTest::newRow("in good standing, today") << "0" << 0 << true;
        QTest::newRow("in good standing, yesterday") << "0" << -1 << false;
        QTest::newRow("overdue, today") << "1" << 0 << false;
    }
    void thePositiveMark() {
        QFETCH(QString, status);
        QFETCH(int, dias);
        QFETCH(bool, visivel);
        const QDate hoje = QDate::currentDate();
        QCOMPARE(TelaCarteirinha::MarcaPositiva(status,
                                                hoje.addDays(dias).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 09:30"), hoje),
                 visivel);
        QCOMPARE(TelaCarteirinha::MarcaPositiva(QStringLiteral("0"), QStringLiteral("não é data"), hoje), true);
    }

    // The card page shows the face turned a quarter turn: its left edge at the bottom. "Perfil"
    // opens it while the profile page is not built.
    void theCardIsTheFaceTurnedAndCanBeSaved() {
        // Ana in the limited mode, her situation as the back office told it this morning.
        QVERIFY(GravarResumo(QStringLiteral("52998224725"), QStringLiteral("1001"), QStringLiteral("Ana"), QStringLiteral("0"),
                             QDateTime(QDate::currentDate(), QTime(9, 30))));
        QVERIFY(EntrarNoMenu(Ana(), false));
        TelaCarteirinha &c = Janela()->carteirinha();
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QVERIFY(Mostrada(Controle<QWidget>(c, QStringLiteral("LayCarteirinha"))));
        QCOMPARE(Controle<QWidget>(c, QStringLiteral("LayCarteirinha"))->y(), 50);
        QCOMPARE(Controle<QLabel>(c, QStringLiteral("lbFirstName"))->text(), QStringLiteral("Ana"));
        QCOMPARE(Controle<QLabel>(c, QStringLiteral("lbIdent"))->text(), QStringLiteral("00000001001"));
        QVERIFY(!Controle<QLabel>(c, QStringLiteral("imgPositivo"))->isHidden());
        QCOMPARE(c.cartao.size(), QSize(241, 437));
        auto *arte = Controle<QWidget>(c, QStringLiteral("RecCarteirinha"))->findChild<QWidget *>(QStringLiteral("Image3"));
        QVERIFY(arte);
        QCOMPARE(arte->geometry(), Controle<QWidget>(c, QStringLiteral("RecCarteirinha"))->rect()); // the artwork is the whole face
        QImage face(Controle<QWidget>(c, QStringLiteral("RecCarteirinha"))->size(), QImage::Format_ARGB32_Premultiplied);
        face.fill(Qt::transparent);
        Controle<QWidget>(c, QStringLiteral("RecCarteirinha"))->render(&face);
        for (const QPoint p : {QPoint(3, 120), QPoint(200, 40), QPoint(60, 180), QPoint(430, 230)})
            QCOMPARE(c.cartao.pixel(p.y(), 436 - p.x()), face.pixel(p));
        QCOMPARE(QColor(c.cartao.pixel(120, 436 - 4)), Cores::Navy); // the face's navy left edge, now at the bottom
        QCOMPARE(Ler(c.cartao.transformed(QTransform().rotate(90))), QStringLiteral(" 52998224725"));

        const QString destino = trabalho.filePath(QStringLiteral("cartao.png"));
        DefinirProximoArquivo(destino);
        QTest::mouseClick(Controle<QPushButton>(c, QStringLiteral("btSalvarCarteirinha")), Qt::LeftButton);
        const QImage salvo(destino);
        QCOMPARE(salvo.size(), QSize(241, 437));
    }

    // A company with an alphanumeric CNPJ: the card's code holds the document in capitals.
    void theCardOfAnAlphanumericCnpj() {
        QVERIFY(GravarResumo(QStringLiteral("12ABC34501DE35"), QStringLiteral("1002"), QStringLiteral("Oficina"), QStringLiteral("0"),
                             QDateTime(QDate::currentDate(), QTime(9, 30))));
        TAmigo oficina = Ana();
        oficina.DefinirDocumento(QStringLiteral("12ABC34501DE35"));
        QVERIFY(EntrarNoMenu(oficina, false));
        TelaCarteirinha &c = Janela()->carteirinha();
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QVERIFY(Mostrada(Controle<QWidget>(c, QStringLiteral("LayCarteirinha"))));
        QCOMPARE(Ler(c.cartao.transformed(QTransform().rotate(90))), QStringLiteral(" 12ABC34501DE35"));
    }
};

QTEST_MAIN(Carteirinha)
#include "tst_Carteirinha.moc"
