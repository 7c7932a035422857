// The birth date pickers.
#include "DataDeNascimento.h"

#include "ui/look/Pecas.h"
#include "ui/look/Seletor.h"
#include "util/Datas.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Text that is not a number, such as the " - " placeholder, gives 0, which the other methods treat
// as not chosen.
int Numero(const QLabel *rotulo) {
    bool ok = false;
    const int n = rotulo->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

DataDeNascimento::DataDeNascimento(QObject *pai) : QObject(pai) {
    QStringList anos;
    // The year list runs from 1950 to 16 years before the current year, so a date that is too
    // recent cannot be picked.
    for (int ano = 1950; ano <= QDate::currentDate().year() - 16; ++ano) anos << QString::number(ano);
    // The " -" placeholder at index 0 puts month m at index m, which Definir relies on.
    QStringList meses{QStringLiteral(" -")};
    for (int mes = 1; mes <= 12; ++mes) meses << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    cbAno = new Seletor(QStringLiteral("cbAno"), anos);
    cbMes = new Seletor(QStringLiteral("cbMes"), meses);
    // The day picker starts with only the placeholder and gets real days once a month's list
    // closes.
    cbDia = new Seletor(QStringLiteral("cbDia"), {QStringLiteral(" - ")});
    lbAno = new QLabel(QStringLiteral("1950"));
    lbMes = new QLabel(QStringLiteral(" - "));
    lbDia = new QLabel(QStringLiteral(" - "));
    linha = new QHBoxLayout;
    const std::pair<Seletor *, QLabel *> partes[] = {{cbAno, lbAno}, {cbMes, lbMes}, {cbDia, lbDia}};
    const char *legendas[] = {"Ano *", "Mês", "Dia"};
    const char *nomes[] = {"lbAno", "lbMes", "lbDia"};
    for (int i = 0; i < 3; ++i) {
        auto *parte = new QVBoxLayout;
        parte->addWidget(NovaLegenda(QString::fromUtf8(legendas[i])));
        parte->addWidget(partes[i].first);
        partes[i].second->setObjectName(QString::fromLatin1(nomes[i]));
        partes[i].second->hide(); // what is saved: the value taken when a list closed
        parte->addWidget(partes[i].second);
        // The year column gets a stretch of 3 against 2 for month and day.
        linha->addLayout(parte, i == 0 ? 3 : 2);
    }
    connect(cbAno, &Seletor::listaFechada, this, &DataDeNascimento::cbAnoClosePopup);
    connect(cbMes, &Seletor::listaFechada, this, &DataDeNascimento::cbMesClosePopup);
    connect(cbDia, &Seletor::listaFechada, this, &DataDeNascimento::cbDiaClosePopup);
}

void DataDeNascimento::cbAnoClosePopup() { lbAno->setText(cbAno->currentText()); }

void DataDeNascimento::cbMesClosePopup() {
    lbMes->setText(cbMes->currentText());
    // Closing the list on the placeholder gives 0. The day list is then left as it was, and only
    // its index returns to 0.
    if (const int mes = Numero(lbMes); mes > 0) {
        cbDia->clear();
        // The days are rebuilt from the year label's number and the chosen month.
        cbDia->addItems(PreencheDias(Numero(lbAno), mes));
    }
    cbDia->setCurrentIndex(0); // the day label keeps its value until a day is chosen again
}

void DataDeNascimento::cbDiaClosePopup() { lbDia->setText(cbDia->currentText()); }

QString DataDeNascimento::Nascimento() const {
    const auto doisDigitos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Example: labels "1985", "03" and "7" give "19850307". An unchosen month or day gives "00",
    // and the year is only trimmed, not padded.
    return lbAno->text().trimmed() + doisDigitos(Numero(lbMes)) + doisDigitos(Numero(lbDia));
}

bool DataDeNascimento::Valida() const {
    const int ano = Numero(lbAno), mes = Numero(lbMes), dia = Numero(lbDia);
    // A partly chosen date counts as valid; only a complete one is checked against the calendar,
    // so the 31st of a 30-day month fails.
    return !(ano > 0 && mes > 0 && dia > 0) || QDate(ano, mes, dia).isValid();
}

void DataDeNascimento::Definir(const QString &yyyymmdd) {
    // The text is read as yyyymmdd; a shorter string leaves the later labels short or empty.
    lbAno->setText(yyyymmdd.mid(0, 4));
    lbMes->setText(yyyymmdd.mid(4, 2));
    lbDia->setText(yyyymmdd.mid(6, 2));
    // The pickers show the stored date too (a member must not see 1950 for a date of 1985);
    // what is saved stays what the labels hold.
    cbAno->setCurrentIndex(qMax(0, cbAno->findText(lbAno->text())));
    const int mes = Numero(lbMes);
    // The month's number is its index, thanks to the placeholder at 0; a month outside 1 to 12
    // shows the placeholder.
    cbMes->setCurrentIndex(mes >= 1 && mes <= 12 ? mes : 0);
    cbDia->clear();
    if (mes >= 1 && mes <= 12) cbDia->addItems(PreencheDias(Numero(lbAno), mes));
    else cbDia->addItem(QStringLiteral(" - "));
    // A day not in the rebuilt list falls back to the first entry, while the day label keeps the
    // stored value.
    cbDia->setCurrentIndex(qMax(0, cbDia->findText(lbDia->text())));
}
