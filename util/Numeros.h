// Number display in the client's locale (Brazilian by default, whatever the machine's locale).
#pragma once
#include <QLocale>
#include <QString>

// The locale every number and date of the client is written in; set once at start.
QLocale LocalCliente();
void DefinirLocalCliente(const QLocale &local);

// A whole number of hundredths (or thousandths) written "#,##0.00" ("#,##0.000"): exact, no
// floating point in between.
QString FormataInteiroFixo(qint64 unidades, int casas);

// A number as a Brazilian system writes it: "1.500,50", "10", "-3,2"; false when it is not one
// or lies beyond ±999.999.999,9999 (what an amount field of the records holds).
bool NumeroBrasileiro(QStringView texto, double &valor);

// An amount typed in an edit box or read from a page, always the Brazilian way ("1.234,56",
// "R$ 12,34"), whatever the client's locale; "12.34", a decimal point with one or two digits
// after it, is 12,34 too. 0 when it is not an amount.
double ValorDoTexto(const QString &texto);
