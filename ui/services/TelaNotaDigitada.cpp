// Handing in a receipt typed by the member: emitter, series, number, amounts and emission date.
#include "TelaNota.h"

#include "core/ChaveNota.h"
#include "ui/look/Pecas.h"
#include "ui/frame/CamadaMensagem.h"
#include "util/CamposFixos.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

namespace {
// The title of every warning on the typed page.
const QString ops = QStringLiteral("Ops!");
}

// The date and time boxes start at the moment the page opens; the text boxes are emptied by
// LimpaNota.
void TelaNota::RectDigitarClick() {
    LimparLeitura(); // the typed receipt is another receipt
    LimpaNota();
    const QDateTime agora = QDateTime::currentDateTime();
    dataEmit->setDate(agora.date());
    horaEmit->setTime(agora.time());
    moldura_.paginas.ShowLayoutEfeito(LayDigitarNota, 0);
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
    // Empty or all zeros counts as missing: "000" and "" both give 0 from toLongLong.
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
    // LayDigitarNota is passed so Enviar hides this page when the receipt is received.
    Enviar(chave, emissao, desconto, valor, LayDigitarNota);
}

void TelaNota::cnpjEmitTyping() {
    // Punctuation is ignored: focus moves on once 14 digits are typed; the series moves on at 3
    // characters, the number at 9.
    if (SoNumeros(cnpjEmit->text()).size() == 14) serieEmit->setFocus();
}

// On leaving, the digits are padded on the left to 14 with zeros before formatting: "1234" becomes
// "00000000001234".
void TelaNota::cnpjEmitExit() { cnpjEmit->setText(FormataCNPJ(PreencheEsquerda(SoNumeros(cnpjEmit->text()), 14, u'0'))); }

void TelaNota::serieEmitTyping() {
    if (serieEmit->text().size() == 3) notaEmit->setFocus();
}

void TelaNota::notaEmitTyping() {
    if (notaEmit->text().size() == 9) descontoEmit->setFocus();
}

