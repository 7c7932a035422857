// "Velmora ao Vivo": the access registered with the back office, the stream checked, and the
// live window made (once) and brought forward while the broadcast is on.
#pragma once
#include "ui/frame/Moldura.h"

#include <QObject>
#include <QPointer>

class AcessoAoVivo : public QObject {
    Q_OBJECT
public:
    explicit AcessoAoVivo(const Moldura &moldura);
    ~AcessoAoVivo() override;

    void Abrir();
    // The live window, until it is closed.
    QWidget *janela() const { return janela_; }

Q_SIGNALS:
    // The row's exchange has ended: the back office's status and whether the stream was on.
    void concluido(const QString &status, bool noAr);

private:
    void mostrar(const QString &status, bool noAr);
    QPointer<QWidget> janela_;
    QString enderecoMac_; // read by the first access
    Moldura moldura_;
};
