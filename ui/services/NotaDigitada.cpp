// Handing in a receipt typed by the member: emitter, series, number, amounts and emission date.
#include "NotaDigitada.h"

#include "CamposDaNota.h"
#include "core/ChaveNota.h"
#include "ui/frame/CamadaMensagem.h"
#include "util/CamposFixos.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Grid rows run partner (0), CNPJ, series, number, discount, value, date and time (7). Column 1
// stretches. The keep button stays hidden until OferecerGuardar(true).
NotaDigitada::NotaDigitada(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("NotaDigitada"));
    const PaginaComBarra pLayDigitarNota =
        NovaPaginaComBarra(QStringLiteral("LayDigitarNota"), QStringLiteral("SpeedButton1"), QStringLiteral("lbTituloDigitarNota"),
                           QStringLiteral("Digitar Nota"), {20, 16, 20, 16}, 12);
    LayDigitarNota = pLayDigitarNota.pagina;
    btVoltar = pLayDigitarNota.voltar;
    QVBoxLayout *colunaDigitar = pLayDigitarNota.coluna;
    auto *cartao = NovoCartao();
    auto *grade = new QGridLayout(cartao);
    grade->setContentsMargins(16, 12, 16, 12);
    grade->setVerticalSpacing(8);
    grade->addWidget(NovaLegenda(QStringLiteral("Parceiro")), 0, 0);
    lbNomeParceiro = new QLabel;
    lbNomeParceiro->setObjectName(QStringLiteral("lbNomeParceiro"));
    // Plain text, so a partner name containing markup is shown literally.
    lbNomeParceiro->setTextFormat(Qt::PlainText);
    lbNomeParceiro->setWordWrap(true);
    EmNavy(lbNomeParceiro, 16, true);
    grade->addWidget(lbNomeParceiro, 0, 1);
    cnpjEmit =
        NovaCaixaDaNota(grade, 1, QStringLiteral("CNPJ Emitente"), QStringLiteral("cnpjEmit"), QStringLiteral("00.000.000/0000-00"), false);
    serieEmit = NovaCaixaDaNota(grade, 2, QStringLiteral("Série"), QStringLiteral("serieEmit"), QStringLiteral("0"), true);
    notaEmit = NovaCaixaDaNota(grade, 3, QStringLiteral("Nota"), QStringLiteral("notaEmit"), QStringLiteral("0"), true);
    descontoEmit =
        NovaCaixaDaNota(grade, 4, QStringLiteral("Valor Desconto"), QStringLiteral("descontoEmit"), QStringLiteral("0,00"), true);
    valorEmit = NovaCaixaDaNota(grade, 5, QStringLiteral("Valor Pago *"), QStringLiteral("valorEmit"), QStringLiteral("0,00"), true);
    ComoValor(descontoEmit);
    ComoValor(valorEmit);
    dataEmit =
        NovaDataHora<QDateEdit>(grade, 6, QStringLiteral("Data Emissão *"), QStringLiteral("dataEmit"), QStringLiteral("dd/MM/yyyy"));
    horaEmit = NovaDataHora<QTimeEdit>(grade, 7, QStringLiteral("Hora Emissão"), QStringLiteral("horaEmit"), QStringLiteral("HH:mm:ss"));
    grade->setColumnStretch(1, 1);
    colunaDigitar->addWidget(cartao);
    btEnviar = NovoBotaoPilula(QStringLiteral("Rectangle11"), QStringLiteral("Enviar"), Cores::Navy, Cores::Khaki);
    colunaDigitar->addWidget(btEnviar);
    btGuardar =
        NovoBotaoPilula(QStringLiteral("btGuardarNotaDigitada"), QStringLiteral("Guardar para enviar depois"), Cores::Beige, Cores::Navy);
    btGuardar->hide();
    colunaDigitar->addWidget(btGuardar);
    colunaDigitar->addStretch(1);
    // Focusing the page puts the cursor in the CNPJ box.
    LayDigitarNota->setFocusProxy(cnpjEmit);

    connect(btVoltar, &QToolButton::clicked, this, &NotaDigitada::btVoltarClick);
    connect(btEnviar, &QPushButton::clicked, this, &NotaDigitada::btEnviarClick);
    // Keeping is handed to `aoGuardar`; with none set the click does nothing.
    connect(btGuardar, &QPushButton::clicked, this, [this] {
        if (aoGuardar) aoGuardar();
    });
    connect(cnpjEmit, &QLineEdit::textEdited, this, &NotaDigitada::cnpjEmitTyping);
    connect(serieEmit, &QLineEdit::textEdited, this, &NotaDigitada::serieEmitTyping);
    connect(notaEmit, &QLineEdit::textEdited, this, &NotaDigitada::notaEmitTyping);
    // The filter turns the CNPJ box's FocusOut into cnpjEmitExit, which pads and formats it.
    cnpjEmit->installEventFilter(this);
    // Return in a box sends what the page holds, as the page's default button would.
    for (QLineEdit *caixa : {cnpjEmit, serieEmit, notaEmit, descontoEmit, valorEmit})
        connect(caixa, &QLineEdit::returnPressed, this, &NotaDigitada::btEnviarClick);
    // Changes are reported only while the keep button is shown.
    const auto mudou = [this] {
        if (aoMudar && btGuardar->isVisible()) aoMudar();
    };
    for (QLineEdit *caixa : {cnpjEmit, serieEmit, notaEmit, descontoEmit, valorEmit}) connect(caixa, &QLineEdit::textEdited, this, mudou);
    // setDate and setTime in Abrir emit these too when the value changes, so opening the page can
    // report a change.
    connect(dataEmit, &QDateEdit::dateChanged, this, mudou);
    connect(horaEmit, &QTimeEdit::timeChanged, this, mudou);
}

void NotaDigitada::OferecerGuardar(bool oferecer) { btGuardar->setVisible(oferecer); }

// The filter is removed before the page and its boxes are deleted, so cnpjEmitExit is not called
// on a box being torn down.
NotaDigitada::~NotaDigitada() {
    cnpjEmit->removeEventFilter(this);
    delete LayDigitarNota;
}

bool NotaDigitada::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == cnpjEmit && evento->type() == QEvent::FocusOut) cnpjEmitExit();
    // The base result is returned, so the FocusOut still reaches the box.
    return QObject::eventFilter(objeto, evento);
}

void NotaDigitada::DefinirParceiro(const QString &nome) { lbNomeParceiro->setText(nome); }

void NotaDigitada::btVoltarClick() { moldura_.paginas.HideLayoutEfeito(LayDigitarNota, true); }

// Boxes are cleared and the date and time set to now before the page is shown. The partner's name
// is left as set.
void NotaDigitada::Abrir() {
    LimpaNota();
    const QDateTime agora = QDateTime::currentDateTime();
    dataEmit->setDate(agora.date());
    horaEmit->setTime(agora.time());
    moldura_.paginas.ShowLayoutEfeito(LayDigitarNota, 0);
}

// Only the five text boxes are cleared. The date, time and partner name are untouched.
void NotaDigitada::LimpaNota() {
    for (QLineEdit *caixa : {cnpjEmit, serieEmit, notaEmit, descontoEmit, valorEmit}) caixa->clear();
}

// Each check focuses its box on failure and stops. Series "A" has no digits and fails; number
// "000" reads as 0 and fails.
void NotaDigitada::btEnviarClick() {
    // A receipt is known by its emitter, series and number: none of them may be missing.
    if (!ValidaCNPJ(cnpjEmit->text())) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("CNPJ do emitente inválido."));
        cnpjEmit->setFocus();
        return;
    }
    if (SoNumeros(serieEmit->text()).isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Série da nota não informada."));
        serieEmit->setFocus();
        return;
    }
    if (SoNumeros(notaEmit->text()).toLongLong() == 0) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Número da nota não informado."));
        notaEmit->setFocus();
        return;
    }
    // The key is built before the amounts are checked but used only once every check passes.
    const QString chave = ChaveDigitada(cnpjEmit->text(), serieEmit->text(), notaEmit->text());
    const QDateTime emissao(dataEmit->date(), horaEmit->time());
    const std::optional<double> lidoDesconto = ValorDaCaixa(descontoEmit->text()), lidoValor = ValorDaCaixa(valorEmit->text());
    if (!ValoresAceitos(lidoDesconto, lidoValor, moldura_.mensagens)) return;
    // ValoresAceitos returned true only when both amounts were read, so both hold a value.
    const double desconto = *lidoDesconto, valor = *lidoValor;
    if (!emissao.isValid()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Data ou Hora inválida."));
        return;
    }
    // The page is passed on, so the handler knows which page sent the receipt.
    if (aoEnviar) aoEnviar(chave, emissao, desconto, valor, LayDigitarNota);
}

void NotaDigitada::cnpjEmitTyping() {
    // Once 14 digits are typed (punctuation ignored), focus moves on to the series.
    if (SoDocumento(cnpjEmit->text()).size() == 14) serieEmit->setFocus();
}

// Fewer than 14 digits are padded with leading zeros before formatting: "1234" becomes
// "00000000001234".
void NotaDigitada::cnpjEmitExit() { cnpjEmit->setText(FormataCNPJ(PreencheEsquerda(SoDocumento(cnpjEmit->text()), 14, u'0'))); }

void NotaDigitada::serieEmitTyping() {
    // The raw text length is counted, punctuation included. Three characters move focus on to the
    // number.
    if (serieEmit->text().size() == 3) notaEmit->setFocus();
}

void NotaDigitada::notaEmitTyping() {
    // Nine characters move focus on to the discount.
    if (notaEmit->text().size() == 9) descontoEmit->setFocus();
}
