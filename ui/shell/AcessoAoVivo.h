// "Velmora ao Vivo": the access registered with the back office, the stream checked, and the
// live window's program started (once) and brought forward while the broadcast is on.
#pragma once
#include "ui/frame/Moldura.h"
#include "ui/services/ProgramaAoVivo.h"

#include <QObject>

class AcessoAoVivo : public QObject {
    Q_OBJECT
public:
    explicit AcessoAoVivo(const Moldura &moldura);

    void Abrir();
    // The live window's program, running while its window is open.
    ProgramaAoVivo &programa() { return programa_; }

Q_SIGNALS:
    // The row's exchange has ended: the back office's status and whether the stream was on.
    void concluido(const QString &status, bool noAr);

private:
    void mostrar(const QString &status, bool noAr);
    ProgramaAoVivo programa_; // ended with the client
    QString enderecoMac_;     // read by the first access
    Moldura moldura_;
};
