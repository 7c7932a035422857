// The membership card.
#include "TelaCarteirinha.h"

#include "core/Amigo.h"
#include "core/Arquivos.h"
#include "core/ResumoDoAmigo.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/look/Aparencia.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/Pecas.h"
#include "ui/look/QRCode.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"
#include "util/Documentos.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The card's artwork: white with a navy border, a navy band with the programme's name.
class FaceDoCartao : public QWidget {
protected:
    // The coordinates are fixed, so only the border and the left stripe follow the widget's size.
    // The band, logo and name are drawn for the card's 437-wide layout.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Cores::Navy, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
        // The stripe runs the full height inside the 2-pixel border.
        p.fillRect(QRect(2, 2, 6, height() - 4), Cores::Navy); // the left edge, navy
        // The band spans x 8 to 304, and the name's rectangle from 80 ends at the same x.
        p.fillRect(QRect(8, 12, 296, 70), Cores::Navy);
        p.drawPixmap(14, 17, Figura(QStringLiteral("logo"), QSize(60, 60)));
        p.setPen(Cores::Khaki);
        p.setFont(FonteArredondada(22, true));
        p.drawText(QRect(80, 12, 224, 70), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Velmora Amigo"));
    }
};

// Makes a plain-text field at a fixed place on the card, vertically centred. `alinhamento` adds
// only the horizontal part.
QLabel *Campo(QWidget *pai, const QString &nome, const QRect &area, int pontos, Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setGeometry(area);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    EmNavy(l, pontos);
    return l;
}

QPixmap MarcaDesenhada() {
    const qreal densidade = qApp->devicePixelRatio(); // sharp on a dense screen
    // At a ratio of 2 the pixmap holds 66×30·2 physical pixels but still measures 33×30 logical
    // ones, so the painter below draws in logical units.
    QPixmap marca(QSize(33, 30) * densidade);
    marca.setDevicePixelRatio(densidade);
    marca.fill(Qt::transparent);
    QPainter p(&marca);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 150, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A green check mark drawn with rounded stroke ends.
    p.drawPolyline(QPolygon({QPoint(6, 16), QPoint(13, 23), QPoint(27, 7)}));
    return marca;
}

} // namespace

bool TelaCarteirinha::MarcaPositiva(const QString &status, const QString &dhConsulta, const QDate &hoje) {
    // Only status "0" can show the mark.
    if (status != QStringLiteral("0")) return false;
    // The first ten characters are read as day/month/year. An unreadable stamp still shows the
    // mark, and a readable one only when it is today or later.
    const QDate consulta = QDate::fromString(dhConsulta.left(10), QStringLiteral("dd/MM/yyyy"));
    return !consulta.isValid() || consulta >= hoje;
}

TelaCarteirinha::TelaCarteirinha(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm3Carteirinha"));
    RecCarteirinha = new QWidget;
    RecCarteirinha->setObjectName(QStringLiteral("RecCarteirinha"));
    // The card is never shown itself; RecCarteirinhaClick only renders it into an image.
    RecCarteirinha->setAttribute(Qt::WA_DontShowOnScreen);
    RecCarteirinha->resize(437, 241);
    faceDoCartao = new FaceDoCartao; // the artwork under every field of the face
    faceDoCartao->setParent(RecCarteirinha);
    faceDoCartao->setObjectName(QStringLiteral("Image3"));
    // Created before the fields, the artwork sits below them, because later siblings paint on top.
    faceDoCartao->setGeometry(RecCarteirinha->rect());
    lbFirstName = Campo(RecCarteirinha, QStringLiteral("lbFirstName"), {123, 104, 184, 25}, 28, Qt::AlignHCenter);
    lbFirstName->setFont(FonteArredondada(20, true));
    lbNome = Campo(RecCarteirinha, QStringLiteral("lbNome"), {12, 160, 409, 28}, 20);
    // The full name is filled on each opening but stays hidden; only the first name shows.
    lbNome->hide();
    lbIdent = Campo(RecCarteirinha, QStringLiteral("lbIdent"), {137, 172, 189, 25}, 18);
    lbdhconsulta = Campo(RecCarteirinha, QStringLiteral("lbdhconsulta"), {136, 200, 189, 30}, 13);
    imgPositivo = new QLabel(RecCarteirinha);
    imgPositivo->setObjectName(QStringLiteral("imgPositivo"));
    // The mark's right edge meets that of lbdhconsulta: 136 + 189 − 33 = 292, so it spans 292 to
    // 325.
    imgPositivo->setGeometry(136 + 189 - 33, 200, 33, 30);
    imgPositivo->setPixmap(MarcaDesenhada());
    auto *recFoto = new QWidget(RecCarteirinha);
    recFoto->setObjectName(QStringLiteral("RecFoto"));
    recFoto->setGeometry(311, 10, 114, 136);
    recFoto->setStyleSheet(
        QStringLiteral("#RecFoto { background: white; border: 2px solid %1; border-radius: 5px; }").arg(Css(Cores::Navy)));
    ImgFoto = new QLabel(recFoto);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setGeometry(3, 3, 108, 130);
    ImgFoto->setAlignment(Qt::AlignCenter);
    ImgFoto->setPixmap(Figura(QStringLiteral("logo"), QSize(90, 90))); // until the member's photo comes
    imgResult = new QLabel(RecCarteirinha);
    imgResult->setObjectName(QStringLiteral("imgResult"));
    imgResult->setGeometry(24, 136, 98, 96);
    imgResult->setAlignment(Qt::AlignCenter);

    const PaginaComBarra pagina = NovaPaginaComBarra(QStringLiteral("LayCarteirinha"), QStringLiteral("btBack3"),
                                                     QStringLiteral("lbTituloCarteirinha"), QStringLiteral("Carteirinha"), {}, 0, false);
    LayCarteirinha = pagina.pagina;
    btVoltar = pagina.voltar;
    QVBoxLayout *coluna = pagina.coluna;
    auto *conteudo = new QWidget;
    auto *dentro = new QVBoxLayout(conteudo);
    dentro->setContentsMargins(10, 10, 10, 10);
    ImgCarteirinha = new QLabel;
    ImgCarteirinha->setObjectName(QStringLiteral("ImgCarteirinha"));
    ImgCarteirinha->setAlignment(Qt::AlignCenter);
    dentro->addWidget(ImgCarteirinha, 1);
    btSalvarCarteirinha =
        NovoBotaoPilula(QStringLiteral("btSalvarCarteirinha"), QStringLiteral("Salvar imagem"), Cores::Navy, Cores::Khaki, 40);
    dentro->addWidget(btSalvarCarteirinha);
    coluna->addWidget(NovaRolagem(conteudo), 1);
    LayCarteirinha->setFocusProxy(btSalvarCarteirinha);

    connect(btVoltar, &QToolButton::clicked, this, &TelaCarteirinha::btVoltarClick);
    connect(btSalvarCarteirinha, &QPushButton::clicked, this, &TelaCarteirinha::btSalvarCarteirinhaClick);
}

TelaCarteirinha::~TelaCarteirinha() {
    delete RecCarteirinha;
    delete LayCarteirinha;
}

void TelaCarteirinha::RecCarteirinhaClick() {
    // Every field is refreshed from the session on each opening, so the card always shows the
    // current member.
    lbFirstName->setText(PrimeiroNome(moldura_.sessao.amigo().Nome));
    lbNome->setText(moldura_.sessao.amigo().Nome);
    lbIdent->setText(moldura_.sessao.amigo().Ident);
    lbdhconsulta->setText(moldura_.sessao.amigo().DHConsulta);
    imgPositivo->setVisible(MarcaPositiva(moldura_.sessao.amigo().Status, moldura_.sessao.amigo().DHConsulta, QDate::currentDate()));
    // Every picture of the card in the screen's pixels: sharp on a dense screen.
    const qreal densidade = qApp->devicePixelRatio();
    const auto naDensidade = [densidade](QPixmap p) {
        p.setDevicePixelRatio(densidade);
        return p;
    };
    const QString foto = ArquivoDaFoto(moldura_.sessao.amigo().CpfCnpj);
    // A missing or empty file, or one that fails to load, leaves the previous picture, either the
    // logo or an earlier photo.
    if (TamanhoArquivo(foto) > 0) {
        const QPixmap retrato(foto);
        if (!retrato.isNull())
            ImgFoto->setPixmap(naDensidade(retrato.scaled(ImgFoto->size() * densidade, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // The QR code is asked for in physical pixels, so it is not upscaled on a dense screen.
    ImagemQR qr{imgResult->size() * densidade, Encaixe::Ajustar, {}};
    // If generation fails, imgResult keeps whatever it showed before.
    if (GerarQRCode(SoDocumento(moldura_.sessao.amigo().CpfCnpj), qr))
        imgResult->setPixmap(
            naDensidade(QPixmap::fromImage(qr.figura).scaled(imgResult->size() * densidade, Qt::KeepAspectRatio, Qt::FastTransformation)));

    // The face drawn off-screen, then turned a quarter turn: the landscape card becomes portrait.
    QImage face(RecCarteirinha->size() * densidade, QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(densidade);
    face.fill(Qt::transparent);
    RecCarteirinha->render(&face);
    // A 270° turn makes the 437×241 card 241×437 in logical size.
    cartao = face.transformed(QTransform().rotate(270));
    // The ratio is set again on the turned image so that it displays at logical size.
    cartao.setDevicePixelRatio(densidade);
    ImgCarteirinha->setPixmap(QPixmap::fromImage(cartao));
    moldura_.paginas.ShowLayoutEfeito(LayCarteirinha, 50);
}

void TelaCarteirinha::btSalvarCarteirinhaClick() {
    const QString caminho = EscolherArquivoParaSalvar(
        &moldura_.janela, QStringLiteral("Salvar carteirinha"),
        QStringLiteral("carteirinha-%1.png").arg(SoDocumento(moldura_.sessao.amigo().CpfCnpj)), QStringLiteral("Imagem PNG (*.png)"));
    if (caminho.isEmpty()) return;
    // The file holds the last card rendered, at the screen's physical pixel size.
    if (!cartao.save(caminho, "PNG")) moldura_.mensagens.MostrarFalha(QStringLiteral("Não foi possível salvar ") + caminho);
}

// The page is hidden; the rendered card stays in `cartao` until the next opening.
void TelaCarteirinha::btVoltarClick() { moldura_.paginas.HideLayoutEfeito(LayCarteirinha, true); }
