// The typed way of handing in a receipt ("Digitar Nota"): the member types the emitter's CNPJ,
// the series, the number, the amounts and the emission date; the checked receipt goes to the
// screen's sending routine through aoEnviar.
#pragma once
#include "ui/frame/Moldura.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
class QWidget;

class NotaDigitada : public QObject {
    Q_OBJECT
public:
    explicit NotaDigitada(const Moldura &moldura);
    ~NotaDigitada() override;

    QWidget *pagina() const { return LayDigitarNota; }
    // Empty boxes, now as the emission date, and the page slides in.
    void Abrir();
    void DefinirParceiro(const QString &nome);
    std::function<void(const QString &chave, const QDateTime &emissao, double desconto, double valor, QWidget *pagina)> aoEnviar;
    // "Guardar para enviar depois", offered when the receipt sent found no back office; a box
    // edited makes another receipt, and the offer goes.
    std::function<void()> aoGuardar, aoMudar;
    void OferecerGuardar(bool oferecer);

    void btEnviarClick();
    void cnpjEmitTyping();
    void cnpjEmitExit();
    void serieEmitTyping();
    void notaEmitTyping();
    void btVoltarClick();
    void LimpaNota();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *LayDigitarNota;
    QToolButton *btVoltar;
    QLabel *lbNomeParceiro;
    QLineEdit *cnpjEmit, *serieEmit, *notaEmit, *descontoEmit, *valorEmit;
    QDateEdit *dataEmit;
    QTimeEdit *horaEmit;
    QPushButton *btEnviar;
    QPushButton *btGuardar;
    Moldura moldura_;
};
