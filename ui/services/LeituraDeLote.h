// Reading a pile of receipt pictures off the user-interface thread: every code of every
// picture becomes a row, and each partner receipt's consumer page is fetched, one picture after
// another on one worker. The page is told after each picture, so it shows progress and the rows
// as they come; the member may cancel at any time.
#pragma once
#include "core/LoteDeNotas.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// The pictures among `caminhos`: files as given, a folder's pictures by name (not its subfolders).
QStringList ArquivosDeFiguras(const QStringList &caminhos);

class LeituraDeLote : public QObject {
    Q_OBJECT
public:
    // `jaNaLista`: the keys the list already holds (a receipt read twice is told so).
    LeituraDeLote(const QStringList &arquivos, const ParceirosPorCnpj &parceiros, const QSet<QString> &jaNaLista, QObject *pai = nullptr);
    ~LeituraDeLote() override; // cancels, and waits for the worker's current step
    void Iniciar();
    void Cancelar();
    int total() const { return int(arquivos_.size()); }

Q_SIGNALS:
    void figuraLida(int lidas, int total, const QList<NotaDoLote> &notas);
    void concluida(bool cancelada);

private:
    QStringList arquivos_;
    ParceirosPorCnpj parceiros_;
    QSet<QString> jaNaLista_;
    std::shared_ptr<std::atomic<bool>> cancelar_ = std::make_shared<std::atomic<bool>>(false);
    QThread *trabalho_ = nullptr;
};
