// Dates and times as the back office's files write them, and the day list of a month.
#pragma once
#include <QString>
#include <QStringList>

QString FormataData(const QString &yyyymmdd); // "dd/mm/yyyy" by fixed positions
QString FormataHora(const QString &hhmm);     // "hh:mm"
// " - " followed by "01" .. the last day of that month (leap years included).
QStringList PreencheDias(int ano, int mes);
