// Plays the back office for the tests: watches the request folder on disk, hands each request
// to the test's script, and writes the scripted answer (and photo) into the response folder
// after the scripted delay, atomically.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct PedidoRecebido {
    QString base;       // the 29-character base name
    QByteArray bytes;   // the file as it arrived on the server
    QStringList linhas; // decoded from the wire's code page
    QString codigo() const { return linhas.value(0).mid(4, 4); }
    std::chrono::steady_clock::time_point quando;
};

struct RespostaRoteirizada {
    QByteArray corpo;               // the answer file's bytes
    int atrasoMs = 0;               // from the moment the request was seen
    std::optional<QByteArray> foto; // written as <base>.png
    int atrasoFotoMs = 0;
};

class BackOfficeDouble {
public:
    using Roteiro = std::function<std::optional<RespostaRoteirizada>(const PedidoRecebido &)>;

    BackOfficeDouble(QString requestFolder, QString responseFolder, Roteiro roteiro);
    ~BackOfficeDouble();
    BackOfficeDouble(const BackOfficeDouble &) = delete;
    BackOfficeDouble &operator=(const BackOfficeDouble &) = delete;

    std::vector<PedidoRecebido> pedidos() const;
    // Waits until `n` requests have arrived; false after the time-out.
    bool esperarPedidos(size_t n, std::chrono::milliseconds limite = std::chrono::seconds(20));
    // Called, on the double's thread, as each request is seen (before it is removed).
    void aoReceber(std::function<void(const PedidoRecebido &)> f);

private:
    void rodar();
    void escrever(const QString &nome, const QByteArray &bytes);

    QString entrada_, saida_;
    Roteiro roteiro_;
    std::function<void(const PedidoRecebido &)> aoReceber_;
    mutable std::mutex guarda_;
    std::condition_variable mudou_;
    std::vector<PedidoRecebido> pedidos_;
    std::atomic<bool> parar_{false};
    std::thread thread_;
};

// Shorthands for answer files: lines joined by CR LF, in the wire's code page.
QByteArray Resposta(const QStringList &linhas);
