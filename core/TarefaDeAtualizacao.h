// The self-update as a job without widgets: the version check on the versions server, then the
// download of the offered version with its progress, the install when its signature verifies,
// and the restart into it. The update window shows what this reports.
#pragma once
#include "platform/Falhas.h"
#include "platform/FtpClient.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <QThread>

// What the versions server offers beside what runs.
struct VersoesDoPrograma {
    QString atual; // the running program's file name for its version
    QString nova;  // the newest on the server, or empty
};
// On a worker: the versions server's newest version (through `ftp`).
VersoesDoPrograma ConsultarVersoes(FtpClient &ftp);

// The installed program, and whether this copy may replace itself: a copy the package manager
// owns (under the install's own binary folder, or built without self-update) or that the
// member cannot write is only told about.
struct ProgramaInstalado {
    QString caminho;
    bool seAtualiza = false;
};
ProgramaInstalado ProgramaEmExecucao();

// What a newer version on the server leads to.
enum class Atualizacoes {
    Nenhuma, // no public key: nothing could be verified, so nothing is looked for
    Aviso,   // a notice to update through the package manager
    Oferta,  // the update window
};
Atualizacoes ComoAtualizar(const ProgramaInstalado &programa);

class TarefaDeAtualizacao : public QObject {
    Q_OBJECT
public:
    TarefaDeAtualizacao();
    ~TarefaDeAtualizacao() override; // stops a running download and leaves nothing behind

    // Downloads `versao` on a worker, then installs it; false when a download already runs.
    bool Iniciar(const QString &versao);
    // Stops the download at once (waiting the moment its transfer takes to end) and deletes
    // what was downloaded.
    void Parar();
    bool emCurso() const { return trabalhador_; }

    // The new version is downloaded into the cache folder, then takes the installed program's
    // place; tests point both elsewhere.
    QString pastaDownload;
    QString programaInstalado;
    QString ArquivoLocal() const;

    // How the new version is started and this program ended; tests stand in for both.
    std::function<bool(const QString &programa)> iniciar;
    std::function<void()> encerrar;
    // The technical reason of the last failed download, for the message that tells it.
    const std::optional<Falha> &motivo() const { return motivo_; }

Q_SIGNALS:
    // The published size comes with the first count; -1 when it is not known.
    void progresso(qint64 recebidos, qint64 tamanho);
    // The download ended: installed (the program is being restarted), or failed with the reason.
    // A stopped download reports nothing.
    void concluida(bool instalado, const QString &erro);

private:
    void apagarBaixados() const;
    void apagarPreparado() const;

    QString versao_;
    std::optional<Falha> motivo_;
    std::unique_ptr<FtpClient> conexao_;
    QPointer<QThread> trabalhador_;
    std::atomic<bool> cancelado_{false}; // read by the worker too
};
