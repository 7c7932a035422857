// The store of receipts handed in.
#include "ArquivoDeNotas.h"

#include "util/Caminhos.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// One row per member and receipt: registering the same pair again replaces the row. user_version 1
// is the number Conferir compares with versaoDoEsquema.
const char *const esquema = "CREATE TABLE IF NOT EXISTS notas ("
                            " amigo TEXT NOT NULL, chave TEXT NOT NULL, parceiro TEXT, emitente TEXT, emissao TEXT,"
                            " valor_centavos INTEGER NOT NULL, desconto_centavos INTEGER NOT NULL, entregue TEXT NOT NULL,"
                            " estado TEXT NOT NULL, motivo TEXT, PRIMARY KEY (amigo, chave));"
                            "PRAGMA user_version = 1;";

QString Texto(sqlite3 *banco) { return QString::fromUtf8(sqlite3_errmsg(banco)); }

// The names stored in the estado column. EstadoDoNome maps them back, and any unknown name is read
// as NaFila.
const char *NomeDoEstado(EstadoDaNota e) {
    switch (e) {
    case EstadoDaNota::NaFila: return "fila";
    case EstadoDaNota::Recebida: return "recebida";
    case EstadoDaNota::Recusada: return "recusada";
    case EstadoDaNota::SemResposta: return "semresposta";
    }
    return "fila";
}

EstadoDaNota EstadoDoNome(const QString &nome) {
    if (nome == QStringLiteral("recebida")) return EstadoDaNota::Recebida;
    if (nome == QStringLiteral("recusada")) return EstadoDaNota::Recusada;
    if (nome == QStringLiteral("semresposta")) return EstadoDaNota::SemResposta;
    return EstadoDaNota::NaFila;
}

// Whether `banco` is a store of ours this program can read: undamaged, of a known version.
QString Conferir(sqlite3 *banco) {
    sqlite3_stmt *passo = nullptr;
    QString problema;
    // quick_check returns a single "ok" row on an undamaged file. Any other first row, or none,
    // counts as damage.
    if (sqlite3_prepare_v2(banco, "PRAGMA quick_check", -1, &passo, nullptr) != SQLITE_OK) return Texto(banco);
    if (sqlite3_step(passo) != SQLITE_ROW ||
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(passo, 0))) != QStringLiteral("ok"))
        problema = QStringLiteral("arquivo danificado");
    sqlite3_finalize(passo);
    if (!problema.isEmpty()) return problema;
    if (sqlite3_prepare_v2(banco, "PRAGMA user_version", -1, &passo, nullptr) != SQLITE_OK) return Texto(banco);
    // -1 when no row came back. A newer version than this program knows is refused rather than
    // opened; an empty result means the file is usable.
    const int versao = sqlite3_step(passo) == SQLITE_ROW ? sqlite3_column_int(passo, 0) : -1;
    sqlite3_finalize(passo);
    if (versao > ArquivoDeNotas::versaoDoEsquema) return QStringLiteral("de uma versão mais nova do Corvalen (%1)").arg(versao);
    if (versao < 0) return Texto(banco);
    return {};
}

sqlite3 *AbrirBanco(const QString &caminho, QString &erro) {
    sqlite3 *banco = nullptr;
    // READWRITE | CREATE makes an empty file when the path does not exist yet.
    const int r = sqlite3_open_v2(QFile::encodeName(caminho).constData(), &banco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (r != SQLITE_OK) {
        erro = banco ? Texto(banco) : QStringLiteral("sem memória");
        sqlite3_close(banco);
        return nullptr;
    }
    // Waits up to 2 s for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(banco, 2000);
    // Every write is on the disk when it returns: a client killed at any moment keeps it.
    sqlite3_exec(banco, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    return banco;
}

} // namespace

std::unique_ptr<ArquivoDeNotas> ArquivoDeNotas::Abrir(const QString &caminho, QString &aviso, QString &erro) {
    aviso.clear();
    erro.clear();
    // Checked before opening, because opening creates the file; a new file skips Conferir.
    const bool existia = QFileInfo::exists(caminho);
    sqlite3 *banco = AbrirBanco(caminho, erro);
    if (!banco) return nullptr;
    QString problema = existia ? Conferir(banco) : QString();
    if (!problema.isEmpty()) {
        sqlite3_close(banco);
        // Set aside, never emptied: the member or support may still get it back.
        const QString guardado =
            caminho + QStringLiteral(".ilegivel-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // The unreadable file keeps its name with a date-and-time suffix to the second. If it
        // cannot be moved, nothing is opened.
        if (!QFile::rename(caminho, guardado)) {
            erro = QStringLiteral("o registro das notas (%1) não pode ser lido (%2) nem posto de lado").arg(caminho, problema);
            return nullptr;
        }
        // The old journal is removed so it is not applied to the new, empty file at the same path.
        QFile::remove(caminho + QStringLiteral("-journal"));
        aviso = QStringLiteral("O registro das notas não pôde ser lido (%1) e foi guardado em %2; um novo foi começado.")
                    .arg(problema, guardado);
        banco = AbrirBanco(caminho, erro);
        if (!banco) return nullptr;
    }
    char *falha = nullptr;
    // The schema runs on every open; CREATE TABLE IF NOT EXISTS leaves an existing table and its
    // rows as they are.
    if (sqlite3_exec(banco, esquema, nullptr, nullptr, &falha) != SQLITE_OK) {
        erro = QString::fromUtf8(falha);
        sqlite3_free(falha);
        sqlite3_close(banco);
        return nullptr;
    }
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner); // the member's alone
    return std::unique_ptr<ArquivoDeNotas>(new ArquivoDeNotas(banco));
}

std::unique_ptr<ArquivoDeNotas> ArquivoDeNotas::DaPastaDeTrabalho(QString &aviso, QString &erro) {
    return Abrir(CaminhoArquivo(QStringLiteral("notas.db")), aviso, erro);
}

ArquivoDeNotas::~ArquivoDeNotas() { sqlite3_close(banco_); }

bool ArquivoDeNotas::executar(const char *sql, QString &erro) {
    if (sqlite3_exec(banco_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    erro = Texto(banco_);
    return false;
}

// A single receipt goes through the list form, so it gets the same transaction and rollback.
bool ArquivoDeNotas::Registrar(const NotaRegistrada &nota, QString &erro) { return Registrar(QList<NotaRegistrada>{nota}, erro); }

bool ArquivoDeNotas::Registrar(const QList<NotaRegistrada> &notas, QString &erro) {
    sqlite3_stmt *passo = nullptr;
    if (sqlite3_prepare_v2(banco_,
                           "INSERT OR REPLACE INTO notas (amigo, chave, parceiro, emitente, emissao, valor_centavos, desconto_centavos,"
                           " entregue, estado, motivo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &passo, nullptr) != SQLITE_OK) {
        erro = Texto(banco_);
        return false;
    }
    // IMMEDIATE takes the write lock before any row. If it fails, the loop binds nothing and the
    // batch ends in rollback.
    bool feito = executar("BEGIN IMMEDIATE", erro);
    for (const NotaRegistrada &n : notas) {
        if (!feito) break;
        const QByteArray textos[] = {n.amigo.toUtf8(),
                                     n.chave.toUtf8(),
                                     n.parceiro.toUtf8(),
                                     n.emitente.toUtf8(),
                                     n.emissao.toString(Qt::ISODate).toUtf8(),
                                     n.entregue.toString(Qt::ISODate).toUtf8(),
                                     QByteArray(NomeDoEstado(n.estado)),
                                     n.motivo.toUtf8()};
        // The placeholders are bound in this order: texts 0–4 go to parameters 1–5, the two
        // amounts to 6 and 7, and texts 5–7 to 8–10 (i + 3). For example, estado (text 6) goes to
        // parameter 9.
        for (int i = 0; i < 5; ++i) sqlite3_bind_text(passo, i + 1, textos[i].constData(), int(textos[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(passo, 6, n.valorCentavos);
        sqlite3_bind_int64(passo, 7, n.descontoCentavos);
        for (int i = 5; i < 8; ++i) sqlite3_bind_text(passo, i + 3, textos[i].constData(), int(textos[i].size()), SQLITE_TRANSIENT);
        feito = sqlite3_step(passo) == SQLITE_DONE;
        if (!feito) erro = Texto(banco_);
        // Reset lets the same prepared statement take the next row; the next row's binds overwrite
        // the previous values.
        sqlite3_reset(passo);
    }
    sqlite3_finalize(passo);
    if (feito) feito = executar("COMMIT", erro);
    // Any failed row or commit rolls back the whole batch, so either every receipt in `notas` is
    // stored or none is.
    if (!feito) sqlite3_exec(banco_, "ROLLBACK", nullptr, nullptr, nullptr); // what was there stays
    return feito;
}

bool ArquivoDeNotas::Remover(const QString &amigo, const QString &chave, QString &erro) {
    sqlite3_stmt *passo = nullptr;
    if (sqlite3_prepare_v2(banco_, "DELETE FROM notas WHERE amigo = ? AND chave = ?", -1, &passo, nullptr) != SQLITE_OK) {
        erro = Texto(banco_);
        return false;
    }
    const QByteArray doc = amigo.toUtf8(), ch = chave.toUtf8();
    sqlite3_bind_text(passo, 1, doc.constData(), int(doc.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(passo, 2, ch.constData(), int(ch.size()), SQLITE_TRANSIENT);
    // Deleting a row that does not exist still ends in SQLITE_DONE and counts as done.
    const bool feito = sqlite3_step(passo) == SQLITE_DONE;
    if (!feito) erro = Texto(banco_);
    sqlite3_finalize(passo);
    return feito;
}

bool ArquivoDeNotas::RegistrarDesfecho(NotaRegistrada nota, DesfechoDoEnvio desfecho, const QString &status,
                                       const std::optional<NotaRegistrada> &antes, QString &erro) {
    switch (desfecho) {
    // Not sent: the row saved before the attempt is written back, or, when there was none, the
    // attempt's row is removed.
    case DesfechoDoEnvio::NaoEnviada: return antes ? Registrar(*antes, erro) : Remover(nota.amigo, nota.chave, erro);
    case DesfechoDoEnvio::Recebida: nota.estado = EstadoDaNota::Recebida; break;
    case DesfechoDoEnvio::Recusada: nota.estado = EstadoDaNota::Recusada; break;
    case DesfechoDoEnvio::SemResposta: nota.estado = EstadoDaNota::SemResposta; break;
    }
    // Only a refusal keeps the back office's status as the reason; every other outcome clears it.
    nota.motivo = nota.estado == EstadoDaNota::Recusada ? status : QString();
    nota.entregue = QDateTime::currentDateTime();
    return Registrar(nota, erro);
}

// Returns an empty list when the statement cannot be prepared. The second value is bound only when
// the SQL has a second placeholder. Columns are read by position, in the schema's order.
QList<NotaRegistrada> ArquivoDeNotas::consultar(const char *sql, const QString &amigo, const QString &chave) const {
    QList<NotaRegistrada> notas;
    sqlite3_stmt *passo = nullptr;
    if (sqlite3_prepare_v2(banco_, sql, -1, &passo, nullptr) != SQLITE_OK) return notas;
    const QByteArray doc = amigo.toUtf8(), ch = chave.toUtf8();
    sqlite3_bind_text(passo, 1, doc.constData(), int(doc.size()), SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(passo) > 1) sqlite3_bind_text(passo, 2, ch.constData(), int(ch.size()), SQLITE_TRANSIENT);
    const auto texto = [&passo](int coluna) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(passo, coluna)));
    };
    while (sqlite3_step(passo) == SQLITE_ROW) {
        NotaRegistrada n;
        n.amigo = texto(0);
        n.chave = texto(1);
        n.parceiro = texto(2);
        n.emitente = texto(3);
        n.emissao = QDateTime::fromString(texto(4), Qt::ISODate);
        n.valorCentavos = sqlite3_column_int64(passo, 5);
        n.descontoCentavos = sqlite3_column_int64(passo, 6);
        n.entregue = QDateTime::fromString(texto(7), Qt::ISODate);
        n.estado = EstadoDoNome(texto(8));
        n.motivo = texto(9);
        notas << n;
    }
    sqlite3_finalize(passo);
    return notas;
}

QList<NotaRegistrada> ArquivoDeNotas::DoAmigo(const QString &amigo) const {
    // Newest hand-in first, by the stored ISO text, with chave breaking ties.
    return consultar("SELECT * FROM notas WHERE amigo = ? ORDER BY entregue DESC, chave", amigo);
}

QList<NotaRegistrada> ArquivoDeNotas::NaFila(const QString &amigo) const {
    // Only receipts still queued, oldest hand-in first, so they come out in the order they were
    // handed in.
    return consultar("SELECT * FROM notas WHERE amigo = ? AND estado = 'fila' ORDER BY entregue, chave", amigo);
}

std::optional<NotaRegistrada> ArquivoDeNotas::Da(const QString &amigo, const QString &chave) const {
    // The primary key (amigo, chave) allows at most one row here.
    const QList<NotaRegistrada> notas = consultar("SELECT * FROM notas WHERE amigo = ? AND chave = ?", amigo, chave);
    if (notas.isEmpty()) return std::nullopt;
    return notas.front();
}
