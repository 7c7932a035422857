// The birth date pickers.
#include "DataDeNascimento.h"

#include "Pecas.h"
#include "Seletor.h"
#include "util/Datas.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The list runs from here to sixteen years before the current one: in 2025 that is 1900 to 2009.
constexpr int primeiroAno = 1900;

// Any text that is not an integer gives 0, the placeholders " -" and " - " included; every caller
// reads 0 as "not chosen".
int Numero(const QString &texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
int Numero(const QLabel *rotulo) { return Numero(rotulo->text()); }

// Shows `texto` in the picker without the change handlers running.
void Mostrar(Seletor *seletor, const QString &texto) {
    const QSignalBlocker bloqueio(seletor);
    // findText gives -1 for a text the list lacks; qMax turns that into the first entry rather
    // than no entry.
    seletor->setCurrentIndex(qMax(0, seletor->findText(texto)));
}

} // namespace

DataDeNascimento::DataDeNascimento(QObject *pai) : QObject(pai) {
    QStringList anos;
    for (int ano = primeiroAno; ano <= QDate::currentDate().year() - 16; ++ano) anos << QString::number(ano);
    // Index 0 is the placeholder " -", then "01" to "12"; the day list's placeholder is " - ",
    // with a space on each side, a different text.
    QStringList meses{QStringLiteral(" -")};
    for (int mes = 1; mes <= 12; ++mes) meses << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    cbAno = new Seletor(QStringLiteral("cbAno"), anos);
    cbMes = new Seletor(QStringLiteral("cbMes"), meses);
    cbDia = new Seletor(QStringLiteral("cbDia"), {QStringLiteral(" - ")});
    // The year starts on 1950, the month and day on their placeholders; the day list holds only "
    // - " until a month is chosen.
    lbAno = new QLabel(QStringLiteral("1950"));
    lbMes = new QLabel(cbMes->currentText());
    lbDia = new QLabel(QStringLiteral(" - "));
    Mostrar(cbAno, lbAno->text()); // the picker starts on the value it stands for
    linha = new QHBoxLayout;
    const std::pair<Seletor *, QLabel *> partes[] = {{cbAno, lbAno}, {cbMes, lbMes}, {cbDia, lbDia}};
    const char *legendas[] = {"Ano *", "Mês", "Dia"};
    const char *nomes[] = {"lbAno", "lbMes", "lbDia"};
    for (int i = 0; i < 3; ++i) {
        auto *parte = new QVBoxLayout;
        parte->addWidget(NovaLegenda(QString::fromUtf8(legendas[i]), partes[i].first));
        parte->addWidget(partes[i].first);
        partes[i].second->setObjectName(QString::fromLatin1(nomes[i]));
        partes[i].second->hide(); // what is saved
        parte->addWidget(partes[i].second);
        linha->addLayout(parte, i == 0 ? 3 : 2);
    }
    // Connected last, so the selections made above run no handler.
    connect(cbAno, &QComboBox::currentIndexChanged, this, &DataDeNascimento::cbAnoChange);
    connect(cbMes, &QComboBox::currentIndexChanged, this, &DataDeNascimento::cbMesChange);
    connect(cbDia, &QComboBox::currentIndexChanged, this, &DataDeNascimento::cbDiaChange);
}

void DataDeNascimento::cbAnoChange() {
    lbAno->setText(cbAno->currentText());
    refazerDias(); // 29 February comes and goes with the year
}

void DataDeNascimento::cbMesChange() {
    lbMes->setText(cbMes->currentText());
    refazerDias();
}

void DataDeNascimento::cbDiaChange() { lbDia->setText(cbDia->currentText()); }

void DataDeNascimento::refazerDias() {
    const int mes = Numero(lbMes);
    // With no month chosen (0), the day list is the placeholder alone.
    const QStringList dias = mes >= 1 && mes <= 12 ? PreencheDias(Numero(lbAno), mes) : QStringList{QStringLiteral(" - ")};
    {
        // Blocked so that clearing and refilling never call cbDiaChange, which would copy a
        // passing entry into lbDia.
        const QSignalBlocker bloqueio(cbDia);
        cbDia->clear();
        cbDia->addItems(dias);
    }
    // A day the new month lacks (31 in April) is no longer shown, so it is no longer held.
    const int dia = int(dias.indexOf(lbDia->text()));
    // lbDia "31" with month "04": if the new list lacks "31", indexOf gives -1 and the first entry
    // is shown. Index 0 also shows dias.first(), the same text.
    Mostrar(cbDia, dia > 0 ? lbDia->text() : dias.first());
    // The label is copied back from the picker, so the two agree.
    lbDia->setText(cbDia->currentText());
}

QString DataDeNascimento::Nascimento() const {
    const auto doisDigitos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Year "1985", month "03", day " - " gives "19850300": the unchosen day becomes "00".
    return lbAno->text().trimmed() + doisDigitos(Numero(lbMes)) + doisDigitos(Numero(lbDia));
}

bool DataDeNascimento::Valida() const {
    const int ano = Numero(lbAno), mes = Numero(lbMes), dia = Numero(lbDia);
    // Any unchosen part counts as valid; all three chosen as 2001, 02, 29 is no date, so false.
    return !(ano > 0 && mes > 0 && dia > 0) || QDate(ano, mes, dia).isValid();
}

void DataDeNascimento::Definir(const QString &yyyymmdd) {
    const QString ano = yyyymmdd.mid(0, 4);
    // A stored year outside the list (before 1900, or this very year) is added, so that the
    // picker shows what the record holds.
    if (cbAno->findText(ano) < 0 && ano.size() == 4 && Numero(ano) > 0) {
        const QSignalBlocker bloqueio(cbAno);
        int antes = 0;
        while (antes < cbAno->count() && Numero(cbAno->itemText(antes)) < Numero(ano)) ++antes;
        cbAno->insertItem(antes, ano);
    }
    // For "19851300" the month is 13, so the picker shows " -".
    const int mes = Numero(yyyymmdd.mid(4, 2));
    lbAno->setText(ano);
    Mostrar(cbAno, ano);
    Mostrar(cbMes, mes >= 1 && mes <= 12 ? yyyymmdd.mid(4, 2) : QStringLiteral(" -"));
    lbMes->setText(cbMes->currentText());
    // The day label is set straight from the string, and the month label before this call, because
    // refazerDias reads both labels and keeps the day only if the new list has it.
    lbDia->setText(yyyymmdd.mid(6, 2));
    refazerDias();
}
