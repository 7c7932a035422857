// One client per member session: the first start holds a lock and listens on a local socket in
// the runtime folder; a second start asks it to bring its window to the front, and ends.
#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    // `pasta`: where the lock and the socket live (the runtime folder by default).
    explicit InstanciaUnica(const QString &pasta = {});
    ~InstanciaUnica() override;

    // True for the first start, which then listens; false when another client runs, which has
    // then been asked (if it answers) to come to the front.
    bool Tomar();

Q_SIGNALS:
    // A second start asked for this client's window.
    void pedidoDeFrente();

private:
    QString pasta_;
    QLockFile trava_;
    std::unique_ptr<QLocalServer> servidor_;
};

// Brings the main window (or, before it, nothing) to the front, restored if minimized.
void TrazerJanelaParaFrente();
