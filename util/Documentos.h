// Brazilian document numbers (CPF, CNPJ) and the display formats of documents, postal codes
// and phone numbers.
#pragma once
#include <QString>

bool ValidaCPF(const QString &texto);
bool ValidaCNPJ(const QString &texto);
QString SoNumeros(const QString &texto);
// The member kind a document stands for: "1" for a CPF (11 digits), "2" for a CNPJ (14), empty
// for anything else (the all-zero placeholder included).
QString TipoDoDocumento(const QString &documento);

// Fixed character ranges, no length check: a short input gives short pieces.
QString FormataCPF(const QString &digitos);
QString FormataCNPJ(const QString &digitos);
QString FormataCEP(const QString &digitos);
QString FormataFone(const QString &digitos);
