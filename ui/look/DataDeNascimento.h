// The birth date as the registration and the profile take it: three pickers (year, month, day)
// whose values are held in three hidden labels. Whatever changes a picker's entry changes its
// label at once, so what the pickers show is what is saved. Choosing a year or a month rebuilds
// the day list for it; the day is kept when that month has it.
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

    void cbAnoChange();
    void cbMesChange();
    void cbDiaChange();

    // "yyyymmdd": the year as its label reads, month and day as two digits, "00" for a part
    // that is not a number.
    QString Nascimento() const;
    // False when day, month and year are all chosen and are no calendar date.
    bool Valida() const;
    // The parts of a stored "yyyymmdd", shown by the pickers as well.
    void Definir(const QString &yyyymmdd);

private:
    void refazerDias(); // the day list of the chosen month and year, the day kept when it fits
};
