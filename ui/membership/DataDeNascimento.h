// The birth date as the registration and the profile take it: three pickers (year, month, day)
// whose values are taken when their lists close, held in three hidden labels. Choosing a month
// rebuilds the day list for it; the day keeps its value until a day is chosen again.
#pragma once
#include <QObject>
#include <QString>

class QHBoxLayout;
class QLabel;
class Seletor;

class DataDeNascimento : public QObject {
    Q_OBJECT
public:
    explicit DataDeNascimento(QObject *pai);

    Seletor *cbAno, *cbMes, *cbDia;
    QLabel *lbAno, *lbMes, *lbDia;
    QHBoxLayout *linha; // the three pickers with their captions, to be placed on a page

    void cbAnoClosePopup();
    void cbMesClosePopup();
    void cbDiaClosePopup();

    // "yyyymmdd": the year as its label reads, month and day as two digits, "00" for a part
    // that is not a number.
    QString Nascimento() const;
    // False when day, month and year are all chosen and are no calendar date.
    bool Valida() const;
    // The parts of a stored "yyyymmdd", shown by the pickers as well.
    void Definir(const QString &yyyymmdd);
};
