// Brazilian document numbers (CPF, CNPJ) and the display formats of documents, postal codes
// and phone numbers.
#pragma once
#include <QString>

// The modulus-11 check digit of a run of characters, as CNPJs and receipt keys use it: each
// character counts its code minus 48 (a digit its value, "A" 17, "Z" 42), weights 2 to 9
// repeating from the right, a remainder below 2 gives 0.
int DigitoModulo11(QStringView digitos);

bool ValidaCPF(const QString &texto);
bool ValidaCNPJ(const QString &texto);
QString SoNumeros(const QString &texto);
// The characters of a typed document: digits and letters A to Z, a lower-case letter taken as
// its capital; dots, slashes, dashes and blanks dropped. A CNPJ may hold letters in its first
// twelve places (the alphanumeric CNPJ); a CPF is digits only.
QString SoDocumento(const QString &texto);
// The member kind a document stands for: "1" for a CPF (11 digits), "2" for a CNPJ (14
// characters), empty for anything else (the all-zero placeholder included).
QString TipoDoDocumento(const QString &documento);

// Fixed character ranges, no length check: a short input gives short pieces.
QString FormataCPF(const QString &digitos);
QString FormataCNPJ(const QString &digitos);
QString FormataCEP(const QString &digitos);
QString FormataFone(const QString &digitos);
