// The phone confirmation page.
#include "TelaConfirmaTelefone.h"

#include "ui/frame/Trocas.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/Documentos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the page: a title bar with "Voltar", the instruction and the phone, four one-character
// boxes, "Validar" and the "Reenviar SMS" link. It then wires each to its handler. This object
// filters the key presses of all four boxes, and the destructor removes that filter.
TelaConfirmaTelefone::TelaConfirmaTelefone(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm7Confirma"));
    const PaginaComBarra pLayConfirmaTelefone =
        NovaPaginaComBarra(QStringLiteral("LayConfirmaTelefone"), QStringLiteral("SpeedButton1"), QStringLiteral("lbConfirmaTitulo"),
                           QStringLiteral("Confirmar telefone"), {24, 24, 24, 16}, 12, false);
    LayConfirmaTelefone = pLayConfirmaTelefone.pagina;
    btVoltar = pLayConfirmaTelefone.voltar;
    QVBoxLayout *coluna = pLayConfirmaTelefone.coluna;

    lbInstrucao = new QLabel(QStringLiteral("Informar código enviado por SMS para "));
    lbInstrucao->setObjectName(QStringLiteral("Label2"));
    lbInstrucao->setWordWrap(true);
    EmNavy(lbInstrucao, 16);
    lbTelefone = new QLabel;
    lbTelefone->setObjectName(QStringLiteral("lbTelefone"));
    lbTelefone->setTextFormat(Qt::PlainText);
    EmNavy(lbTelefone, 18, true);
    coluna->addWidget(lbInstrucao);
    coluna->addWidget(lbTelefone);

    auto *caixas = new QHBoxLayout;
    caixas->addStretch(1);
    // Holds the addresses of the four member pointers, so the loop stores each new box into
    // edtNum1 to edtNum4 in order; caixa(n) and eventFilter rely on all four being set.
    QLineEdit **campos[] = {&edtNum1, &edtNum2, &edtNum3, &edtNum4};
    for (int i = 0; i < 4; ++i) {
        const CaixaEdicao c = NovaCaixaEdicao(QStringLiteral("edtNum%1").arg(i + 1), QString(), 24);
        c.edit->setAccessibleName(QStringLiteral("Dígito %1 do código").arg(i + 1));
        *campos[i] = c.edit;
        c.edit->setMaxLength(1);
        c.edit->setAlignment(Qt::AlignCenter);
        c.edit->setInputMethodHints(Qt::ImhDigitsOnly);
        // Lets eventFilter see Backspace and Delete before the box does, so it can step back to
        // the previous box.
        c.edit->installEventFilter(this);
        c.caixa->setFixedSize(56, 64);
        caixas->addWidget(c.caixa);
        // textEdited comes only from the member's typing, not from setText or clear, so the
        // uppercasing in digitado and LimparCaixas do not call digitado again.
        connect(c.edit, &QLineEdit::textEdited, this, [this, i] { digitado(i + 1); });
        // Return walks to the next box (in box 2, i is 1, so box 3 gets the focus). In the fourth
        // box it validates, but only once the button is enabled, that is, all four boxes hold
        // text.
        connect(c.edit, &QLineEdit::returnPressed, this, [this, i] {
            if (i < 3) caixa(i + 2)->setFocus(Qt::TabFocusReason);
            else if (btValidar->isEnabled()) btValidarClick();
        });
    }
    caixas->addStretch(1);
    coluna->addLayout(caixas);

    btValidar = NovoBotaoPilula(QStringLiteral("btValidar"), QStringLiteral("Validar"), Cores::Navy, Cores::Khaki);
    // Stays disabled until VerificarDigitos finds text in every box.
    btValidar->setEnabled(false);
    coluna->addWidget(btValidar);
    lbReenviarSMS = new Rotulo(QStringLiteral("Reenviar SMS"));
    lbReenviarSMS->setObjectName(QStringLiteral("lbReenviarSMS"));
    lbReenviarSMS->setAlignment(Qt::AlignRight);
    lbReenviarSMS->setCursor(Qt::PointingHandCursor);
    lbReenviarSMS->setFocusPolicy(Qt::StrongFocus); // a link the keyboard reaches too
    EmNavy(lbReenviarSMS, 14, true);
    coluna->addWidget(lbReenviarSMS);
    coluna->addStretch(1);
    // Showing the page puts the focus in the first box.
    LayConfirmaTelefone->setFocusProxy(edtNum1);

    connect(btValidar, &QPushButton::clicked, this, &TelaConfirmaTelefone::btValidarClick);
    connect(lbReenviarSMS, &Rotulo::clicado, this, &TelaConfirmaTelefone::lbReenviarSMSClick);
    connect(btVoltar, &QToolButton::clicked, this, &TelaConfirmaTelefone::btVoltarClick);
}

// The filters come off before the page that holds the boxes is deleted.
TelaConfirmaTelefone::~TelaConfirmaTelefone() {
    for (int n = 1; n <= 4; ++n) caixa(n)->removeEventFilter(this);
    delete LayConfirmaTelefone;
}

// Maps 1 to 4 onto the boxes; any other n falls to the fourth box, and every caller passes 1 to 4.
QLineEdit *TelaConfirmaTelefone::caixa(int n) const {
    switch (n) {
    case 1: return edtNum1;
    case 2: return edtNum2;
    case 3: return edtNum3;
    default: return edtNum4;
    }
}

void TelaConfirmaTelefone::digitado(int n) {
    QLineEdit *c = caixa(n);
    // Rewrites only when uppercasing changes something, so a digit leaves the text and cursor
    // alone. The code is compared exactly in btValidarClick, so letters must match its case.
    if (c->text() != c->text().toUpper()) c->setText(c->text().toUpper());
    // A full box hands the focus on; the fourth box has no next one, so its focus stays.
    if (n < 4 && c->text().size() == 1) {
        // Moved once the typing has been fully handled, so the keystroke stays in this box.
        QLineEdit *proxima = caixa(n + 1);
        // Bound to the next box as context, so the move is dropped if that box is gone before the
        // event loop runs it.
        QTimer::singleShot(0, proxima, [proxima] { proxima->setFocus(Qt::TabFocusReason); });
    }
    VerificarDigitos();
}

// In boxes 2 to 4, Backspace or Delete empties the box and moves the focus back one; returning
// true swallows the key. In box 1, and for every other key, the event goes on as usual. Example:
// Backspace in box 3 empties box 3 and focuses box 2, whose digit stays.
bool TelaConfirmaTelefone::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        for (int n = 2; n <= 4; ++n)
            if (objeto == caixa(n) && (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete)) {
                caixa(n)->clear();
                caixa(n - 1)->setFocus(Qt::BacktabFocusReason);
                return true;
            }
    }
    return QObject::eventFilter(objeto, evento);
}

void TelaConfirmaTelefone::VerificarDigitos() {
    bool todas = true;
    // A box holding only spaces counts as empty here.
    for (int n = 1; n <= 4; ++n) todas = todas && !caixa(n)->text().trimmed().isEmpty();
    btValidar->setEnabled(todas);
}

void TelaConfirmaTelefone::LimparCaixas() {
    for (int n = 1; n <= 4; ++n) caixa(n)->clear();
}

// Sends the same codigo_ again; only Abrir draws a new one, so a code the member already got still
// works.
void TelaConfirmaTelefone::lbReenviarSMSClick() {
    LimparCaixas();
    edtNum1->setFocus(Qt::OtherFocusReason);
    enviar({});
}

// The work callable gets copies of the FTP client pointer and of the code, not `this`. The result
// callable shows a refusal first, then runs `depois` with the outcome, then emits smsConcluido.
// Tests waiting on the signal therefore see the callback's effects already done.
void TelaConfirmaTelefone::enviar(std::function<void(bool enviado)> depois) {
    FtpClient *ftp = &moldura_.trocas.ftp();
    const CodigoPorSms codigo = codigo_;
    ExecutarTroca(
        moldura_.trocas, [ftp, codigo] { return EnviarCodigo(*ftp, codigo); },
        [this, depois = std::move(depois)](const QString &status) {
            const bool enviado = CodigoEnviado(status);
            if (!enviado) moldura_.mensagens.MostrarRecusa(status);
            if (depois) depois(enviado);
            Q_EMIT smsConcluido(status);
        });
}

void TelaConfirmaTelefone::btValidarClick() {
    // Empty boxes add nothing: with "1", "", "3" and "4" typed, the string is "134", which can
    // never match a four-character code.
    const QString digitado = edtNum1->text() + edtNum2->text() + edtNum3->text() + edtNum4->text();
    // The comparison is local, against the code drawn in Abrir. On a mismatch the boxes keep their
    // digits for correction.
    if (digitado != codigo_.codigo) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Código inválido !"));
        return;
    }
    // The page goes before the continuation runs, so the page the continuation opens is not
    // covered by this one.
    moldura_.paginas.HideLayoutEfeito(LayConfirmaTelefone, true);
    if (aoConfirmar_) aoConfirmar_();
}

void TelaConfirmaTelefone::btVoltarClick() {
    moldura_.paginas.HideLayoutEfeito(LayConfirmaTelefone, true);
    if (aoVoltar_) aoVoltar_();
}

// The callbacks are stored before sending, because the AntesDeAbrir result may call aoVoltar_.
void TelaConfirmaTelefone::Abrir(const QString &fone, Envio envio, std::function<void()> aoConfirmar, std::function<void()> aoVoltar) {
    aoConfirmar_ = std::move(aoConfirmar);
    aoVoltar_ = std::move(aoVoltar);
    // Each Abrir draws a fresh code, so a code from an earlier opening no longer validates.
    codigo_ = NovoCodigoPorSms(SoNumeros(fone));
    lbTelefone->setText(QStringLiteral("+55 ") + fone);
    LimparCaixas();
    // Registration: the page shows at once, and the sending's outcome is only reported, through
    // enviar's refusal message and smsConcluido.
    if (envio == Envio::DepoisDeAbrir) {
        mostrarPagina();
        enviar({});
        return;
    }
    // Recovery: the page shows only after the SMS went. A refused sending has already been told by
    // enviar, then aoVoltar_ runs.
    enviar([this](bool enviado) {
        if (enviado) mostrarPagina();
        else if (aoVoltar_) aoVoltar_();
    });
}

void TelaConfirmaTelefone::mostrarPagina() { moldura_.paginas.ShowLayoutEfeito(LayConfirmaTelefone, 0); }
