// The receipts handed in from this machine, member by member: those kept to be sent when the
// back office can be reached again, and what became of every one sent. An embedded database
// (SQLite) in the working folder, private to the member (0600), holding no password; its schema
// carries a version, upgraded when opened.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;

#include "core/Status.h"

// Waiting to go; received or refused by the back office; or handed to it without an answer
// (it may yet be credited: never sent again by itself).
enum class EstadoDaNota { NaFila, Recebida, Recusada, SemResposta };

struct NotaRegistrada {
    QString amigo; // the member's document
    QString chave;
    QString parceiro;
    QString emitente;
    QDateTime emissao;
    qint64 valorCentavos = 0;
    qint64 descontoCentavos = 0;
    QDateTime entregue; // when it was kept or sent
    EstadoDaNota estado = EstadoDaNota::NaFila;
    QString motivo; // the back office's words on a refusal
};

class ArquivoDeNotas {
public:
    // Opens (or makes) the store at `caminho`. A file that is no database of ours, is damaged or
    // comes from a newer version is set aside beside it (renamed, never emptied) and a new one
    // begun; `aviso` then says where it went. Null, with `erro`, when no store can be had.
    static std::unique_ptr<ArquivoDeNotas> Abrir(const QString &caminho, QString &aviso, QString &erro);
    // The store of the working folder ("notas.db").
    static std::unique_ptr<ArquivoDeNotas> DaPastaDeTrabalho(QString &aviso, QString &erro);
    ~ArquivoDeNotas();
    ArquivoDeNotas(const ArquivoDeNotas &) = delete;
    ArquivoDeNotas &operator=(const ArquivoDeNotas &) = delete;

    // Writes the receipt (one row per member and key: a later state replaces the earlier one).
    // A write that cannot be made (a full disk) leaves what was there and says why.
    bool Registrar(const NotaRegistrada &nota, QString &erro);
    // Several at once: all written, or (on a failure) none.
    bool Registrar(const QList<NotaRegistrada> &notas, QString &erro);
    // Takes the member's receipt out, as if it had never been written.
    bool Remover(const QString &amigo, const QString &chave, QString &erro);
    // The member's receipt of `chave`, when there is one.
    std::optional<NotaRegistrada> Da(const QString &amigo, const QString &chave) const;
    // The member's receipts, newest first; those still waiting, oldest first.
    QList<NotaRegistrada> DoAmigo(const QString &amigo) const;
    QList<NotaRegistrada> NaFila(const QString &amigo) const;

    // What became of a receipt sent: received, refused (`status`: the back office's words) or
    // unanswered is written; one that never reached the back office gets back `antes`, what the
    // store held of it before, or is taken out when it held nothing.
    bool RegistrarDesfecho(NotaRegistrada nota, DesfechoDoEnvio desfecho, const QString &status, const std::optional<NotaRegistrada> &antes,
                           QString &erro);

    static constexpr int versaoDoEsquema = 1;

private:
    explicit ArquivoDeNotas(sqlite3 *banco) : banco_(banco) {}
    QList<NotaRegistrada> consultar(const char *sql, const QString &amigo, const QString &chave = {}) const;
    bool executar(const char *sql, QString &erro);
    sqlite3 *banco_;
};
