// The lock and the local socket of the one running client.
#include "InstanciaUnica.h"

#include "ui/shell/JanelaPrincipal.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const char pedido[] = "frente\n";

QString PastaDeExecucao() {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty()) pasta = QDir::tempPath();
    return pasta;
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString &pasta)
    : pasta_(pasta.isEmpty() ? PastaDeExecucao() : pasta), trava_(QDir(pasta_).filePath(QStringLiteral("corvalen.lock"))) {}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::Tomar() {
    const QString socket = QDir(pasta_).filePath(QStringLiteral("corvalen.socket"));
    // A lock left by a client that died is taken over (QLockFile checks that its process is gone).
    // A client restarted into its new version waits for the old one to end.
    const bool reinicio = qEnvironmentVariableIsSet("CORVALEN_REINICIO");
    qunsetenv("CORVALEN_REINICIO");
    if (trava_.tryLock(reinicio ? 30000 : 200)) {
        QLocalServer::removeServer(socket); // a socket file left by a client that died
        servidor_ = std::make_unique<QLocalServer>();
        servidor_->setSocketOptions(QLocalServer::UserAccessOption);
        servidor_->listen(socket);
        connect(servidor_.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *outro = servidor_->nextPendingConnection()) {
                connect(outro, &QLocalSocket::disconnected, outro, &QObject::deleteLater);
                connect(outro, &QLocalSocket::readyRead, this, [this, outro] {
                    if (outro->readAll().startsWith(QByteArray(pedido).trimmed())) Q_EMIT pedidoDeFrente();
                    outro->disconnectFromServer();
                });
            }
        });
        return true;
    }
    QLocalSocket primeiro;
    primeiro.connectToServer(socket);
    if (primeiro.waitForConnected(2000)) {
        primeiro.write(pedido);
        primeiro.waitForBytesWritten(2000);
        primeiro.disconnectFromServer();
    }
    return false;
}

void TrazerJanelaParaFrente() {
    JanelaPrincipal *janela = JanelaPrincipal::atual();
    if (!janela) return; // still on the splash: the window comes to the front by itself
    if (janela->isMinimized()) janela->showNormal();
    janela->raise();
    janela->activateWindow();
}
