// Dates and times as the back office's files write them, and the day list of a month.
#include "Datas.h"

#include "Posicoes.h"

#include <QDate>

QString FormataData(const QString &d) { return Copia(d, 7, 2) + u'/' + Copia(d, 5, 2) + u'/' + Copia(d, 1, 4); }

QString FormataHora(const QString &h) { return Copia(h, 1, 2) + u':' + Copia(h, 3, 2); }

QStringList PreencheDias(int ano, int mes) {
    QStringList dias{QStringLiteral(" - ")};
    const int total = QDate(ano, mes, 1).daysInMonth();
    for (int dia = 1; dia <= total; ++dia) dias << QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
    return dias;
}
