// Handing in a purchase receipt (NFC-e) for credit: read from the receipt's QR code and its
// consumer page, or typed by the member (NotaDigitada); then the thank-you page.
#pragma once
#include "core/ArquivoDeNotas.h"
#include "ui/frame/Moldura.h"
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDateTimeEdit;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class Rotulo;
class NotaDigitada;
class TelaNotasLidas;

class TelaNota : public QObject {
    Q_OBJECT
public:
    explicit TelaNota(const Moldura &moldura);
    ~TelaNota() override;
    // The screen's pages: the code's, the typed one, the thank-you page.
    QList<QWidget *> paginas() const;

    QString StrQRCode;
    QString ChaveAcesso;
    QDateTime DtEmissao; // invalid: not known

    // The partner was chosen in the list's receipt mode.
    void AbrirParaParceiro();

    void ImageQRCodeClick();
    void RectDigitarClick();
    void btEnviarNotaClick();
    // The receipt whose sending found no back office: kept on this machine, to go by itself
    // after the next online login.
    void btGuardarNotaClick();
    void LerPaginaDaNota();
    void btVoltarClick();
    void btFecharRecebidaClick();
    // Nothing of an earlier receipt stays: key, code, value, date, discount, on screen and held.
    void LimparLeitura();

    // The ways of "Ler QRCode": picture files (one, or several read into a list), a folder of
    // pictures, the clipboard, the webcam.
    void LerQRCodeDeArquivo();
    void LerQRCodesDePasta();
    void LerQRCodeDaAreaDeTransferencia();
    void LerQRCodeDaCamera();
    // A code's text, from any reader: refused with a message, or kept and the reading started.
    bool UsarTextoQRCode(const QString &texto);
    // A picture from any way (file, clipboard, webcam, drop): decoded off the user-interface
    // thread; a picture with several receipts' codes lets the member pick one.
    void UsarFigura(const QImage &figura);
    void UsarArquivoDeFigura(const QString &caminho); // read on the worker as well
    // Several pictures (or folders of them): every receipt found goes to the "Notas lidas" list.
    void LerVariasFiguras(const QStringList &caminhos);
    // In the limited mode: pictures chosen by the member, read into the list to be kept.
    void LerNotasParaGuardar();
    TelaNotasLidas &notasLidas() { return *notasLidas_; }
    // Ctrl+V on the receipt page: a picture, or a receipt's address as text.
    void Colar();

Q_SIGNALS:
    void envioConcluido(const QString &status); // tests wait on these
    void leituraConcluida(bool lida);           // the page was the receipt's and could be read
    void figuraLida(int codigos);               // a picture's decoding ended, with this many receipts' codes

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // "Informar Nota".
    QWidget *LayInformaNota;
    QToolButton *btVoltar;
    Rotulo *ImageQRCode, *lbLerQRCode;
    QPushButton *RectDigitar;
    QLabel *lbCnpjEmit, *lbSerie, *lbNota, *lbValorPago, *lbDtEmissao;
    QLineEdit *edtDesc;
    // Typed by the member when the page could not give them (hidden otherwise).
    QLineEdit *edtValorPago;
    QDateTimeEdit *dtEmissao;
    QPushButton *btEnviarNota;
    QPushButton *btGuardarNota; // offered when the back office could not be reached
    // The ways to give a QR code on the desktop.
    QMenu *mnLerQRCode;
    QAction *acQRCodeArquivo, *acQRCodePasta, *acQRCodeAreaTransferencia, *acQRCodeCamera;
    QMenu *mnEscolherNota; // the receipts of a picture that holds several codes
    // "Nota recebida !".
    QWidget *LayNotaRecebida;
    Rotulo *btFecharRecebida;
    QTimer *relogioDaLeitura;                                      // one tick starts the reading of the consumer page
    void UsarDadosSoltos(const class QMimeData *dados);            // a drop or a paste: picture, file or address
    void decodificar(std::function<QImage(QString &erro)> figura); // on a worker, then the outcome
    void mostrarChave();                                           // the emitter, series and number of the key read
    void pedirValores(bool valor, bool data);                      // boxes for what the page did not give
    void Enviar(const QString &chave, const QDateTime &emissao, double desconto, double valor, QWidget *pagina);
    // What was offered to be kept; none after another receipt, or once kept.
    void oferecerGuardar(std::optional<NotaRegistrada> nota);
    std::optional<NotaRegistrada> naoEnviada_;

    class QGridLayout *completarGrade_ = nullptr;
    std::unique_ptr<NotaDigitada> digitada_;
    std::unique_ptr<TelaNotasLidas> notasLidas_;
    Moldura moldura_;
};
