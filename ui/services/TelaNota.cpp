// The receipt pages.
#include "TelaNota.h"

#include "LeitorQRCode.h"
#include "core/Amigo.h"
#include "core/ChaveNota.h"
#include "core/Configuracao.h"
#include "core/PaginaConsumidor.h"
#include "core/Transacoes.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Camera.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/Formatar.h"
#include "ui/look/Pecas.h"
#include "ui/look/QRCode.h"
#include "ui/shell/Globais.h"
#include "ui/shell/Troca.h"
#include "util/CamposFixos.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <QClipboard>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ops = QStringLiteral("Ops!");

// Value rows of "Dados da Nota": navy, 16 points, right-aligned.
QLabel *ValorDaNota(const QString &nome) {
    auto *l = new QLabel;
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    EmNavy(l, 16);
    return l;
}

QLineEdit *Caixa(QGridLayout *grade, int linha, const QString &legenda, const QString &nome, const QString &prompt,
                 bool aDireita) {
    grade->addWidget(NovaLegenda(legenda), linha, 0);
    const CaixaEdicao c = NovaCaixaEdicao(nome, prompt, 16);
    c.edit->setMaxLength(20);
    if (aDireita) c.edit->setAlignment(Qt::AlignRight);
    grade->addWidget(c.caixa, linha, 1);
    return c.edit;
}

void ComoValor(QLineEdit *caixa) {
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa] { Formatar(caixa, TFormato::Valor); });
}

// A date or time box of the receipt pages, placed in its grid row under its caption.
template <typename Caixa>
Caixa *NovaDataHora(QGridLayout *grade, int linha, const QString &legenda, const QString &nome, const QString &formato) {
    grade->addWidget(NovaLegenda(legenda), linha, 0);
    auto *c = new Caixa;
    c->setObjectName(nome);
    c->setDisplayFormat(formato);
    c->setCalendarPopup(formato.contains(u'd'));
    c->setFont(FonteArredondada(16));
    c->setStyleSheet(QStringLiteral("QDateTimeEdit { color: %1; background: white; border: 1px solid %1; border-radius: 5px; padding: 4px; }")
                         .arg(Css(Cores::Navy)));
    grade->addWidget(c, linha, 1);
    return c;
}

// The two checks of the amounts, in their order, each with its message.
bool ValoresAceitos(double desconto, double valor) {
    if (valor < desconto) {
        MostrarMensagem(ops, QStringLiteral("O desconto não pode ser maior que o valor nota."));
        return false;
    }
    if (valor == 0) {
        MostrarMensagem(ops, QStringLiteral("Valor da Nota não informado."));
        return false;
    }
    return true;
}

// The picture beside "Ler QRCode": a code drawn by our own routine.
QPixmap FiguraQRCode() {
    ImagemQR qr;
    qr.tamanho = QSize(64, 64);
    if (!GerarQRCode(QStringLiteral("NFC-e"), qr)) return {};
    return QPixmap::fromImage(qr.figura);
}

} // namespace

TelaNota::TelaNota(JanelaPrincipal &janela) : janela_(janela) {
    setObjectName(QStringLiteral("frm8"));

    // "Informar Nota".
    LayInformaNota = NovaPagina(QStringLiteral("LayInformaNota"));
    auto *fora = new QVBoxLayout(LayInformaNota);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->setSpacing(0);
    const BarraSuperior barra = NovaBarraSuperior(QStringLiteral("SpeedButton2"), QStringLiteral("lbTituloInformaNota"), QStringLiteral("Informar Nota"));
    SpeedButton2 = barra.voltar;
    fora->addWidget(barra.barra);
    auto *conteudo = new QWidget;
    fora->addWidget(NovaRolagem(conteudo), 1);
    auto *coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(20, 16, 20, 16);
    coluna->setSpacing(12);

    auto *linhaQR = new QHBoxLayout;
    ImageQRCode = new Rotulo;
    ImageQRCode->setObjectName(QStringLiteral("ImageQRCode"));
    ImageQRCode->setPixmap(FiguraQRCode());
    ImageQRCode->setCursor(Qt::PointingHandCursor);
    lbLerQRCode = new Rotulo(QStringLiteral("Ler QRCode"));
    lbLerQRCode->setObjectName(QStringLiteral("lbLerQRCode"));
    EmNavy(lbLerQRCode, 16, true);
    lbLerQRCode->setCursor(Qt::PointingHandCursor);
    lbLerQRCode->setFocusPolicy(Qt::StrongFocus);
    RectDigitar = NovoBotaoPilula(QStringLiteral("RectDigitar"), QStringLiteral("Digitar"), Cores::Navy, Cores::Khaki, 40);
    RectDigitar->setMinimumWidth(140);
    linhaQR->addWidget(ImageQRCode);
    linhaQR->addWidget(lbLerQRCode);
    linhaQR->addStretch(1);
    linhaQR->addWidget(RectDigitar);
    coluna->addLayout(linhaQR);

    mnLerQRCode = new QMenu(LayInformaNota);
    mnLerQRCode->setObjectName(QStringLiteral("mnLerQRCode"));
    acQRCodeArquivo = mnLerQRCode->addAction(QStringLiteral("Abrir imagem do QRCode..."));
    acQRCodeArquivo->setObjectName(QStringLiteral("acQRCodeArquivo"));
    acQRCodeAreaTransferencia = mnLerQRCode->addAction(QStringLiteral("Colar imagem da área de transferência"));
    acQRCodeAreaTransferencia->setObjectName(QStringLiteral("acQRCodeAreaTransferencia"));
    acQRCodeCamera = mnLerQRCode->addAction(QStringLiteral("Ler com a câmera"));
    acQRCodeCamera->setObjectName(QStringLiteral("acQRCodeCamera"));

    auto *dados = NovoCartao();
    auto *gradeDados = new QGridLayout(dados);
    gradeDados->setContentsMargins(16, 12, 16, 12);
    gradeDados->addWidget(NovaLegenda(QStringLiteral("Dados da Nota")), 0, 0, 1, 2);
    lbCnpjEmit = ValorDaNota(QStringLiteral("lbCnpjEmit"));
    lbSerie = ValorDaNota(QStringLiteral("lbSerie"));
    lbNota = ValorDaNota(QStringLiteral("lbNota"));
    lbValorPago = ValorDaNota(QStringLiteral("lbValorPago"));
    lbDtEmissao = ValorDaNota(QStringLiteral("lbDtEmissao"));
    int linha = 1;
    for (const auto &[legenda, valor] : {std::pair{QStringLiteral("CNPJ Emitente"), lbCnpjEmit}, std::pair{QStringLiteral("Série"), lbSerie},
                                         std::pair{QStringLiteral("Nota"), lbNota}, std::pair{QStringLiteral("Valor Pago"), lbValorPago},
                                         std::pair{QStringLiteral("Data"), lbDtEmissao}}) {
        auto *l = new QLabel(legenda);
        EmNavy(l, 14);
        gradeDados->addWidget(l, linha, 0);
        gradeDados->addWidget(valor, linha, 1);
        ++linha;
    }
    coluna->addWidget(dados);

    auto *completar = NovoCartao();
    auto *gradeCompletar = new QGridLayout(completar);
    gradeCompletar->setContentsMargins(16, 12, 16, 12);
    gradeCompletar->addWidget(NovaLegenda(QStringLiteral("Completar")), 0, 0, 1, 2);
    edtDesc = Caixa(gradeCompletar, 1, QStringLiteral("Valor Desconto"), QStringLiteral("edtDesc"), QStringLiteral("0,00"), true);
    ComoValor(edtDesc);
    edtValorPago = Caixa(gradeCompletar, 2, QStringLiteral("Valor Pago *"), QStringLiteral("edtValorPago"), QStringLiteral("0,00"), true);
    ComoValor(edtValorPago);
    dtEmissao = NovaDataHora<QDateTimeEdit>(gradeCompletar, 3, QStringLiteral("Data Emissão *"), QStringLiteral("dtEmissao"),
                                            QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    for (QWidget *w : {static_cast<QWidget *>(edtValorPago->parentWidget()), static_cast<QWidget *>(dtEmissao)}) w->hide();
    for (int linha = 2; linha <= 3; ++linha) gradeCompletar->itemAtPosition(linha, 0)->widget()->hide();
    completarGrade_ = gradeCompletar;
    coluna->addWidget(completar);

    btEnviarNota = NovoBotaoPilula(QStringLiteral("btEnviarNota"), QStringLiteral("Enviar"), Cores::Navy, Cores::Khaki);
    coluna->addWidget(btEnviarNota);
    coluna->addStretch(1);
    LayInformaNota->setFocusProxy(lbLerQRCode);

    // "Digitar Nota".
    LayDigitarNota = NovaPagina(QStringLiteral("LayDigitarNota"));
    auto *foraDigitar = new QVBoxLayout(LayDigitarNota);
    foraDigitar->setContentsMargins(0, 0, 0, 0);
    foraDigitar->setSpacing(0);
    const BarraSuperior barraDigitar = NovaBarraSuperior(QStringLiteral("SpeedButton1"), QStringLiteral("lbTituloDigitarNota"), QStringLiteral("Digitar Nota"));
    SpeedButton1 = barraDigitar.voltar;
    foraDigitar->addWidget(barraDigitar.barra);
    auto *conteudoDigitar = new QWidget;
    foraDigitar->addWidget(NovaRolagem(conteudoDigitar), 1);
    auto *colunaDigitar = new QVBoxLayout(conteudoDigitar);
    colunaDigitar->setContentsMargins(20, 16, 20, 16);
    colunaDigitar->setSpacing(12);
    auto *cartao = NovoCartao();
    auto *grade = new QGridLayout(cartao);
    grade->setContentsMargins(16, 12, 16, 12);
    grade->setVerticalSpacing(8);
    grade->addWidget(NovaLegenda(QStringLiteral("Parceiro")), 0, 0);
    lbNomeParceiro = new QLabel;
    lbNomeParceiro->setObjectName(QStringLiteral("lbNomeParceiro"));
    lbNomeParceiro->setTextFormat(Qt::PlainText);
    lbNomeParceiro->setWordWrap(true);
    EmNavy(lbNomeParceiro, 16, true);
    grade->addWidget(lbNomeParceiro, 0, 1);
    cnpjEmit = Caixa(grade, 1, QStringLiteral("CNPJ Emitente"), QStringLiteral("cnpjEmit"), QStringLiteral("00.000.000/0000-00"), false);
    serieEmit = Caixa(grade, 2, QStringLiteral("Série"), QStringLiteral("serieEmit"), QStringLiteral("0"), true);
    notaEmit = Caixa(grade, 3, QStringLiteral("Nota"), QStringLiteral("notaEmit"), QStringLiteral("0"), true);
    descontoEmit = Caixa(grade, 4, QStringLiteral("Valor Desconto"), QStringLiteral("descontoEmit"), QStringLiteral("0,00"), true);
    valorEmit = Caixa(grade, 5, QStringLiteral("Valor Pago *"), QStringLiteral("valorEmit"), QStringLiteral("0,00"), true);
    ComoValor(descontoEmit);
    ComoValor(valorEmit);
    dataEmit = NovaDataHora<QDateEdit>(grade, 6, QStringLiteral("Data Emissão *"), QStringLiteral("dataEmit"), QStringLiteral("dd/MM/yyyy"));
    horaEmit = NovaDataHora<QTimeEdit>(grade, 7, QStringLiteral("Hora Emissão"), QStringLiteral("horaEmit"), QStringLiteral("HH:mm:ss"));
    grade->setColumnStretch(1, 1);
    colunaDigitar->addWidget(cartao);
    Rectangle11 = NovoBotaoPilula(QStringLiteral("Rectangle11"), QStringLiteral("Enviar"), Cores::Navy, Cores::Khaki);
    colunaDigitar->addWidget(Rectangle11);
    colunaDigitar->addStretch(1);
    LayDigitarNota->setFocusProxy(cnpjEmit);

    // "Nota recebida !".
    LayNotaRecebida = NovaPagina(QStringLiteral("LayNotaRecebida"));
    auto *recebida = new QVBoxLayout(LayNotaRecebida);
    recebida->setContentsMargins(20, 12, 20, 40);
    Label21 = new Rotulo(QStringLiteral("X"));
    Label21->setObjectName(QStringLiteral("Label21"));
    EmNavy(Label21, 24, true);
    Label21->setCursor(Qt::PointingHandCursor);
    Label21->setFocusPolicy(Qt::StrongFocus);
    recebida->addWidget(Label21, 0, Qt::AlignRight);
    recebida->addStretch(1);
    auto *titulo = new QLabel(QStringLiteral("Nota recebida !"));
    titulo->setObjectName(QStringLiteral("lbNotaRecebida"));
    EmNavy(titulo, 26, true);
    recebida->addWidget(titulo, 0, Qt::AlignHCenter);
    auto *figura = new QLabel;
    figura->setPixmap(Figura(QStringLiteral("menu_nota"), QSize(120, 120)));
    recebida->addWidget(figura, 0, Qt::AlignHCenter);
    auto *obrigado = new QLabel(QStringLiteral("Obrigado !"));
    obrigado->setObjectName(QStringLiteral("lbObrigado"));
    EmNavy(obrigado, 22, true);
    recebida->addWidget(obrigado, 0, Qt::AlignHCenter);
    recebida->addStretch(2);
    LayNotaRecebida->setFocusProxy(Label21);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TelaNota::Timer1Timer);

    connect(SpeedButton2, &QToolButton::clicked, this, &TelaNota::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TelaNota::SpeedButton1Click);
    connect(ImageQRCode, &Rotulo::clicado, this, &TelaNota::ImageQRCodeClick);
    connect(lbLerQRCode, &Rotulo::clicado, this, &TelaNota::ImageQRCodeClick);
    connect(RectDigitar, &QPushButton::clicked, this, &TelaNota::RectDigitarClick);
    connect(btEnviarNota, &QPushButton::clicked, this, &TelaNota::btEnviarNotaClick);
    connect(Rectangle11, &QPushButton::clicked, this, &TelaNota::Rectangle11Click);
    connect(Label21, &Rotulo::clicado, this, &TelaNota::Label21Click);
    connect(acQRCodeArquivo, &QAction::triggered, this, &TelaNota::LerQRCodeDeArquivo);
    connect(acQRCodeAreaTransferencia, &QAction::triggered, this, &TelaNota::LerQRCodeDaAreaDeTransferencia);
    connect(acQRCodeCamera, &QAction::triggered, this, &TelaNota::LerQRCodeDaCamera);
    connect(cnpjEmit, &QLineEdit::textEdited, this, &TelaNota::cnpjEmitTyping);
    connect(serieEmit, &QLineEdit::textEdited, this, &TelaNota::serieEmitTyping);
    connect(notaEmit, &QLineEdit::textEdited, this, &TelaNota::notaEmitTyping);
    cnpjEmit->installEventFilter(this);
    // Return in a box sends what the page holds, as the page's default button would.
    for (QLineEdit *caixa : {cnpjEmit, serieEmit, notaEmit, descontoEmit, valorEmit})
        connect(caixa, &QLineEdit::returnPressed, this, &TelaNota::Rectangle11Click);
    connect(edtDesc, &QLineEdit::returnPressed, this, &TelaNota::btEnviarNotaClick);
    connect(edtValorPago, &QLineEdit::returnPressed, this, &TelaNota::btEnviarNotaClick);
    // The desktop ways of handing a code over: a picture dropped on the page, Ctrl+V.
    LayInformaNota->setAcceptDrops(true);
    LayInformaNota->installEventFilter(this);
    auto *colar = new QShortcut(QKeySequence::Paste, LayInformaNota);
    colar->setContext(Qt::WidgetWithChildrenShortcut);
    connect(colar, &QShortcut::activated, this, &TelaNota::Colar);
    mnEscolherNota = new QMenu(LayInformaNota);
    mnEscolherNota->setObjectName(QStringLiteral("mnEscolherNota"));
    VoltarComEscape(LayInformaNota, SpeedButton2);
    VoltarComEscape(LayDigitarNota, SpeedButton1);
    LayNotaRecebida->installEventFilter(this);
}

TelaNota::~TelaNota() {
    cnpjEmit->removeEventFilter(this);
    LayInformaNota->removeEventFilter(this);
    LayNotaRecebida->removeEventFilter(this);
    delete LayInformaNota;
    delete LayDigitarNota;
    delete LayNotaRecebida;
}

bool TelaNota::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == cnpjEmit && evento->type() == QEvent::FocusOut) cnpjEmitExit();
    if (objeto == LayInformaNota && (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove)) {
        auto *arrasto = static_cast<QDropEvent *>(evento);
        const QMimeData *dados = arrasto->mimeData();
        if (dados->hasImage() || dados->hasUrls() || dados->hasText()) arrasto->acceptProposedAction();
        return true;
    }
    if (objeto == LayInformaNota && evento->type() == QEvent::Drop) {
        auto *soltura = static_cast<QDropEvent *>(evento);
        soltura->acceptProposedAction();
        UsarDadosSoltos(soltura->mimeData());
        return true;
    }
    // Escape on the thank-you page closes it, as its "X" does.
    if (objeto == LayNotaRecebida && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        Label21Click();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void TelaNota::AbrirParaParceiro() {
    lbNomeParceiro->setText(Parceiro.Nome);
    LimparLeitura();
    janela_.ShowLayoutEfeito(LayInformaNota, 0);
}

void TelaNota::LimparLeitura() {
    Timer1->stop();
    StrQRCode.clear();
    ChaveAcesso.clear();
    DtEmissao = QDateTime();
    for (QLabel *valor : {lbCnpjEmit, lbSerie, lbNota, lbValorPago, lbDtEmissao}) valor->clear();
    edtDesc->clear();
    edtValorPago->clear();
    pedirValores(false, false);
}

void TelaNota::pedirValores(bool valor, bool data) {
    edtValorPago->parentWidget()->setVisible(valor);
    completarGrade_->itemAtPosition(2, 0)->widget()->setVisible(valor);
    dtEmissao->setVisible(data);
    completarGrade_->itemAtPosition(3, 0)->widget()->setVisible(data);
    if (data) dtEmissao->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TelaNota::mostrarChave() {
    lbCnpjEmit->setText(FormataCNPJ(ChaveAcesso.mid(6, 14)));
    lbSerie->setText(ChaveAcesso.mid(22, 3));
    lbNota->setText(ChaveAcesso.mid(25, 9));
}

void TelaNota::ImageQRCodeClick() {
    StrQRCode.clear();
    Timer1->stop();
    if (!Configuracao().receiptQrReading) {
        MostrarMensagem(ops, QStringLiteral("Função disponível apenas em sistema Android."));
        return;
    }
    mnLerQRCode->popup(lbLerQRCode->mapToGlobal(QPoint(0, lbLerQRCode->height())));
    mnLerQRCode->setActiveAction(acQRCodeArquivo); // Return at once takes the first way
}

void TelaNota::LerQRCodeDeArquivo() {
    const QString caminho = EscolherArquivoParaAbrir(janela_.window(), QStringLiteral("Imagem do QRCode da nota"),
                                                     QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    if (!caminho.isEmpty()) UsarArquivoDeFigura(caminho);
}

void TelaNota::LerQRCodeDaAreaDeTransferencia() {
    const QImage figura = QGuiApplication::clipboard()->image();
    if (figura.isNull()) {
        MostrarMensagem(ops, QStringLiteral("A área de transferência não tem uma imagem. Copie a imagem do QRCode e tente de novo."));
        return;
    }
    UsarFigura(figura);
}

void TelaNota::LerQRCodeDaCamera() {
    QString motivo;
    const QImage figura = TirarFoto(janela_.window(), motivo);
    if (figura.isNull()) {
        if (!motivo.isEmpty()) MostrarMensagem(ops, motivo); // an empty reason: the member cancelled
        return;
    }
    UsarFigura(figura);
}

void TelaNota::UsarFigura(const QImage &figura) {
    decodificar([figura](QString &) { return figura; });
}

void TelaNota::UsarArquivoDeFigura(const QString &caminho) {
    // A phone's photo file takes a while to read as well: on the worker too.
    decodificar([caminho](QString &erro) {
        QImageReader leitor(caminho);
        leitor.setAutoTransform(true);
        const QImage figura = leitor.read();
        if (figura.isNull()) erro = QStringLiteral("Não foi possível abrir a imagem: ") + leitor.errorString();
        return figura;
    });
}

void TelaNota::decodificar(std::function<QImage(QString &erro)> figura) {
    struct Leitura {
        QStringList textos;
        QString erro;
    };
    ExecutarTroca(
        janela_,
        [figura = std::move(figura)] {
            Leitura r;
            const QImage imagem = figura(r.erro);
            if (r.erro.isEmpty()) r.textos = LerQRCodes(imagem);
            return r;
        },
        [this](const Leitura &r) {
            Q_EMIT figuraLida(int(r.textos.size()));
            if (!r.erro.isEmpty()) {
                MostrarMensagem(ops, r.erro);
            } else if (r.textos.isEmpty()) {
                MostrarMensagem(ops, QStringLiteral("Nenhum QRCode foi encontrado na imagem."));
            } else if (r.textos.size() == 1) {
                UsarTextoQRCode(r.textos.front());
            } else {
                // Several receipts in one picture: the member picks the one to hand in.
                mnEscolherNota->clear();
                for (const QString &t : r.textos) {
                    QString erro;
                    const QString chave = ChaveDoQRCode(t, erro);
                    const QString nome = chave.isEmpty() ? t.left(60)
                                                         : QStringLiteral("Nota %1 – CNPJ %2").arg(chave.mid(25, 9), FormataCNPJ(chave.mid(6, 14)));
                    connect(mnEscolherNota->addAction(nome), &QAction::triggered, this, [this, t] { UsarTextoQRCode(t); });
                }
                mnEscolherNota->popup(lbLerQRCode->mapToGlobal(QPoint(0, lbLerQRCode->height())));
                mnEscolherNota->setActiveAction(mnEscolherNota->actions().constFirst());
            }
        },
        false); // decoding leaves the FTP connection alone
}

void TelaNota::UsarDadosSoltos(const QMimeData *dados) {
    if (dados->hasImage()) {
        UsarFigura(qvariant_cast<QImage>(dados->imageData()));
        return;
    }
    for (const QUrl &url : dados->urls()) {
        if (url.isLocalFile()) {
            UsarArquivoDeFigura(url.toLocalFile());
        } else {
            UsarTextoQRCode(url.toString());
        }
        return;
    }
    if (dados->hasText()) UsarTextoQRCode(dados->text().trimmed());
}

void TelaNota::Colar() {
    const QMimeData *dados = QGuiApplication::clipboard()->mimeData();
    if (!dados || (!dados->hasImage() && !dados->hasText() && !dados->hasUrls())) {
        MostrarMensagem(ops, QStringLiteral("A área de transferência não tem o QRCode nem o endereço da nota."));
        return;
    }
    // A text typed in a box is pasted there, as always.
    if (!dados->hasImage() && qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        static_cast<QLineEdit *>(QApplication::focusWidget())->paste();
        return;
    }
    UsarDadosSoltos(dados);
}

bool TelaNota::UsarTextoQRCode(const QString &texto) {
    LimparLeitura(); // a new code: nothing of the previous receipt stays, refused or not
    QString erro;
    const QString chave = ChaveDoQRCode(texto, erro);
    if (erro.isEmpty()) erro = MotivoChaveInvalida(chave);
    if (!erro.isEmpty()) {
        MostrarMensagem(ops, erro);
        return false;
    }
    StrQRCode = texto;
    ChaveAcesso = chave;
    mostrarChave();
    Timer1->start();
    return true;
}

void TelaNota::Timer1Timer() {
    DtEmissao = QDateTime();
    Timer1->stop();
    struct Leitura {
        DadosPaginaConsumidor dados;
        QString erro;
    };
    const QString endereco = StrQRCode;
    const std::atomic<bool> *cancelar = janela_.cancelamentoWeb();
    ExecutarTroca(
        janela_,
        [endereco, cancelar] {
            Leitura r;
            const QString pagina = BaixarPagina(endereco, r.erro, cancelar);
            if (r.erro.isEmpty()) r.dados = LerPaginaConsumidor(pagina);
            return r;
        },
        [this](const Leitura &r) {
            // Every reading ends in what the member sees: the values read, or why not and the
            // boxes to type what is missing; the key read from the code stays.
            const bool temValor = r.dados.cnpjAceito && ValorDoTexto(r.dados.valorPago) > 0;
            const bool temData = r.dados.cnpjAceito && r.dados.emissao.isValid();
            if (temValor) lbValorPago->setText(r.dados.valorPago);
            if (temData) {
                DtEmissao = r.dados.emissao;
                lbDtEmissao->setText(DtEmissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            }
            pedirValores(!temValor, !temData);
            if (!r.erro.isEmpty())
                MostrarMensagem(ops, QStringLiteral("Não foi possível ler a nota: ") + r.erro + QStringLiteral(" Digite o valor e a data."));
            else if (!r.dados.cnpjAceito)
                MostrarMensagem(ops, QStringLiteral("Não foi possível ler os dados desta nota; digite os valores."));
            else if (!temValor)
                MostrarMensagem(ops, QStringLiteral("Não foi possível ler o valor desta nota; digite os valores."));
            else if (!temData)
                MostrarMensagem(ops, QStringLiteral("Não foi possível ler a data de emissão desta nota; digite a data."));
            if (!temValor) edtValorPago->setFocus(Qt::OtherFocusReason);
            Q_EMIT leituraConcluida(r.dados.cnpjAceito);
        },
        false); // the page comes over HTTPS: the FTP keep-alive goes on
}

void TelaNota::RectDigitarClick() {
    LimparLeitura(); // the typed receipt is another receipt
    LimpaNota();
    const QDateTime agora = QDateTime::currentDateTime();
    dataEmit->setDate(agora.date());
    horaEmit->setTime(agora.time());
    janela_.ShowLayoutEfeito(LayDigitarNota, 0);
}

void TelaNota::LimpaNota() {
    for (QLineEdit *caixa : {cnpjEmit, serieEmit, notaEmit, descontoEmit, valorEmit}) caixa->clear();
}

void TelaNota::Rectangle11Click() {
    // A receipt is known by its emitter, series and number: none of them may be missing.
    if (!ValidaCNPJ(cnpjEmit->text())) {
        MostrarMensagem(ops, QStringLiteral("CNPJ do emitente inválido."));
        cnpjEmit->setFocus();
        return;
    }
    if (SoNumeros(serieEmit->text()).isEmpty()) {
        MostrarMensagem(ops, QStringLiteral("Série da nota não informada."));
        serieEmit->setFocus();
        return;
    }
    if (SoNumeros(notaEmit->text()).toLongLong() == 0) {
        MostrarMensagem(ops, QStringLiteral("Número da nota não informado."));
        notaEmit->setFocus();
        return;
    }
    const QString chave = ChaveDigitada(cnpjEmit->text(), serieEmit->text(), notaEmit->text());
    const QDateTime emissao(dataEmit->date(), horaEmit->time());
    const double desconto = ValorDoTexto(descontoEmit->text());
    const double valor = ValorDoTexto(valorEmit->text());
    if (!ValoresAceitos(desconto, valor)) return;
    if (!emissao.isValid()) {
        MostrarMensagem(ops, QStringLiteral("Data ou Hora inválida."));
        return;
    }
    Enviar(chave, emissao, desconto, valor, LayDigitarNota);
}

void TelaNota::btEnviarNotaClick() {
    if (ChaveAcesso.size() != 44) {
        MostrarMensagem(ops, QStringLiteral("QRCode da NFCe não lido."));
        return;
    }
    const double desconto = ValorDoTexto(edtDesc->text());
    // What the page did not give, the member typed.
    const double valor = ValorDoTexto(lbValorPago->text().isEmpty() ? edtValorPago->text() : lbValorPago->text());
    if (!ValoresAceitos(desconto, valor)) return;
    const QDateTime emissao = DtEmissao.isValid() ? DtEmissao : !dtEmissao->isHidden() ? dtEmissao->dateTime() : QDateTime();
    if (!emissao.isValid()) {
        MostrarMensagem(ops, QStringLiteral("Data de Emissão não informada."));
        return;
    }
    Enviar(ChaveAcesso, emissao, desconto, valor, LayInformaNota);
}

void TelaNota::Enviar(const QString &chave, const QDateTime &emissao, double desconto, double valor, QWidget *pagina) {
    FtpClient *ftp = janela_.IdFtpX.get();
    const TAmigo amigo = Amigo;
    ExecutarTroca(
        janela_,
        [ftp, amigo, chave, emissao, desconto, valor] {
            QString status;
            EnviarNota(*ftp, amigo, chave, emissao, desconto, valor, status);
            return status;
        },
        [this, pagina](const QString &status) {
            if (status == QStringLiteral("00")) {
                janela_.ShowLayoutEfeito(LayNotaRecebida, 0);
                janela_.HideLayoutEfeito(pagina, false);
            } else {
                MostrarRecusa(status);
            }
            Q_EMIT envioConcluido(status);
        });
}

void TelaNota::cnpjEmitTyping() {
    if (SoNumeros(cnpjEmit->text()).size() == 14) serieEmit->setFocus();
}

void TelaNota::cnpjEmitExit() { cnpjEmit->setText(FormataCNPJ(PreencheEsquerda(SoNumeros(cnpjEmit->text()), 14, u'0'))); }

void TelaNota::serieEmitTyping() {
    if (serieEmit->text().size() == 3) notaEmit->setFocus();
}

void TelaNota::notaEmitTyping() {
    if (notaEmit->text().size() == 9) descontoEmit->setFocus();
}

void TelaNota::SpeedButton1Click() { janela_.HideLayoutEfeito(LayDigitarNota, true); }
void TelaNota::SpeedButton2Click() { janela_.HideLayoutEfeito(LayInformaNota, true); }
void TelaNota::Label21Click() { janela_.HideLayoutEfeito(LayNotaRecebida, true); }
