// The update window: offers a newer version found on the versions server, downloads it with a
// progress bar, installs it when its signature verifies and restarts into it.
#pragma once
#include "platform/FtpClient.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QProgressBar;
class QPushButton;
class QThread;
class CamadaEscurecida;
class Rotulo;

class JanelaAtualizacao : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int margemSuperior READ margemSuperior WRITE setMargemSuperior)
public:
    JanelaAtualizacao(); // FormCreate
    ~JanelaAtualizacao() override;

    QWidget *rect_update;
    QLabel *img_download, *img_seta, *lbl_titulo, *lbl_texto;
    QWidget *rect_botao;
    QPushButton *btn_update;
    CamadaEscurecida *RecFtpBackgroud;
    QWidget *recFtpProgress;
    QLabel *lbApk;
    QProgressBar *ProgressBar1;
    Rotulo *lbCancelar;
    std::unique_ptr<FtpClient> IdFTPapk;
    QParallelAnimationGroup *animacaoEntrada;

    void btn_updateClick();
    void btn_updateMouseDown();
    void btn_updateMouseUp();
    void IdFTPapkWork(qint64 recebidos);
    void lbCancelarClick();

    // The new version is downloaded beside the running program, whose name it then takes;
    // tests point both elsewhere.
    QString pastaPrograma;
    QString programaInstalado;
    QString ArquivoLocal() const;

    // How the new version is started and this program ended; tests stand in for both.
    std::function<bool(const QString &programa)> iniciar;
    std::function<void()> encerrar;

    int margemSuperior() const { return margem_; }
    void setMargemSuperior(int margem);

Q_SIGNALS:
    // The download ended: installed, failed (the offer again, with the message) or cancelled.
    void downloadConcluido(bool instalado);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void FormShow();
    void erro(const QString &texto);
    void apagarBaixados() const;
    void pararDownload();
    void posicionar();

    int margem_ = 0;
    bool cancelado_ = false;
    QPointer<QThread> trabalhador_;
    QPropertyAnimation *animacaoBarra_;
};
