// "Minhas notas": every receipt this member handed in from this machine, newest first, with the
// date handed in, partner, emitter, receipt date, value and state (na fila, enviada e recebida,
// recusada: the reason); a month filter, and the month's total credited as the back office
// accepted it.
#pragma once
#include "core/ArquivoDeNotas.h"
#include "ui/frame/Moldura.h"

#include <QList>
#include <QObject>

class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;
class QWidget;

class TelaMinhasNotas : public QObject {
    Q_OBJECT
public:
    explicit TelaMinhasNotas(const Moldura &moldura);
    ~TelaMinhasNotas() override;
    QList<QWidget *> paginas() const { return {LayMinhasNotas}; }

    void Abrir(); // reads the store again and shows the page
    void cbMesChange();
    void btVoltarClick();

private:
    QWidget *LayMinhasNotas;
    QToolButton *btVoltar;
    QComboBox *cbMes;
    QTableWidget *gradeMinhasNotas;
    QLabel *lbTotalDoMes;

    QList<NotaRegistrada> notas_;
    Moldura moldura_;
};
