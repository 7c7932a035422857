// Handing in a purchase receipt (NFC-e) for credit: typed by the member, or read from the
// receipt's QR code and its consumer page; then the thank-you page.
#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

class QAction;
class QDateEdit;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimeEdit;
class QTimer;
class QToolButton;
class QWidget;
class JanelaPrincipal;
class Rotulo;

class TelaNota : public QObject {
    Q_OBJECT
public:
    explicit TelaNota(JanelaPrincipal &janela);
    ~TelaNota() override;

    // "Informar Nota".
    QWidget *LayInformaNota;
    QToolButton *SpeedButton2;
    Rotulo *ImageQRCode, *lbLerQRCode;
    QPushButton *RectDigitar;
    QLabel *lbCnpjEmit, *lbSerie, *lbNota, *lbValorPago, *lbDtEmissao;
    QLineEdit *edtDesc;
    QPushButton *btEnviarNota;
    // The ways to give a QR code on the desktop.
    QMenu *mnLerQRCode;
    QAction *acQRCodeArquivo, *acQRCodeAreaTransferencia, *acQRCodeCamera;

    // "Digitar Nota".
    QWidget *LayDigitarNota;
    QToolButton *SpeedButton1;
    QLabel *lbNomeParceiro;
    QLineEdit *cnpjEmit, *serieEmit, *notaEmit, *descontoEmit, *valorEmit;
    QDateEdit *dataEmit;
    QTimeEdit *horaEmit;
    QPushButton *Rectangle11;

    // "Nota recebida !".
    QWidget *LayNotaRecebida;
    Rotulo *Label21;

    QTimer *Timer1; // one tick starts the reading of the consumer page
    QString StrQRCode;
    QString ChaveAcesso;
    QDateTime DtEmissao; // invalid: not known

    // The partner was chosen in the list's receipt mode.
    void AbrirParaParceiro();

    void ImageQRCodeClick();
    void RectDigitarClick();
    void Rectangle11Click();
    void btEnviarNotaClick();
    void Timer1Timer();
    void cnpjEmitTyping();
    void cnpjEmitExit();
    void serieEmitTyping();
    void notaEmitTyping();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Label21Click();
    void LimpaNota();

    // The three ways of "Ler QRCode".
    void LerQRCodeDeArquivo();
    void LerQRCodeDaAreaDeTransferencia();
    void LerQRCodeDaCamera();
    // A code's text, from any reader: refused with a message, or kept and the reading started.
    bool UsarTextoQRCode(const QString &texto);

Q_SIGNALS:
    void envioConcluido(const QString &status);  // tests wait on these
    void leituraConcluida(bool cnpjAceito);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void UsarFigura(const QImage &figura);
    void Enviar(const QString &chave, const QDateTime &emissao, double desconto, double valor, QWidget *pagina);

    JanelaPrincipal &janela_;
};
