// The membership card: the face (first name, member number, photo, last consultation with the
// positive mark, QR code of the document) drawn off-screen, turned upright and shown on its page,
// and saved as a PNG file when the member asks.
#pragma once
#include "ui/frame/Moldura.h"
#include <QImage>
#include <QObject>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

class TelaCarteirinha : public QObject {
    Q_OBJECT
public:
    explicit TelaCarteirinha(const Moldura &moldura);
    ~TelaCarteirinha() override;

    QImage cartao; // the card picture as shown (portrait)

    // Fills the face from Amigo, makes the picture and shows the page.
    void RecCarteirinhaClick();
    void btSalvarCarteirinhaClick();
    void btVoltarClick();
    // The positive mark: status "0" and a consultation not before today.
    static bool MarcaPositiva(const QString &status, const QString &dhConsulta, const QDate &hoje);
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayCarteirinha, RecCarteirinha}; }

private:
    // The face, 437 × 241, never shown itself.
    QWidget *RecCarteirinha;
    QWidget *faceDoCartao; // the card artwork, the whole face
    QLabel *lbFirstName, *lbNome, *lbIdent, *lbdhconsulta, *imgPositivo, *ImgFoto, *imgResult;
    // The card page.
    QWidget *LayCarteirinha;
    QToolButton *btVoltar;
    QLabel *ImgCarteirinha;
    QPushButton *btSalvarCarteirinha;
    Moldura moldura_;
};
