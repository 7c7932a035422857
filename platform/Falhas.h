// The technical reason of a failure met by an exchange the member started: where
// ("FTP 127.0.0.1:21"), at which step, and libcurl's or the server's own words. The exchange
// hands it back with its result, and the message that tells the member the failure shows it
// under "Detalhes".
#pragma once
#include <QLoggingCategory>
#include <QString>

#include <optional>

struct Falha {
    QString servidor;         // "FTP ftp.example:21", "HTTPS viacep.com.br"
    QString etapa;            // what was being done
    QString motivo;           // the library's or the server's text
    bool semServidor = false; // the server was not reached, did not answer in time, or refused the connection or login
    QString texto() const;
};

// While one lives on a thread, that thread's failures are kept in it for the member: the workers
// of the exchanges the member started. Background work (the keep-alive, the version check) is
// logged only.
class EscopoDeTroca {
public:
    EscopoDeTroca();
    ~EscopoDeTroca();
    EscopoDeTroca(const EscopoDeTroca &) = delete;
    EscopoDeTroca &operator=(const EscopoDeTroca &) = delete;
    // The last failure met inside this scope.
    const std::optional<Falha> &falha() const { return falha_; }

private:
    friend void RegistrarFalha(const QLoggingCategory &categoria, const Falha &falha);
    std::optional<Falha> falha_;
    EscopoDeTroca *anterior_;
};

// Logs the failure (redacted) in `categoria`, and keeps it in the thread's innermost exchange.
void RegistrarFalha(const QLoggingCategory &categoria, const Falha &falha);
