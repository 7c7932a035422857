// The webcam window (Qt Multimedia), a module loaded the first time a picture is taken, so that
// the program does not carry Qt Multimedia before it is used.
#include <QCamera>
#include <QDialog>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

// The picture taken, or an empty image with `motivo` saying why (empty when the member cancelled).
extern "C" Q_DECL_EXPORT void TirarFotoDaCamera(QWidget *pai, QImage *tirada, QString *motivo) {
    if (QMediaDevices::videoInputs().isEmpty()) {
        *motivo = QStringLiteral("Nenhuma câmera encontrada neste computador.");
        return;
    }
    QDialog janela(pai);
    janela.setWindowTitle(QStringLiteral("Câmera"));
    janela.resize(480, 420);
    auto *coluna = new QVBoxLayout(&janela);
    auto *imagem = new QVideoWidget;
    coluna->addWidget(imagem, 1);
    auto *botoes = new QHBoxLayout;
    auto *capturar = new QPushButton(QStringLiteral("Capturar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"));
    capturar->setDefault(true);
    botoes->addStretch(1);
    botoes->addWidget(cancelar);
    botoes->addWidget(capturar);
    coluna->addLayout(botoes);

    QCamera camera(QMediaDevices::defaultVideoInput());
    QImageCapture captura;
    QMediaCaptureSession sessao;
    sessao.setCamera(&camera);
    sessao.setImageCapture(&captura);
    sessao.setVideoOutput(imagem);
    QObject::connect(&captura, &QImageCapture::imageCaptured, &janela, [&](int, const QImage &figura) {
        *tirada = figura;
        janela.accept();
    });
    QObject::connect(&captura, &QImageCapture::errorOccurred, &janela, [&](int, QImageCapture::Error, const QString &erro) {
        *motivo = erro;
        janela.reject();
    });
    QObject::connect(&camera, &QCamera::errorOccurred, &janela, [&](QCamera::Error, const QString &erro) {
        *motivo = erro;
        janela.reject();
    });
    QObject::connect(capturar, &QPushButton::clicked, &captura, [&] { captura.capture(); });
    QObject::connect(cancelar, &QPushButton::clicked, &janela, &QDialog::reject);
    camera.start();
    janela.exec();
    camera.stop();
}
