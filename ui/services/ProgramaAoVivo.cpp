// Starting and watching the live window's program.
#include "ProgramaAoVivo.h"

#include "ui/look/Modulos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <unistd.h>

ProgramaAoVivo::~ProgramaAoVivo() {
    if (!processo_) return;
    processo_->disconnect(this);
    // Its input ends: it closes its window and ends; one that lingers is ended.
    processo_->closeWriteChannel();
    if (!processo_->waitForFinished(1500)) {
        processo_->kill();
        processo_->waitForFinished(1000);
    }
}

void ProgramaAoVivo::Fechar() {
    if (processo_) processo_->write("fechar\n");
}

qint64 ProgramaAoVivo::pid() const { return processo_ ? processo_->processId() : 0; }

bool ProgramaAoVivo::Abrir(const QUrl &player, const QString &pacoteCA, const QString &amigo, QString &erro) {
    erro.clear();
    if (processo_) {
        processo_->write("mostrar\n");
        return true;
    }
    // As the administrator the browser engine would end at once unless its sandbox is turned off;
    // that is left to whoever runs it so, on purpose (QTWEBENGINE_DISABLE_SANDBOX=1).
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        erro = QStringLiteral("o navegador integrado não roda como administrador (root).");
        return false;
    }
    const QString programa = ProgramaAuxiliar(QString::fromLatin1(nomeDoPrograma));
    if (programa.isEmpty()) {
        erro = QStringLiteral("a janela ao vivo não está instalada; instale o pacote %1.").arg(QLatin1String(pacote));
        return false;
    }
    auto *processo = new QProcess(this);
    processo->setProgram(programa);
    processo->setProcessChannelMode(QProcess::ForwardedChannels); // its words go where the client's go
    processo->start(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!processo->waitForStarted(5000)) {
        erro = QStringLiteral("o programa da janela ao vivo não começou (%1).").arg(processo->errorString());
        delete processo;
        return false;
    }
    processo_ = processo;
    connect(processo, &QProcess::finished, this, [this, processo](int codigo, QProcess::ExitStatus como) {
        if (processo != processo_) return;
        processo_ = nullptr;
        processo->deleteLater();
        Q_EMIT encerrado(como == QProcess::CrashExit || codigo != 0);
    });
    const QJsonObject pedido{
        {QStringLiteral("player"), player.toString()}, {QStringLiteral("ca"), pacoteCA}, {QStringLiteral("amigo"), amigo}};
    processo->write(QJsonDocument(pedido).toJson(QJsonDocument::Compact) + '\n');
    return true;
}
