// The consumer page of an NFC-e (the address in the receipt's QR code): fetched once over
// HTTP(S) from an official host and read, on its text, for the issuer's CNPJ, the value paid
// and the emission date-time.
#pragma once
#include <QDateTime>
#include <QString>

#include <atomic>

// The page's text (markup gone) of a 200 answer. `erro` is set, and the text empty, when the
// page could not be had: a host not allowed, no connection, time-out, untrusted certificate, a
// body past the size cap, a status other than 200, an address that is not http(s), or
// `cancelar` set by the owner. Redirects are followed (at most 5), each checked as the first.
QString BaixarPagina(const QString &endereco, QString &erro, const std::atomic<bool> *cancelar = nullptr);

struct DadosPaginaConsumidor {
    bool cnpjAceito = false; // the issuer's CNPJ was found and is valid; nothing else counts without it
    QString valorPago;       // as the page writes it, "12,34"; empty when no label carries a value
    QDateTime emissao;       // invalid when it could not be read
};

// Reads a page's text: the issuer's CNPJ after "CNPJ", then the value that follows its own
// label ("Valor Total R$", else "Valor a pagar R$", else "Valor pago R$"; from "Qtd. Total de
// Itens" on when the page has it), then the date-time after "Data de Emissão" (or "Emissão").
// A value is taken only right after its label, never from elsewhere on the page.
DadosPaginaConsumidor LerPaginaConsumidor(const QString &texto);

// "dd/MM/yyyy hh:mm:ss": one-digit day and month, no seconds, no time, and a time-zone suffix
// ("-03:00", dropped: the receipt's own clock is the one the back office matches) all read.
QDateTime LerDataHoraEmissao(const QString &texto);
