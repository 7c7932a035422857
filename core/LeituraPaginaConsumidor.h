// Reading an NFC-e consumer page: the emitter, the amount the member paid and the emission
// date-time, from the layouts the state portals serve (the short one of most states, the
// detailed one with tabs, states' own labels, a receipt drawn by the page's script).
#pragma once
#include <QDateTime>
#include <QString>

enum class LeituraDaPagina {
    Lida,        // the page is the receipt's; its value and date may still be missing
    SemDados,    // no emitter's CNPJ on the page, nor in its scripts
    OutraNota,   // the emitter or the printed key is not the code's: nothing of the page counts
    Verificacao, // no receipt: the portal asks for a browser's check (captcha, anti-robot page)
};

struct DadosPaginaConsumidor {
    LeituraDaPagina leitura = LeituraDaPagina::SemDados;
    QString cnpjEmitente; // its 14 characters, no punctuation
    QString valorPago;    // as the page writes it, "122,53"; empty when none could be trusted
    QDateTime emissao;    // invalid when it could not be read
};

// Reads a page (its HTML as text) against the access key read from the receipt's code. The
// emitter is the first valid CNPJ after the "Emitente" heading, or the page's first; it must be
// the key's places 7 to 20, and a key the page prints must be the key.
// The value is the one after the first of its labels that the page has: "Valor a pagar"; the
// note's total ("Valor Total da NFC-e", "Valor Total da Nota Fiscal"), which is after
// discounts; "Valor pago" when it is not more than the total (cash handed over is); "Valor
// total" only on a page without a discount. A value counts only right after its label (a
// currency sign, in parentheses or its own cell, and a colon may stand between), so a payment
// form's amount and the change are never taken.
DadosPaginaConsumidor LerPaginaConsumidor(const QString &html, const QString &chave);

// A portal's page that asks for a browser instead of showing the receipt: a captcha, a
// "checking your browser" or anti-robot challenge.
bool PaginaDeVerificacao(const QString &html);

// "dd/MM/yyyy hh:mm:ss": one-digit day and month, no seconds, no time, and a time-zone suffix
// ("-03:00", dropped: the receipt's own clock is the one the back office matches) all read.
QDateTime LerDataHoraEmissao(const QString &texto);
