// The self-update job.
#include "TarefaDeAtualizacao.h"

#include "Atualizacao.h"
#include "Configuracao.h"
#include "platform/SegundoPlano.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

VersoesDoPrograma ConsultarVersoes(FtpClient &ftp) {
    VersoesDoPrograma v;
    v.atual = NomeExecutavel(VersaoDoPrograma());
    v.nova = VerificarVersao(ftp, MascaraVersoes(), v.atual, Configuracao().versionsFolder());
    return v;
}

TarefaDeAtualizacao::TarefaDeAtualizacao() {
    pastaPrograma = QCoreApplication::applicationDirPath();
    programaInstalado = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    iniciar = [](const QString &programa) { return QProcess::startDetached(programa, QCoreApplication::arguments().mid(1)); };
    encerrar = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };
}

TarefaDeAtualizacao::~TarefaDeAtualizacao() {
    cancelado_ = true;
    if (conexao_) conexao_->cancel();
    if (trabalhador_) {
        trabalhador_->wait();
        delete trabalhador_.data();
        apagarBaixados();
    }
}

QString TarefaDeAtualizacao::ArquivoLocal() const { return QDir(pastaPrograma).filePath(versao_); }

void TarefaDeAtualizacao::apagarBaixados() const {
    if (versao_.isEmpty()) return;
    QFile::remove(ArquivoLocal());
    QFile::remove(ArquivoLocal() + QStringLiteral(".sig"));
}

bool TarefaDeAtualizacao::Iniciar(const QString &versao) {
    if (trabalhador_) return false; // one download at a time
    cancelado_ = false;
    versao_ = versao;
    apagarBaixados();
    conexao_ = std::make_unique<FtpClient>(OpcoesFtpVersoes());
    FtpClient *ftp = conexao_.get();
    const QString destino = ArquivoLocal(), pasta = Configuracao().versionsFolder();
    // This object outlives the worker (it waits for it), so the worker may post to it.
    trabalhador_ = ExecutarEmSegundoPlano(
        this,
        [this, ftp, versao, destino, pasta] {
            qint64 tamanho = -1;
            return BaixarVersao(*ftp, pasta, versao, destino, &tamanho, [this, &tamanho](qint64 recebidos) {
                QMetaObject::invokeMethod(
                    this, [this, recebidos, tamanho] { Q_EMIT progresso(recebidos, tamanho); }, Qt::QueuedConnection);
            });
        },
        [this](const NetResult &r) {
            trabalhador_ = nullptr;
            if (cancelado_) return;
            if (!r.ok) {
                apagarBaixados();
                Q_EMIT concluida(false, r.text);
                return;
            }
            const ResultadoInstalacao i =
                InstalarAtualizacao(programaInstalado, ArquivoLocal(), Configuracao().updatePublicKey, iniciar, encerrar);
            if (!i.instalado) {
                apagarBaixados();
                Q_EMIT concluida(false, i.erro);
                return;
            }
            Q_EMIT concluida(true, QString());
        });
    return true;
}

void TarefaDeAtualizacao::Parar() {
    cancelado_ = true;
    if (conexao_) conexao_->cancel();
    if (trabalhador_) trabalhador_->wait(); // a cancelled transfer ends within moments
    apagarBaixados();
}
