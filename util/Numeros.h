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

// An amount typed in an edit box ("1.234,56"): without its "." and trimmed, read with the
// client's decimal separator; 0 when it is not a number.
double ValorDoTexto(const QString &texto);
