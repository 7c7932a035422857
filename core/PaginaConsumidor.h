// The consumer page of an NFC-e (the address in the receipt's QR code), fetched once over
// HTTP(S) from an official host.
#pragma once
#include <QString>

#include <atomic>

// The page (its HTML, decoded) of a 200 answer, or of any answer that is a portal's browser
// check, so that the reading can say so. `erro` is set, and the page empty, when it could not
// be had: a host not allowed, no connection, time-out, untrusted certificate, a body past the
// size cap, another status, an address that is not http(s), or `cancelar` set by the owner.
// Redirects are followed (at most 5), each checked as the first.
QString BaixarPagina(const QString &endereco, QString &erro, const std::atomic<bool> *cancelar = nullptr);
