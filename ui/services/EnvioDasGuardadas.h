// The receipts kept while the back office could not be reached, sent by themselves after the
// next online login: each once (by its key), with one message saying how many went in and which
// were refused and why. Those that still cannot go stay kept for the next login.
#pragma once
#include "ui/frame/Moldura.h"

#include <QObject>

class EnvioDasGuardadas : public QObject {
    Q_OBJECT
public:
    explicit EnvioDasGuardadas(const Moldura &moldura) : moldura_(moldura) {}
    void Enviar(); // after an online login; nothing when none is kept

Q_SIGNALS:
    void concluido(int recebidas, int recusadas, int guardadas); // tests wait on it

private:
    bool enviando_ = false;
    Moldura moldura_;
};
