// Plays the back office for the tests.
#include "BackOfficeDouble.h"

#include "util/TextoWire.h"

#include <QDir>
#include <QFile>

// Every line, the last included, ends in CR LF: {"a","b"} becomes "a\r\nb\r\n" before ParaWire
// converts it.
QByteArray Resposta(const QStringList &linhas) { return ParaWire(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

BackOfficeDouble::BackOfficeDouble(QString requestFolder, QString responseFolder, Roteiro roteiro)
    : entrada_(std::move(requestFolder)), saida_(std::move(responseFolder)), roteiro_(std::move(roteiro)), thread_([this] { rodar(); }) {}

BackOfficeDouble::~BackOfficeDouble() {
    // The loop checks parar_ once per pass, so this waits at most one scan plus the 5 ms sleep;
    // scheduled answers not yet due are never written.
    parar_ = true;
    thread_.join();
}

void BackOfficeDouble::aoReceber(std::function<void(const PedidoRecebido &)> f) {
    std::lock_guard<std::mutex> trava(guarda_);
    aoReceber_ = std::move(f);
}

std::vector<PedidoRecebido> BackOfficeDouble::pedidos() const {
    std::lock_guard<std::mutex> trava(guarda_);
    return pedidos_;
}

bool BackOfficeDouble::esperarPedidos(size_t n, std::chrono::milliseconds limite) {
    std::unique_lock<std::mutex> trava(guarda_);
    // The predicate is tested first, so this returns true at once if n requests are already
    // recorded, and false only if the time-out passes with fewer.
    return mudou_.wait_for(trava, limite, [&] { return pedidos_.size() >= n; });
}

void BackOfficeDouble::escrever(const QString &nome, const QByteArray &bytes) {
    // The bytes go to a hidden ".<name>.part" file in the same folder, and the rename then
    // publishes them, so a reader of the folder never sees a half-written file under the final
    // name.
    const QString parcial = QDir(saida_).filePath(QStringLiteral(".") + nome + QStringLiteral(".part"));
    QFile f(parcial);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(bytes);
    f.close();
    QFile::rename(parcial, QDir(saida_).filePath(nome));
}

void BackOfficeDouble::rodar() {
    struct Pendente {
        std::chrono::steady_clock::time_point quando;
        QString nome;
        QByteArray bytes;
    };
    std::vector<Pendente> pendentes;
    while (!parar_) {
        const auto agora = std::chrono::steady_clock::now();
        for (const QString &arquivo : QDir(entrada_).entryList({QStringLiteral("*.ans")}, QDir::Files)) {
            QFile f(QDir(entrada_).filePath(arquivo));
            if (!f.open(QIODevice::ReadOnly)) continue;
            PedidoRecebido p;
            // chopped(4) removes ".ans", the pattern the listing above filters on.
            p.base = arquivo.chopped(4);
            p.bytes = f.readAll();
            p.linhas = LinhasDaWire(p.bytes);
            p.quando = agora;
            f.close();
            std::function<void(const PedidoRecebido &)> aviso;
            {
                std::lock_guard<std::mutex> trava(guarda_);
                aviso = aoReceber_;
            }
            if (aviso) aviso(p);
            QFile::remove(f.fileName());
            if (const auto r = roteiro_(p)) {
                // Delays count from `agora`, the start of the scan; with atrasoMs 300 the answer
                // is written on the first pass at least 300 ms later, so about 5 ms late at most
                // plus scan time.
                pendentes.push_back({agora + std::chrono::milliseconds(r->atrasoMs), p.base + QStringLiteral(".rsp"), r->corpo});
                if (r->foto)
                    pendentes.push_back({agora + std::chrono::milliseconds(r->atrasoFotoMs), p.base + QStringLiteral(".png"), *r->foto});
            }
            {
                std::lock_guard<std::mutex> trava(guarda_);
                // The request is recorded only after its answer is scheduled; notify_all then
                // wakes esperarPedidos.
                pedidos_.push_back(p);
            }
            mudou_.notify_all();
        }
        for (auto it = pendentes.begin(); it != pendentes.end();) {
            if (it->quando <= std::chrono::steady_clock::now()) {
                escrever(it->nome, it->bytes);
                it = pendentes.erase(it);
            } else {
                ++it;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
