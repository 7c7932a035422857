// Brazilian document numbers (CPF, CNPJ) and the display formats of documents, postal codes
// and phone numbers.
#pragma once
#include <QString>

bool ValidaCPF(const QString &texto);
bool ValidaCNPJ(const QString &texto);
QString SoNumeros(const QString &texto);

// Fixed character ranges, no length check: a short input gives short pieces.
QString FormataCPF(const QString &digitos);
QString FormataCNPJ(const QString &digitos);
QString FormataCEP(const QString &digitos);
QString FormataFone(const QString &digitos);
