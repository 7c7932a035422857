// The self-update job.
#include "TarefaDeAtualizacao.h"

#include "Atualizacao.h"
#include "Configuracao.h"
#include "Reinicio.h"
#include "platform/Falhas.h"
#include "platform/Registro.h"
#include "platform/SegundoPlano.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

// The running version is turned into its executable file name so it can be compared with the file
// names in the versions folder. The server is asked through the caller's connection, which is why
// this runs on a worker.
VersoesDoPrograma ConsultarVersoes(FtpClient &ftp) {
    VersoesDoPrograma v;
    v.atual = NomeExecutavel(VersaoDoPrograma());
    v.nova = VerificarVersao(ftp, MascaraVersoes(), v.atual, Configuracao().versionsFolder());
    return v;
}

ProgramaInstalado ProgramaEmExecucao() {
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    const QFileInfo pasta(programa.absolutePath());
    // Replacing itself needs the build flag and write access to both the executable and its
    // folder; lacking any of them, this copy only gets a notice.
    bool seAtualiza = CORVALEN_SELF_UPDATE && programa.isWritable() && pasta.isWritable();
    // Where the install put it, the package manager updates it (even for a user who could write).
    if (QDir(pasta.absoluteFilePath()) == QDir(QStringLiteral(CORVALEN_PASTA_INSTALADA))) seAtualiza = false;
    return {programa.absoluteFilePath(), seAtualiza};
}

// A copy that cannot replace itself gets the notice. One that can is offered the window only when
// a public key is set, since nothing downloaded could be verified without one; a key of blanks
// counts as none.
Atualizacoes ComoAtualizar(const ProgramaInstalado &programa) {
    if (!programa.seAtualiza) return Atualizacoes::Aviso;
    return Configuracao().updatePublicKey.trimmed().isEmpty() ? Atualizacoes::Nenhuma : Atualizacoes::Oferta;
}

TarefaDeAtualizacao::TarefaDeAtualizacao() {
    pastaDownload = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    programaInstalado = QCoreApplication::applicationFilePath();
    iniciar = IniciarDeNovo;
    // The exit is posted to the event loop rather than called, so the current call finishes first,
    // including the concluida signal emitted after the install.
    encerrar = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };
}

TarefaDeAtualizacao::~TarefaDeAtualizacao() {
    // The flag is set before the transfer is cancelled so the worker skips preparing the install.
    // The thread is waited for before it is deleted, and only then are the files removed.
    cancelado_ = true;
    if (conexao_) conexao_->cancel();
    if (trabalhador_) {
        trabalhador_->wait();
        delete trabalhador_.data();
        apagarBaixados();
        apagarPreparado();
    }
}

QString TarefaDeAtualizacao::ArquivoLocal() const { return QDir(pastaDownload).filePath(versao_); }

// Both deletions return early when no version was started, so no path is built from an empty
// version name.
void TarefaDeAtualizacao::apagarBaixados() const {
    if (versao_.isEmpty()) return;
    QFile::remove(ArquivoLocal());
    // The signature is downloaded beside the executable, under the same name plus ".sig".
    QFile::remove(ArquivoLocal() + QStringLiteral(".sig"));
}

void TarefaDeAtualizacao::apagarPreparado() const {
    if (!versao_.isEmpty()) QFile::remove(ArquivoPreparado(programaInstalado));
}

bool TarefaDeAtualizacao::Iniciar(const QString &versao) {
    if (trabalhador_) return false; // one download at a time
    cancelado_ = false;
    versao_ = versao;
    // Clears what an earlier download of the same version left behind.
    apagarBaixados();
    // A fresh connection for each download, kept as a member so Parar and the destructor can
    // cancel its transfer.
    conexao_ = std::make_unique<FtpClient>(OpcoesFtpVersoes());
    FtpClient *ftp = conexao_.get();
    motivo_.reset();
    QDir().mkpath(pastaDownload);
    // The settings and members the worker needs are copied here, so the worker reads these copies
    // instead of the live objects.
    const QString destino = ArquivoLocal(), pasta = Configuracao().versionsFolder(), instalado = programaInstalado,
                  chave = Configuracao().updatePublicKey;
    struct Resultado {
        NetResult download;
        AtualizacaoPreparada preparada;
        std::optional<Falha> motivo;
    };
    // This object outlives the worker (it waits for it), so the worker may post to it. Reading
    // and checking the download, up to its size limit, stays off the user-interface thread.
    trabalhador_ = ExecutarEmSegundoPlano(
        this,
        [this, ftp, versao, destino, pasta, instalado, chave] {
            const EscopoDeTroca escopo; // the member asked for it: its failure is told with its reason
            Resultado r;
            // Stays -1 until BaixarVersao learns the published size. Each progress count is posted
            // queued, so progresso is emitted on this object's thread with the size known at that
            // moment.
            qint64 tamanho = -1;
            r.download = BaixarVersao(*ftp, pasta, versao, destino, &tamanho, [this, &tamanho](qint64 recebidos) {
                QMetaObject::invokeMethod(
                    this, [this, recebidos, tamanho] { Q_EMIT progresso(recebidos, tamanho); }, Qt::QueuedConnection);
            });
            // Preparing, which includes checking the signature, runs only after a complete
            // download that was not stopped.
            if (r.download.ok && !cancelado_)
                r.preparada = PrepararAtualizacao(destino, instalado, VersaoDoNome(versao), VersaoDoPrograma(), chave);
            r.motivo = escopo.falha();
            return r;
        },
        [this](const Resultado &r) {
            // Clearing the pointer makes emCurso false, so another Iniciar may start. The
            // downloaded files go whatever the outcome; a stopped job also loses the prepared file
            // and emits nothing.
            trabalhador_ = nullptr;
            apagarBaixados();
            if (cancelado_) {
                apagarPreparado();
                return;
            }
            motivo_ = r.motivo;
            if (!r.download.ok) {
                Q_EMIT concluida(false, r.download.text);
                return;
            }
            if (!r.preparada.erro.isEmpty()) {
                qCWarning(lcUpdate, "%s: %s", qPrintable(versao_), qPrintable(r.preparada.erro));
                Q_EMIT concluida(false, r.preparada.erro);
                return;
            }
            // Only a prepared, verified file reaches here. On success the install starts the new
            // program and ends this one through iniciar and encerrar.
            const ResultadoInstalacao i = InstalarAtualizacao(programaInstalado, r.preparada.preparado, iniciar, encerrar);
            if (i.instalado) qCInfo(lcUpdate, "%s instalada em %s", qPrintable(versao_), qPrintable(programaInstalado));
            else qCWarning(lcUpdate, "%s: %s", qPrintable(versao_), qPrintable(i.erro));
            Q_EMIT concluida(i.instalado, i.erro);
        });
    return true;
}

void TarefaDeAtualizacao::Parar() {
    // Setting the flag before the cancel and the wait keeps the worker from preparing an install,
    // so after the wait both the download and any prepared file can be deleted.
    cancelado_ = true;
    if (conexao_) conexao_->cancel();
    if (trabalhador_) trabalhador_->wait(); // a cancelled transfer ends within moments
    apagarBaixados();
    apagarPreparado();
}
