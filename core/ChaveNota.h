// The 44-digit access key of a receipt (NF-e/NFC-e layout): the key built from typed data, the
// key read from the text of a receipt's QR code, and the check of a read key.
#pragma once
#include <QString>

// The fields of a key at their places: the emitter's CNPJ (places 7-20), the model (21-22), the
// series (23-25) and the receipt's number (26-34).
QString EmitenteDaChave(const QString &chave);
QString ModeloDaChave(const QString &chave);
QString SerieDaChave(const QString &chave);
QString NumeroDaChave(const QString &chave);

// Zeros, then the CNPJ's digits (14), "00", the series (3) and the number (9) at their places,
// then zeros: always 44 characters. Series and number go in as typed, cut or left-filled with "0".
QString ChaveDigitada(const QString &cnpj, const QString &serie, const QString &nota);

// The key of a code text: the value of its query parameter "p" (any case, any place among the
// parameters; "chNFe" in the older form), percent-decoded, up to the first "|", without blanks
// and dots. Empty, with `erro` set, when there is no such parameter (an address that is not a
// receipt's says so) or the key is not 44 digits.
QString ChaveDoQRCode(const QString &texto, QString &erro);

// Empty when `chave` is a good NFC-e key: 44 digits, model "65" at positions 21-22 and the
// modulus-11 check digit at position 44. Otherwise the reason, ready to show.
QString MotivoChaveInvalida(const QString &chave);

// The modulus-11 check digit of the first 43 digits (weights 2 to 9 from the right).
int DigitoVerificadorChave(const QString &digitos43);
