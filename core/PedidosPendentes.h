// Local request files hold the member's password: each is registered while it exists, so that
// SIGINT or SIGTERM deletes it before the process ends.
#pragma once
#include <QString>

class PedidoPendente {
public:
    explicit PedidoPendente(const QString &caminho); // installs the signal handlers once
    ~PedidoPendente();                               // deletes the file
    PedidoPendente(const PedidoPendente &) = delete;
    PedidoPendente &operator=(const PedidoPendente &) = delete;

    void apagar(); // deletes the file now; idempotent

private:
    int vaga_ = -1;
    QString caminho_;
};
