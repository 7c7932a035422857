// The text page.
#include "TelaTexto.h"

#include "ui/frame/CamadaMensagem.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/TextoWire.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>

// When the opening bytes name an encoding, that decoder is used. Any U+FEFF left at the start is
// dropped so the text does not begin with an invisible character. Otherwise DeWire decodes the
// bytes.
QString DecodificarTexto(const QByteArray &bytes) {
    if (const auto codificacao = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decodificador(*codificacao);
        QString texto = decodificador(bytes);
        if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
        return texto;
    }
    return DeWire(bytes);
}

// Builds the page: a bar whose title label is filled per text, and a white, navy-bordered frame
// holding the wrapped text, which never scrolls sideways.
TelaTexto::TelaTexto(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm7"));
    const PaginaComBarra pagina = NovaPaginaComBarra(QStringLiteral("LayTexto"), QStringLiteral("SpeedButton4"),
                                                     QStringLiteral("lbTextoTitulo"), QString(), {}, 6, false);
    LayTexto = pagina.pagina;
    btVoltar = pagina.voltar;
    lbTextoTitulo = pagina.titulo;
    QVBoxLayout *coluna = pagina.coluna;

    auto *caixa = new QFrame;
    caixa->setObjectName(QStringLiteral("caixaTexto"));
    caixa->setStyleSheet(
        QStringLiteral("QFrame#caixaTexto { background: white; border: 1px solid %1; border-radius: 5px; }").arg(Css(Cores::Navy)));
    auto *dentro = new QVBoxLayout(caixa);
    dentro->setContentsMargins(5, 5, 5, 5);
    mTexto = new QPlainTextEdit;
    mTexto->setObjectName(QStringLiteral("mTexto"));
    mTexto->setAccessibleName(QStringLiteral("Texto"));
    mTexto->setTabChangesFocus(true); // the page opens in the text: Tab must lead on from it
    mTexto->setFrameShape(QFrame::NoFrame);
    mTexto->setWordWrapMode(QTextOption::WordWrap);
    mTexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTexto->setFont(FonteArredondada(16));
    mTexto->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: white; border: none; }").arg(Css(Cores::DarkBlue)));
    dentro->addWidget(mTexto);
    auto *margem = new QVBoxLayout;
    margem->setContentsMargins(10, 10, 10, 10);
    margem->addWidget(caixa);
    coluna->addLayout(margem, 1);
    LayTexto->setFocusProxy(mTexto); // the text is what the page is for: a screen reader reads it first

    connect(btVoltar, &QToolButton::clicked, this, &TelaTexto::btVoltarClick);
}

TelaTexto::~TelaTexto() { delete LayTexto; }

bool TelaTexto::CarregarTexto(const QString &caminho, const QString &titulo, QString &erro) {
    // Cleared first, so a file that does not exist leaves an empty page with the new title, and
    // the call still returns true.
    mTexto->clear();
    if (QFileInfo::exists(caminho)) {
        QFile arquivo(caminho);
        // Only a file that exists but cannot be opened fails; errorString gives the reason the
        // caller shows.
        if (!arquivo.open(QIODevice::ReadOnly)) {
            erro = arquivo.errorString();
            return false;
        }
        // Windows line ends become single newlines, so no stray carriage returns reach the text
        // box.
        mTexto->setPlainText(DecodificarTexto(arquivo.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    lbTextoTitulo->setText(titulo);
    // The accessible page name follows the title, so each text is announced by its own name.
    NomearPagina(LayTexto, titulo);
    return true;
}

bool TelaTexto::Abrir(const QString &caminho, const QString &titulo) {
    QString erro;
    // On failure the reason goes to MostrarFalha and the page stays hidden.
    if (!CarregarTexto(caminho, titulo, erro)) {
        moldura_.mensagens.MostrarFalha(erro);
        return false;
    }
    moldura_.paginas.ShowLayoutEfeito(LayTexto, 50);
    return true;
}

void TelaTexto::btVoltarClick() { moldura_.paginas.HideLayoutEfeito(LayTexto, true); }
