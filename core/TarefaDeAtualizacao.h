// The self-update as a job without widgets: the version check on the versions server, then the
// download of the offered version with its progress, the install when its signature verifies,
// and the restart into it. The update window shows what this reports.
#pragma once
#include "platform/FtpClient.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include <QThread>

// What the versions server offers beside what runs.
struct VersoesDoPrograma {
    QString atual; // the running program's file name for its version
    QString nova;  // the newest on the server, or empty
};
// On a worker: the versions server's newest version (through `ftp`).
VersoesDoPrograma ConsultarVersoes(FtpClient &ftp);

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

    // The new version is downloaded beside the running program, whose name it then takes;
    // tests point both elsewhere.
    QString pastaPrograma;
    QString programaInstalado;
    QString ArquivoLocal() const;

    // How the new version is started and this program ended; tests stand in for both.
    std::function<bool(const QString &programa)> iniciar;
    std::function<void()> encerrar;

Q_SIGNALS:
    // The published size comes with the first count; -1 when it is not known.
    void progresso(qint64 recebidos, qint64 tamanho);
    // The download ended: installed (the program is being restarted), or failed with the reason.
    // A stopped download reports nothing.
    void concluida(bool instalado, const QString &erro);

private:
    void apagarBaixados() const;

    QString versao_;
    std::unique_ptr<FtpClient> conexao_;
    QPointer<QThread> trabalhador_;
    bool cancelado_ = false;
};
