// The look on every desktop: a dark system palette leaves the login page's controls as on a
// light one, the pictures the program draws follow the screen's density, and every caption fits
// its control (this program runs again under QT_SCALE_FACTOR=2, and with the desktop's text at
// CORVALEN_TESTE_TEXTO_PT points).
#include "JanelaDeTeste.h"

#include "ui/frame/PilhaDePaginas.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

QPalette PaletaEscura() {
    QPalette p;
    for (QPalette::ColorRole papel : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        p.setColor(papel, QColor(0x20, 0x20, 0x24));
    for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(papel, QColor(0xEE, 0xEE, 0xEE));
    return p;
}

// Whether the ink of one line of `texto` falls inside a control `altura` high and `largura` wide,
// the line laid out as a label or a button lays it: its box (the font's height) at the top, or
// centred.
bool TintaCabe(const QFontMetrics &fm, const QString &texto, int largura, int altura, bool centrada) {
    const int topoDaLinha = centrada ? (altura - fm.height()) / 2 : 0;
    const QRect tinta = fm.tightBoundingRect(texto).translated(0, topoDaLinha + fm.ascent());
    return fm.horizontalAdvance(texto) <= largura + 1 && tinta.top() >= -1 && tinta.bottom() <= altura + 1;
}

// What of `pagina` is cut: a caption, text or box whose text's ink does not fit it. Of wrapped
// and rich texts, the label's own measure.
QStringList Cortados(QWidget *pagina) {
    QStringList cortados;
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(pagina) || w->width() <= 0) continue;
        const QRect area = w->contentsRect();
        bool cabe = true;
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
            if (l->wordWrap()) cabe = l->heightForWidth(area.width()) <= area.height() + 1;
            else if (Qt::mightBeRichText(l->text())) cabe = l->sizeHint().height() <= area.height() + 1;
            else
                for (const QString &linha : l->text().split(u'\n'))
                    cabe = cabe && TintaCabe(l->fontMetrics(), linha, area.width(), area.height(), l->alignment() & Qt::AlignVCenter);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty()) {
            cabe = TintaCabe(b->fontMetrics(), b->text(), area.width(), area.height(), true);
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            cabe = TintaCabe(w->fontMetrics(), QStringLiteral("ÁgÇj"), INT_MAX / 2, w->height(), true); // a box scrolls sideways
        } else {
            continue;
        }
        if (!cabe)
            cortados << QStringLiteral("%1 (%2x%3)")
                            .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                            .arg(area.width())
                            .arg(area.height());
    }
    return cortados;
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
    void initTestCase() {
        // The desktop's text size, as its theme gives it before the client's look is installed.
        if (const int pontos = qEnvironmentVariableIntValue("CORVALEN_TESTE_TEXTO_PT"); pontos > 0) {
            QFont texto = QApplication::font();
            texto.setPointSize(pontos);
            QApplication::setFont(texto);
        }
    }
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
        const QRect moldura(0, 0, caixa->width() / 2, caixa->height()); // the box's frame, the eye left out
        const QImage semFoco = caixa->grab(moldura).toImage();
        QTest::keyClick(Controle<QWidget>(*Janela(), QStringLiteral("edtCpfCnpj")), Qt::Key_Tab); // the keyboard moves in
        QTRY_VERIFY(Controle<QWidget>(*Janela(), QStringLiteral("edtSenha"))->hasFocus());
        QVERIFY(caixa->grab(moldura).toImage() != semFoco);
        QWidget *olho = Controle<QWidget>(*Janela(), Nome::olhoDaSenha);
        const QImage olhoSemFoco = olho->grab().toImage();
        QTest::keyClick(Controle<QWidget>(*Janela(), QStringLiteral("edtSenha")), Qt::Key_Tab); // and out, to the eye
        QTRY_VERIFY(olho->hasFocus());
        QTRY_COMPARE(caixa->grab(moldura).toImage(), semFoco);
        QVERIFY(olho->grab().toImage() != olhoSemFoco); // a picture shows the keyboard too

        // The profile's phone is shown, not edited: its box is grey.
        QWidget *fone = Controle<QWidget>(Janela()->perfil(), QStringLiteral("edtFoneCaixa"));
        Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(Janela()->perfil(), QStringLiteral("LayPerfil")), 0);
        QTRY_VERIFY(fone->isVisible());
        const QImage cinza = fone->grab().toImage();
        QCOMPARE(QColor(cinza.pixel(6, cinza.height() / 2)), QColor(0xEC, 0xEC, 0xEC));
    }

    // Every caption of every page whole, the login page and the menu too.
    void noCaptionIsCut() {
        AbrirJanela();
        Janela()->sessao().EntrarOnline(Ana());
        QList<QPair<QString, QList<QWidget *>>> telas = PaginasDasTelas();
        telas.prepend({QStringLiteral("janela"), {Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))}});
        QStringList cortados;
        for (const auto &[tela, paginas] : telas)
            for (QWidget *pagina : paginas) {
                Janela()->paginas().ShowLayoutEfeito(pagina, 0);
                QTest::qWait(PilhaDePaginas::deslizamentoMs + 50);
                for (const QString &c : Cortados(pagina)) cortados << tela + u'/' + pagina->objectName() + u'/' + c;
                Janela()->paginas().HideLayoutEfeito(pagina, false);
            }
        QTemporaryDir trabalho;
        QDir::setCurrent(trabalho.path()); // the working folder when the settings name none
        QVERIFY(EntrarNoMenuComoAna(trabalho.path()));
        QTest::qWait(PilhaDePaginas::deslizamentoMs + 50);
        for (const QString &c : Cortados(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))))
            cortados << QStringLiteral("menu/") + c;
        // The layers over the pages: the exit question and a message.
        Janela()->sobreposicoes().MostrarSair();
        QTest::qWait(PilhaDePaginas::deslizamentoMs + 50);
        for (const QString &c : Cortados(Janela()->sobreposicoes().LaySair)) cortados << QStringLiteral("sair/") + c;
        Janela()->sobreposicoes().btNaoClick();
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("Servidor não acessível, por favor tente mais tarde..."));
        QTest::qWait(PilhaDePaginas::deslizamentoMs + 50);
        for (const QString &c : Cortados(Janela()->camadaMensagem().pagina())) cortados << QStringLiteral("mensagem/") + c;
        // A notice with a title wider than the message's block.
        Janela()->camadaMensagem().MostrarAviso(QStringLiteral("Notas guardadas"),
                                                QStringLiteral("2 nota(s) guardada(s) foram enviadas e recebidas."));
        QTest::qWait(PilhaDePaginas::deslizamentoMs + 50);
        for (const QString &c : Cortados(Janela()->camadaMensagem().pagina())) cortados << QStringLiteral("aviso/") + c;
        for (const QString &c : std::as_const(cortados)) qWarning("cut: %s", qPrintable(c));
        QVERIFY2(cortados.isEmpty(), qPrintable(QStringLiteral("%1 cut, first %2").arg(cortados.size()).arg(cortados.value(0))));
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
        const QPixmap olho = Controle<QLabel>(*Janela(), Nome::olhoDaSenha)->pixmap();
        QCOMPARE(olho.devicePixelRatio(), densidade);
        QCOMPARE(olho.deviceIndependentSize(), QSizeF(26, 26));

        // The card and its QR code in the screen's pixels; the code's edges hard, every pixel
        // black or white (a code drawn small and blown up would be grey at its edges once
        // smoothed, or uneven).
        Janela()->sessao().EntrarOnline(Ana());
        TelaCarteirinha &c = Janela()->carteirinha();
        c.RecCarteirinhaClick();
        QCOMPARE(c.cartao.devicePixelRatio(), densidade);
        QCOMPARE(c.cartao.size(), QSize(241, 437) * densidade);
        QCOMPARE(Controle<QLabel>(c, QStringLiteral("ImgCarteirinha"))->pixmap().devicePixelRatio(), densidade);
        // The code lies at (25, 136) on the face, 96 wide: on the card turned a quarter, at (136, 315).
        const QRect codigo(QPoint(137, 316) * densidade, QPoint(231, 410) * densidade);
        int cinzas = 0, pretos = 0;
        for (int y = codigo.top(); y <= codigo.bottom(); ++y)
            for (int x = codigo.left(); x <= codigo.right(); ++x) {
                const QRgb p = c.cartao.pixel(x, y) & 0xFFFFFF;
                if (p == 0) ++pretos;
                else if (p != 0xFFFFFF) ++cinzas;
            }
        QVERIFY(pretos > codigo.width() * codigo.height() / 5);
        QCOMPARE(cinzas, 0);
    }
};

QTEST_MAIN(Aparencia)
#include "tst_Aparencia.moc"
