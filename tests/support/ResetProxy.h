// A TCP proxy on loopback in front of a server's control port that can reset connections the
// way a dying server or a middle box does (an RST, not a polite close).
#pragma once
#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>

class ResetProxy {
public:
    explicit ResetProxy(int targetPort);
    ~ResetProxy();
    ResetProxy(const ResetProxy &) = delete;
    ResetProxy &operator=(const ResetProxy &) = delete;

    int port() const { return port_; }
    // The next client data that starts with `prefix` is not forwarded: the client's
    // connection is reset instead. One shot.
    void resetOnNext(const QByteArray &prefix);
    int resets() const { return resets_; }

private:
    void run();

    int target_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> resets_{0};
    std::mutex guard_;
    QByteArray trigger_;
    std::thread thread_;
};
