// The consumer page of an NFC-e (the address in the receipt's QR code): fetched once over
// HTTP(S) and read for the value paid and the emission date-time.
#pragma once
#include <QDateTime>
#include <QString>

#include <atomic>

// The page's text: the body of a 200 answer, empty for any other status. `erro` is set (and
// the text empty) when the page could not be fetched at all: no connection, time-out,
// untrusted certificate, a body past the size cap, an address that is not http(s), or
// `cancelar` set by the owner.
QString BaixarPagina(const QString &endereco, QString &erro, const std::atomic<bool> *cancelar = nullptr);

// Every TAB becomes a blank, then blanks and control characters go from both ends.
QString LimpaTabs(const QString &texto);

struct DadosPaginaConsumidor {
    bool cnpjAceito = false; // the issuer's CNPJ was found and is valid; nothing else counts without it
    QString valorPago;       // as the page writes it, "12,34"
    QDateTime emissao;       // invalid when it could not be read
};

// Reads a normalised page: the issuer's CNPJ after "CNPJ:", then, from "Inscrição Estadual:"
// on, the value after "Qtd. Total de Itens" and "Valor Total R$", then the date-time between
// "Data de Emissão:" and "- Via Consumidor".
DadosPaginaConsumidor LerPaginaConsumidor(const QString &pagina);

// "dd/MM/yyyy hh:mm:ss" (seconds or the time may be missing), blanks around allowed.
QDateTime LerDataHoraEmissao(const QString &texto);
