// "Minhas notas": every receipt this member handed in from this machine, newest first, with the
// date handed in, partner, emitter, receipt date, value and state (na fila, enviada e recebida,
// recusada: the reason); a month filter, and the month's total credited as the back office
// accepted it. In the limited mode, where "Informar Nota" cannot be used, it offers to read
// receipts to be kept and sent after the next online login.
#pragma once
#include "core/ArquivoDeNotas.h"
#include "ui/frame/Moldura.h"

#include <QList>
#include <QObject>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

class TelaMinhasNotas : public QObject {
    Q_OBJECT
public:
    explicit TelaMinhasNotas(const Moldura &moldura);
    ~TelaMinhasNotas() override;
    QList<QWidget *> paginas() const { return {LayMinhasNotas}; }

    void Abrir();                     // reads the store again and shows the page
    void Atualizar();                 // reads the store again
    std::function<void()> aoLerNotas; // "Ler notas para guardar", in the limited mode
    void cbMesChange();
    void btVoltarClick();

private:
    QWidget *LayMinhasNotas;
    QToolButton *btVoltar;
    QComboBox *cbMes;
    QTableWidget *gradeMinhasNotas;
    QLabel *lbTotalDoMes;
    QPushButton *btLerNotas;

    QList<NotaRegistrada> notas_;
    QString avisoDoArquivo_; // the store set aside, or not to be had
    Moldura moldura_;
};
