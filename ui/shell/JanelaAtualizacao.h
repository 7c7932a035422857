// The update window: offers a newer version found on the versions server and shows the
// download's progress; the download, the install and the restart are the job's
// (core/TarefaDeAtualizacao).
#pragma once
#include "core/TarefaDeAtualizacao.h"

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
class CamadaMensagem;
class PilhaDePaginas;
class Rotulo;

class JanelaAtualizacao : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int margemSuperior READ margemSuperior WRITE setMargemSuperior)
public:
    // FormCreate; the new version takes the place of `programaInstalado`.
    explicit JanelaAtualizacao(const QString &programaInstalado);
    ~JanelaAtualizacao() override;
    // The versions the offer is for, before the window shows.
    void Oferecer(const VersoesDoPrograma &versoes);

    QParallelAnimationGroup *animacaoEntrada;

    void btn_updateClick();
    void btn_updateMouseDown();
    void btn_updateMouseUp();
    void MostrarProgresso(qint64 recebidos);
    void lbCancelarClick();

    // The job the window starts and follows.
    TarefaDeAtualizacao &tarefa() { return tarefa_; }
    // The window's own message layer: a failure is told in front of the offer.
    CamadaMensagem &mensagens() { return *mensagens_; }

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
    CamadaEscurecida *fundoEscurecido;
    QWidget *rect_update;
    QLabel *img_download, *img_seta, *lbl_titulo, *lbl_versoes, *lbl_texto;
    QWidget *rect_botao;
    QPushButton *btn_update;
    QWidget *recFtpProgress;
    QLabel *lbApk;
    QProgressBar *barraDeProgresso;
    Rotulo *lbCancelar;
    void FormShow();
    void erro(const QString &texto);
    void posicionar();

    int margem_ = 0;
    TarefaDeAtualizacao tarefa_;
    VersoesDoPrograma versoes_;
    std::unique_ptr<PilhaDePaginas> camadas_;
    std::unique_ptr<CamadaMensagem> mensagens_;
};

// The window is one page: its controls are its children (for Controle, ui/frame/Controle.h).
inline QList<QWidget *> PaginasDe(const JanelaAtualizacao &) { return {}; }
