// The version check after each online login: on the versions connection, in the background (the
// member never waits for it); a newer version is offered in the update window, or told once
// where the package manager updates the program.
#pragma once
#include "core/TarefaDeAtualizacao.h"
#include "platform/FtpClient.h"
#include "ui/frame/Moldura.h"

#include <QObject>

#include <memory>

class JanelaAtualizacao;
class QTimer;

class VerificacaoDeVersao : public QObject {
    Q_OBJECT
public:
    explicit VerificacaoDeVersao(const Moldura &moldura);
    ~VerificacaoDeVersao() override;

    // Half a second from now, once.
    void Agendar();
    // Stops the versions connection at once (the window is closing).
    void Parar();

    QTimer *relogio; // "TimerVerApp"
    // The running program; tests put a copy of their own here.
    ProgramaInstalado programaInstalado = ProgramaEmExecucao();
    JanelaAtualizacao *janela() const { return janela_.get(); } // from the first offer, for the run

Q_SIGNALS:
    // The check has ended; `oferecida` when the update window shows a newer version.
    void concluida(bool oferecida);

private:
    void verificar();
    std::unique_ptr<FtpClient> conexao_;
    std::unique_ptr<JanelaAtualizacao> janela_;
    bool avisoDado_ = false; // the package manager's notice is given once a run
    Moldura moldura_;
};
