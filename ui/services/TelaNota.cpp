// The receipt screen: the code's page and the thank-you page, built here, and the sending
// routine both ways share; the code's way is in TelaNotaLeitura.cpp, the typed way in
// NotaDigitada.
#include "TelaNota.h"

#include "CamposDaNota.h"
#include "NotaDigitada.h"
#include "RegistroDeNotas.h"
#include "TelaNotasLidas.h"

#include "core/Amigo.h"
#include "core/ChaveNota.h"
#include "core/LoteDeNotas.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Formatar.h"
#include "ui/look/Pecas.h"
#include "ui/look/QRCode.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QShortcut>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Value rows of "Dados da Nota": navy, 16 points, right-aligned.
QLabel *ValorDaNota(const QString &nome) {
    // Builds one value label of the "Dados da Nota" card as plain, mouse-selectable text, so the
    // member can copy the emitter's CNPJ or the number; LimparLeitura empties these labels between
    // receipts.
    auto *l = new QLabel;
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    EmNavy(l, 16);
    return l;
}

} // namespace

namespace {

// The picture beside "Ler QRCode": a code drawn by our own routine.
QPixmap FiguraQRCode() {
    ImagemQR qr;
    qr.tamanho = QSize(64, 64);
    // When GerarQRCode fails, an empty pixmap is returned, so the picture beside "Ler QRCode"
    // stays blank but is still made clickable below.
    if (!GerarQRCode(QStringLiteral("NFC-e"), qr)) return {};
    return QPixmap::fromImage(qr.figura);
}

} // namespace

// Builds "Informar Nota", the typed-receipt helper, the "Notas lidas" list and the "Nota recebida"
// page, then the reading timer and every connection. The destructor deletes the two pages built
// here itself.
TelaNota::TelaNota(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm8"));

    // "Informar Nota".
    const PaginaComBarra pLayInformaNota =
        NovaPaginaComBarra(QStringLiteral("LayInformaNota"), QStringLiteral("SpeedButton2"), QStringLiteral("lbTituloInformaNota"),
                           QStringLiteral("Informar Nota"), {20, 16, 20, 16}, 12);
    // NovaPaginaComBarra hands back the page, its back button and the column; every later widget
    // of this page is added to that column.
    LayInformaNota = pLayInformaNota.pagina;
    btVoltar = pLayInformaNota.voltar;
    QVBoxLayout *coluna = pLayInformaNota.coluna;

    auto *linhaQR = new QHBoxLayout;
    ImageQRCode = new Rotulo;
    ImageQRCode->setObjectName(QStringLiteral("ImageQRCode"));
    ImageQRCode->setPixmap(FiguraQRCode());
    TornarClicavel(ImageQRCode, QStringLiteral("Ler QRCode"));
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

    // Parented to the page, so the menu is destroyed with LayInformaNota.
    mnLerQRCode = new QMenu(LayInformaNota);
    mnLerQRCode->setObjectName(QStringLiteral("mnLerQRCode"));
    acQRCodeArquivo = mnLerQRCode->addAction(QStringLiteral("Abrir imagem do QRCode..."));
    acQRCodeArquivo->setObjectName(QStringLiteral("acQRCodeArquivo"));
    acQRCodePasta = mnLerQRCode->addAction(QStringLiteral("Abrir pasta de imagens..."));
    acQRCodePasta->setObjectName(QStringLiteral("acQRCodePasta"));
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
    // Row 0 holds the caption spanning both columns, so the pairs fill rows 1 to 5: "CNPJ
    // Emitente" at row 1, "Data" at row 5.
    int linha = 1;
    for (const auto &[legenda, valor] :
         {std::pair{QStringLiteral("CNPJ Emitente"), lbCnpjEmit}, std::pair{QStringLiteral("Série"), lbSerie},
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
    // The rows of gradeCompletar are fixed as 1 discount, 2 value paid, 3 emission date;
    // pedirValores reaches rows 2 and 3 by grid position, so moving these calls breaks it.
    edtDesc = NovaCaixaDaNota(gradeCompletar, 1, QStringLiteral("Valor Desconto"), QStringLiteral("edtDesc"), QStringLiteral("0,00"), true);
    ComoValor(edtDesc);
    edtValorPago =
        NovaCaixaDaNota(gradeCompletar, 2, QStringLiteral("Valor Pago *"), QStringLiteral("edtValorPago"), QStringLiteral("0,00"), true);
    ComoValor(edtValorPago);
    dtEmissao = NovaDataHora<QDateTimeEdit>(gradeCompletar, 3, QStringLiteral("Data Emissão *"), QStringLiteral("dtEmissao"),
                                            QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The value box is hidden through its parentWidget(), the same widget pedirValores shows
    // later; the date box is hidden itself.
    for (QWidget *w : {static_cast<QWidget *>(edtValorPago->parentWidget()), static_cast<QWidget *>(dtEmissao)}) w->hide();
    // Column 0 of rows 2 and 3 holds their captions, hidden with the boxes until a page reading
    // finds the value or date missing; this linha shadows the counter above.
    for (int linha = 2; linha <= 3; ++linha) gradeCompletar->itemAtPosition(linha, 0)->widget()->hide();
    // Kept so pedirValores can show or hide those captions by position.
    completarGrade_ = gradeCompletar;
    coluna->addWidget(completar);

    btEnviarNota = NovoBotaoPilula(QStringLiteral("btEnviarNota"), QStringLiteral("Enviar"), Cores::Navy, Cores::Khaki);
    coluna->addWidget(btEnviarNota);
    btGuardarNota =
        NovoBotaoPilula(QStringLiteral("btGuardarNota"), QStringLiteral("Guardar para enviar depois"), Cores::Beige, Cores::Navy);
    // Shown only through oferecerGuardar, when a send never reached the back office.
    btGuardarNota->hide();
    coluna->addWidget(btGuardarNota);
    coluna->addStretch(1);
    // Focus given to the page lands on the "Ler QRCode" label, which takes focus by keyboard as
    // well as by click.
    LayInformaNota->setFocusProxy(lbLerQRCode);

    // "Digitar Nota": the other way, sent by the same routine.
    digitada_ = std::make_unique<NotaDigitada>(moldura_);
    // The typed page sends through the same Enviar and passes its own page, so on "Recebida" that
    // page, not this one, is hidden.
    digitada_->aoEnviar = [this](const QString &chave, const QDateTime &emissao, double desconto, double valor, QWidget *pagina) {
        Enviar(chave, emissao, desconto, valor, pagina);
    };
    digitada_->aoGuardar = [this] { btGuardarNotaClick(); };
    // Any change on the typed page withdraws a held unsent receipt, since it would no longer match
    // what is on screen.
    digitada_->aoMudar = [this] { oferecerGuardar(std::nullopt); };

    // "Notas lidas": many receipts at once.
    notasLidas_ = std::make_unique<TelaNotasLidas>(moldura_);

    // "Nota recebida !".
    LayNotaRecebida = NovaPagina(QStringLiteral("LayNotaRecebida"));
    NomearPagina(LayNotaRecebida, QStringLiteral("Nota recebida"));
    auto *recebida = new QVBoxLayout(LayNotaRecebida);
    recebida->setContentsMargins(20, 12, 20, 40);
    btFecharRecebida = new Rotulo(QStringLiteral("X"));
    btFecharRecebida->setObjectName(QStringLiteral("Label21"));
    EmNavy(btFecharRecebida, 24, true);
    TornarClicavel(btFecharRecebida, QStringLiteral("Fechar"));
    recebida->addWidget(btFecharRecebida, 0, Qt::AlignRight);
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
    LayNotaRecebida->setFocusProxy(btFecharRecebida);

    // Acts once per key: UsarTextoQRCode starts it and LerPaginaDaNota stops it on its first tick,
    // so the page download begins 100 ms later, from the event loop.
    relogioDaLeitura = new QTimer(this);
    relogioDaLeitura->setObjectName(QStringLiteral("Timer1"));
    relogioDaLeitura->setInterval(100);
    connect(relogioDaLeitura, &QTimer::timeout, this, &TelaNota::LerPaginaDaNota);

    connect(btVoltar, &QToolButton::clicked, this, &TelaNota::btVoltarClick);
    connect(ImageQRCode, &Rotulo::clicado, this, &TelaNota::ImageQRCodeClick);
    connect(lbLerQRCode, &Rotulo::clicado, this, &TelaNota::ImageQRCodeClick);
    connect(RectDigitar, &QPushButton::clicked, this, &TelaNota::RectDigitarClick);
    connect(btEnviarNota, &QPushButton::clicked, this, &TelaNota::btEnviarNotaClick);
    connect(btGuardarNota, &QPushButton::clicked, this, &TelaNota::btGuardarNotaClick);
    connect(btFecharRecebida, &Rotulo::clicado, this, &TelaNota::btFecharRecebidaClick);
    connect(acQRCodeArquivo, &QAction::triggered, this, &TelaNota::LerQRCodeDeArquivo);
    connect(acQRCodePasta, &QAction::triggered, this, &TelaNota::LerQRCodesDePasta);
    connect(acQRCodeAreaTransferencia, &QAction::triggered, this, &TelaNota::LerQRCodeDaAreaDeTransferencia);
    connect(acQRCodeCamera, &QAction::triggered, this, &TelaNota::LerQRCodeDaCamera);
    // Return in the discount or value box sends, as the button does.
    connect(edtDesc, &QLineEdit::returnPressed, this, &TelaNota::btEnviarNotaClick);
    connect(edtValorPago, &QLineEdit::returnPressed, this, &TelaNota::btEnviarNotaClick);
    // The desktop ways of handing a code over: a picture dropped on the page, Ctrl+V.
    LayInformaNota->setAcceptDrops(true);
    // The filter takes the drag-and-drop events of this page; LayNotaRecebida gets it too, for
    // Escape.
    LayInformaNota->installEventFilter(this);
    auto *colar = new QShortcut(QKeySequence::Paste, LayInformaNota);
    // Ctrl+V fires only while focus is inside LayInformaNota, so pasting on other pages is
    // untouched.
    colar->setContext(Qt::WidgetWithChildrenShortcut);
    connect(colar, &QShortcut::activated, this, &TelaNota::Colar);
    mnEscolherNota = new QMenu(LayInformaNota);
    mnEscolherNota->setObjectName(QStringLiteral("mnEscolherNota"));
    LayNotaRecebida->installEventFilter(this);
}

// The filters are removed before the pages go, so no event reaches this object while it is being
// destroyed.
TelaNota::~TelaNota() {
    LayInformaNota->removeEventFilter(this);
    LayNotaRecebida->removeEventFilter(this);
    delete LayInformaNota;
    delete LayNotaRecebida;
}

bool TelaNota::eventFilter(QObject *objeto, QEvent *evento) {
    // Both DragEnter and DragMove must be accepted for a drop to be allowed; a picture, URLs or
    // text are accepted, anything else is swallowed unaccepted, so no drop is offered.
    if (objeto == LayInformaNota && (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove)) {
        auto *arrasto = static_cast<QDropEvent *>(evento);
        const QMimeData *dados = arrasto->mimeData();
        if (dados->hasImage() || dados->hasUrls() || dados->hasText()) arrasto->acceptProposedAction();
        return true;
    }
    if (objeto == LayInformaNota && evento->type() == QEvent::Drop) {
        auto *soltura = static_cast<QDropEvent *>(evento);
        // The drop is accepted first; UsarDadosSoltos then decides whether it is a picture, files,
        // a folder or an address.
        soltura->acceptProposedAction();
        UsarDadosSoltos(soltura->mimeData());
        return true;
    }
    // Escape on the thank-you page closes it, as its "X" does.
    if (objeto == LayNotaRecebida && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        btFecharRecebidaClick();
        return true;
    }
    // Every other event goes on as usual.
    return QObject::eventFilter(objeto, evento);
}

void TelaNota::AbrirParaParceiro() {
    // The typed page gets the partner chosen in the session, and any earlier reading is cleared so
    // no key of another receipt remains.
    digitada_->DefinirParceiro(moldura_.sessao.parceiro().Nome);
    LimparLeitura();
    moldura_.paginas.ShowLayoutEfeito(LayInformaNota, 0);
}

void TelaNota::LimparLeitura() {
    // Stopping the timer first keeps a pending tick from downloading the page for a key that is
    // being cleared.
    relogioDaLeitura->stop();
    StrQRCode.clear();
    ChaveAcesso.clear();
    DtEmissao = QDateTime();
    for (QLabel *valor : {lbCnpjEmit, lbSerie, lbNota, lbValorPago, lbDtEmissao}) valor->clear();
    edtDesc->clear();
    edtValorPago->clear();
    // Both typed boxes are hidden until a page reading says what is missing.
    pedirValores(false, false);
    // A held unsent receipt belongs to the previous receipt, so it is dropped.
    oferecerGuardar(std::nullopt);
}

void TelaNota::pedirValores(bool valor, bool data) {
    edtValorPago->parentWidget()->setVisible(valor);
    completarGrade_->itemAtPosition(2, 0)->widget()->setVisible(valor);
    dtEmissao->setVisible(data);
    completarGrade_->itemAtPosition(3, 0)->widget()->setVisible(data);
    // The date box is shown at today 00:00:00, leaving the member only to correct it; a hidden box
    // keeps whatever it had and is not read.
    if (data) dtEmissao->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TelaNota::mostrarChave() {
    // All three come from the 44-character key alone, so they show even when the consumer page
    // cannot be read.
    lbCnpjEmit->setText(FormataCNPJ(EmitenteDaChave(ChaveAcesso)));
    lbSerie->setText(SerieDaChave(ChaveAcesso));
    lbNota->setText(NumeroDaChave(ChaveAcesso));
}

void TelaNota::btEnviarNotaClick() {
    // ChaveAcesso is set only by UsarTextoQRCode after the key is accepted; any other length means
    // no code was read.
    if (ChaveAcesso.size() != 44) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("QRCode da NFCe não lido."));
        return;
    }
    const std::optional<double> lidoDesconto = ValorDaCaixa(edtDesc->text());
    // What the page did not give, the member typed.
    const std::optional<double> lidoValor = ValorDaCaixa(lbValorPago->text().isEmpty() ? edtValorPago->text() : lbValorPago->text());
    // ValoresAceitos reports through moldura_.mensagens; when it returns false nothing is sent.
    if (!ValoresAceitos(lidoDesconto, lidoValor, moldura_.mensagens)) return;
    const double desconto = *lidoDesconto, valor = *lidoValor;
    // The date read from the page comes first, then the typed box if it is shown; otherwise an
    // invalid date stops the send with a message.
    const QDateTime emissao = DtEmissao.isValid() ? DtEmissao : !dtEmissao->isHidden() ? dtEmissao->dateTime() : QDateTime();
    if (!emissao.isValid()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Data de Emissão não informada."));
        return;
    }
    Enviar(ChaveAcesso, emissao, desconto, valor, LayInformaNota);
}

void TelaNota::Enviar(const QString &chave, const QDateTime &emissao, double desconto, double valor, QWidget *pagina) {
    // The worker gets only a pointer to the FTP client and copies of the member, key, date and
    // amounts, so it touches no widget.
    FtpClient *ftp = &moldura_.trocas.ftp();
    const TAmigo amigo = moldura_.sessao.amigo();
    NotaRegistrada nota;
    nota.amigo = SoDocumento(amigo.CpfCnpj);
    nota.chave = chave;
    nota.emitente = EmitenteDaChave(chave);
    // The partner is looked up by the emitter's CNPJ; value() gives an empty partner when the
    // emitter is not among them.
    nota.parceiro = ParceirosDaPastaDeTrabalho().value(nota.emitente); // the emitter's, whichever was chosen
    nota.emissao = emissao;
    // Amounts are kept in cents by rounding: 19.99 * 100 is just under 1999 as a double, and
    // qRound64 makes it 1999.
    nota.valorCentavos = qRound64(valor * 100);
    nota.descontoCentavos = qRound64(desconto * 100);
    // The offer is withdrawn while the send runs, so the same receipt cannot be kept and sent at
    // once.
    oferecerGuardar(std::nullopt);
    ExecutarTroca(
        moldura_.trocas,
        [ftp, amigo, chave, emissao, desconto, valor] {
            QString status;
            // Starts as NaoEnviada, so a call that leaves desfecho untouched counts as not sent.
            DesfechoDoEnvio desfecho = DesfechoDoEnvio::NaoEnviada;
            EnviarNota(*ftp, amigo, chave, emissao, desconto, valor, status, &desfecho);
            return std::make_pair(status, desfecho);
        },
        [this, pagina, nota](const std::pair<QString, DesfechoDoEnvio> &envio) mutable {
            const auto &[status, desfecho] = envio;
            // The hand-in time is taken on the user-interface thread when the outcome arrives.
            nota.entregue = QDateTime::currentDateTime();
            if (desfecho == DesfechoDoEnvio::NaoEnviada) {
                moldura_.mensagens.MostrarRecusa(status);
                // NaoEnviada is the one outcome not registered; this copy is held in naoEnviada_
                // and "Guardar para enviar depois" appears.
                oferecerGuardar(nota); // it never reached the back office: it may go later
            } else {
                // What became of it, for "Minhas notas".
                nota.estado = desfecho == DesfechoDoEnvio::Recebida   ? EstadoDaNota::Recebida
                              : desfecho == DesfechoDoEnvio::Recusada ? EstadoDaNota::Recusada
                                                                      : EstadoDaNota::SemResposta;
                nota.motivo = nota.estado == EstadoDaNota::Recusada ? status : QString();
                // Registered before any page change, so "Minhas notas" lists it whether received
                // or refused; only a refusal keeps the reason.
                RegistrarNotas(moldura_.mensagens, {nota});
                if (desfecho == DesfechoDoEnvio::Recebida) {
                    // Only a received receipt shows the thank-you page and hides the page it was
                    // sent from.
                    moldura_.paginas.ShowLayoutEfeito(LayNotaRecebida, 0);
                    moldura_.paginas.HideLayoutEfeito(pagina, false);
                } else {
                    moldura_.mensagens.MostrarRecusa(status);
                }
            }
            // Emitted for every outcome, not sent included, after the screen has been updated.
            Q_EMIT envioConcluido(status);
        });
}

void TelaNota::oferecerGuardar(std::optional<NotaRegistrada> nota) {
    // The only place naoEnviada_ changes; the button here and the typed page's offer always follow
    // it.
    naoEnviada_ = std::move(nota);
    btGuardarNota->setVisible(naoEnviada_.has_value());
    digitada_->OferecerGuardar(naoEnviada_.has_value());
}

void TelaNota::btGuardarNotaClick() {
    // With nothing held, the click does nothing.
    if (!naoEnviada_) return;
    NotaRegistrada nota = *naoEnviada_;
    // Kept as NaFila, stamped with the moment it was kept rather than the failed attempt's time.
    nota.estado = EstadoDaNota::NaFila;
    nota.entregue = QDateTime::currentDateTime();
    if (!RegistrarNotas(moldura_.mensagens, {nota})) return; // offered still, to try again
    oferecerGuardar(std::nullopt);
    moldura_.mensagens.MostrarAviso(QStringLiteral("Nota guardada"),
                                    QStringLiteral("A nota foi guardada neste computador e será enviada sozinha depois do próximo login."));
}

// Any receipt read by code is cleared before the typed page opens.
void TelaNota::RectDigitarClick() {
    LimparLeitura(); // the typed receipt is another receipt
    digitada_->Abrir();
}

// The order is the code's page, the typed page, the thank-you page, then the "Notas lidas" list.
QList<QWidget *> TelaNota::paginas() const { return {LayInformaNota, digitada_->pagina(), LayNotaRecebida, notasLidas_->pagina()}; }

// Both back and "X" hide their page with the effect.
void TelaNota::btVoltarClick() { moldura_.paginas.HideLayoutEfeito(LayInformaNota, true); }
void TelaNota::btFecharRecebidaClick() { moldura_.paginas.HideLayoutEfeito(LayNotaRecebida, true); }
