// The back office's state in SQLite.
#include "Banco.h"

#include "Senhas.h"

#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <variant>

namespace {

using Valor = std::variant<QString, qint64, double, QByteArray>;

// One prepared statement, bound, stepped and finalised.
class Comando {
public:
    // Binds each value to the next 1-based placeholder in list order, choosing the SQLite call
    // from the variant's alternative. When preparation fails, st_ stays null, nothing is bound,
    // and linha and executar then return false.
    Comando(sqlite3 *db, const char *sql, std::initializer_list<Valor> valores) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) return;
        int i = 1;
        for (const Valor &v : valores) {
            if (const auto *t = std::get_if<QString>(&v)) {
                const QByteArray u = t->toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required here because the
                // UTF-8 buffer u is destroyed at the end of this loop iteration.
                sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            } else if (const auto *n = std::get_if<qint64>(&v)) {
                sqlite3_bind_int64(st_, i, *n);
            } else if (const auto *d = std::get_if<double>(&v)) {
                sqlite3_bind_double(st_, i, *d);
            } else if (const auto *b = std::get_if<QByteArray>(&v)) {
                sqlite3_bind_blob(st_, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
            }
            ++i;
        }
    }
    // sqlite3_finalize on a null statement is a no-op, so a failed preparation needs no special
    // case here.
    ~Comando() { sqlite3_finalize(st_); }
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    // Each call steps once. linha is for queries and is called repeatedly to walk the rows;
    // executar is for statements that return no row, and a constraint failure makes it return
    // false.
    bool linha() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
    bool executar() { return st_ && sqlite3_step(st_) == SQLITE_DONE; }
    // A NULL column yields a null pointer, which becomes an empty QString; Momento then turns that
    // into an invalid QDateTime.
    QString texto(int c) const { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st_, c))); }
    qint64 inteiro(int c) const { return sqlite3_column_int64(st_, c); }
    double real(int c) const { return sqlite3_column_double(st_, c); }
    QByteArray blob(int c) const {
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st_, c)), sqlite3_column_bytes(st_, c));
    }

private:
    sqlite3_stmt *st_ = nullptr;
};

// abrir runs this as one script, and IF NOT EXISTS keeps reopening an existing file from touching
// its data. Money in lancamentos and notas is integer cents, while partner percentages and limits
// are REAL.
const char *esquema = R"(
CREATE TABLE IF NOT EXISTS membros (
  documento TEXT PRIMARY KEY, tipo TEXT, nome TEXT, sexo TEXT, email TEXT, nascimento TEXT, cep TEXT, uf TEXT,
  cidade TEXT, ibge TEXT, bairro TEXT, pais TEXT, ddd TEXT, fone TEXT, numero TEXT, captacao TEXT,
  ident TEXT, situacao TEXT, senha TEXT, ultima_consulta TEXT, ultimo_login TEXT, redefinicao TEXT, foto BLOB);
CREATE TABLE IF NOT EXISTS parceiros (
  cnpj TEXT PRIMARY KEY, nome TEXT, percentual REAL, valor_maximo REAL, rua TEXT, bairro TEXT, cidade TEXT,
  uf TEXT, descricao TEXT);
CREATE TABLE IF NOT EXISTS lancamentos (
  id INTEGER PRIMARY KEY, documento TEXT, data TEXT, tipo INTEGER, descricao TEXT, centavos INTEGER);
CREATE INDEX IF NOT EXISTS lancamentos_documento ON lancamentos (documento, data);
CREATE TABLE IF NOT EXISTS notas (
  chave TEXT PRIMARY KEY, documento TEXT, emissao TEXT, desconto INTEGER, valor INTEGER, recebida TEXT);
CREATE TABLE IF NOT EXISTS acessos_ao_vivo (id INTEGER PRIMARY KEY, documento TEXT, mac TEXT, quando TEXT, permitido INTEGER);
CREATE TABLE IF NOT EXISTS sms (id INTEGER PRIMARY KEY, fone TEXT, codigo TEXT, quando TEXT);
)";

// Invalid and empty map to each other in both directions, so an invalid QDateTime is stored as an
// empty string and a NULL or empty column reads back as invalid.
QString Momento(const QDateTime &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
QDateTime Momento(const QString &t) { return t.isEmpty() ? QDateTime() : QDateTime::fromString(t, Qt::ISODate); }

} // namespace

Banco::~Banco() { sqlite3_close(db_); }

bool Banco::abrir(const QString &caminho, QString &erro) {
    // sqlite3_open normally leaves a handle in db_ even when it fails; sqlite3_errmsg reads the
    // message from it and the destructor closes it.
    if (sqlite3_open(caminho.toUtf8().constData(), &db_) != SQLITE_OK) {
        erro = QString::fromUtf8(sqlite3_errmsg(db_));
        return false;
    }
    // Waits up to 5000 ms for another connection's lock before an operation reports busy.
    sqlite3_busy_timeout(db_, 5000);
    char *falha = nullptr;
    if (sqlite3_exec(db_, esquema, nullptr, nullptr, &falha) != SQLITE_OK) {
        // The message is allocated by SQLite and must be released with sqlite3_free.
        erro = QString::fromUtf8(falha);
        sqlite3_free(falha);
        return false;
    }
    return true;
}

bool Banco::vazio() {
    Comando c(db_, "SELECT COUNT(*) FROM membros", {});
    // Also answers true when the count query itself fails.
    return !c.linha() || c.inteiro(0) == 0;
}

std::optional<Membro> Banco::membro(const QString &documento) {
    Comando c(db_,
              "SELECT documento, tipo, nome, sexo, email, nascimento, cep, uf, cidade, ibge, bairro, pais, ddd, fone, numero,"
              " captacao, ident, situacao, ultima_consulta, ultimo_login, redefinicao, foto FROM membros WHERE documento = ?",
              {documento});
    if (!c.linha()) return std::nullopt;
    Membro m;
    // The pointers follow the SELECT's first 18 columns in order, so adding or moving a column
    // means changing this list, the count 18 and the indices below together. The password hash is
    // not read here; senhaConfere reads it.
    QString *textos[] = {&m.documento, &m.tipo,   &m.nome, &m.sexo, &m.email, &m.nascimento, &m.cep,      &m.uf,    &m.cidade,
                         &m.ibge,      &m.bairro, &m.pais, &m.ddd,  &m.fone,  &m.numero,     &m.captacao, &m.ident, &m.situacao};
    for (int i = 0; i < 18; ++i) *textos[i] = c.texto(i);
    m.ultimaConsulta = Momento(c.texto(18));
    m.ultimoLogin = Momento(c.texto(19));
    m.redefinicaoPedida = Momento(c.texto(20));
    m.foto = c.blob(21);
    return m;
}

// documento is the primary key, so inserting an existing member fails and returns false. The
// timestamp columns stay NULL, so a new member's ultimaConsulta is invalid until the first login.
bool Banco::inserirMembro(const Membro &m, const QString &senha) {
    return Comando(db_,
                   "INSERT INTO membros (documento, tipo, nome, sexo, email, nascimento, cep, uf, cidade, ibge, bairro, pais,"
                   " ddd, fone, numero, captacao, ident, situacao, senha, foto) VALUES"
                   " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {m.documento,
                    m.tipo,
                    m.nome,
                    m.sexo,
                    m.email,
                    m.nascimento,
                    m.cep,
                    m.uf,
                    m.cidade,
                    m.ibge,
                    m.bairro,
                    m.pais,
                    m.ddd,
                    m.fone,
                    m.numero,
                    m.captacao,
                    m.ident,
                    m.situacao,
                    GerarHashSenha(senha),
                    m.foto})
        .executar();
}

// Changes only the contact fields; captacao, ident, situacao, password and photo keep their stored
// values. Returns true even when no row has this document.
bool Banco::atualizarMembro(const Membro &m) {
    return Comando(db_,
                   "UPDATE membros SET tipo = ?, nome = ?, sexo = ?, email = ?, nascimento = ?, cep = ?, uf = ?, cidade = ?,"
                   " ibge = ?, bairro = ?, pais = ?, ddd = ?, fone = ?, numero = ? WHERE documento = ?",
                   {m.tipo, m.nome, m.sexo, m.email, m.nascimento, m.cep, m.uf, m.cidade, m.ibge, m.bairro, m.pais, m.ddd, m.fone, m.numero,
                    m.documento})
        .executar();
}

bool Banco::definirSenha(const QString &documento, const QString &senha) {
    // Clearing redefinicao ends any pending reset, so a caller that wants the mark kept must set
    // it again after this call.
    return Comando(db_, "UPDATE membros SET senha = ?, redefinicao = NULL WHERE documento = ?", {GerarHashSenha(senha), documento})
        .executar();
}

bool Banco::senhaConfere(const QString &documento, const QString &senha) {
    Comando c(db_, "SELECT senha FROM membros WHERE documento = ?", {documento});
    // False both when the member does not exist and when the hash does not match.
    return c.linha() && SenhaConfere(senha, c.texto(0));
}

void Banco::registrarLogin(const QString &documento, const QDateTime &quando) {
    // Both columns get the same moment.
    Comando(db_, "UPDATE membros SET ultima_consulta = ?, ultimo_login = ? WHERE documento = ?",
            {Momento(quando), Momento(quando), documento})
        .executar();
}

void Banco::registrarPedidoDeRedefinicao(const QString &documento, const QDateTime &quando) {
    Comando(db_, "UPDATE membros SET redefinicao = ? WHERE documento = ?", {Momento(quando), documento}).executar();
}

QList<Parceiro> Banco::parceiros() {
    QList<Parceiro> r;
    // Partners come back in alphabetical order by name. The aggregate below relies on this
    // SELECT's column order matching Parceiro's fields.
    Comando c(db_, "SELECT cnpj, nome, percentual, valor_maximo, rua, bairro, cidade, uf, descricao FROM parceiros ORDER BY nome", {});
    while (c.linha())
        r << Parceiro{c.texto(0), c.texto(1), c.real(2), c.real(3), c.texto(4), c.texto(5), c.texto(6), c.texto(7), c.texto(8)};
    return r;
}

bool Banco::inserirParceiro(const Parceiro &p) {
    // INSERT OR REPLACE keyed on cnpj overwrites an existing partner. With no column list, the
    // values must follow the table's column order in esquema.
    return Comando(db_, "INSERT OR REPLACE INTO parceiros VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {p.cnpj, p.nome, p.percentual, p.valorMaximo, p.rua, p.bairro, p.cidade, p.uf, p.descricao})
        .executar();
}

bool Banco::inserirLancamento(const QString &documento, const Lancamento &l) {
    // tipo is stored as the enum's integer, so reordering TipoLancamento changes the meaning of
    // rows already stored.
    return Comando(db_, "INSERT INTO lancamentos (documento, data, tipo, descricao, centavos) VALUES (?, ?, ?, ?, ?)",
                   {documento, l.data.toString(Qt::ISODate), qint64(l.tipo), l.descricao, l.centavos})
        .executar();
}

QList<Lancamento> Banco::lancamentos(const QString &documento, const QDate &de, const QDate &ate) {
    QList<Lancamento> r;
    // Dates are stored as yyyy-MM-dd text, which sorts like the dates themselves, so BETWEEN works
    // on the strings and includes both ends. Ordering by id keeps insertion order within a day.
    Comando c(db_,
              "SELECT data, tipo, descricao, centavos FROM lancamentos WHERE documento = ? AND data BETWEEN ? AND ?"
              " ORDER BY data, id",
              {documento, de.toString(Qt::ISODate), ate.toString(Qt::ISODate)});
    while (c.linha()) r << Lancamento{QDate::fromString(c.texto(0), Qt::ISODate), TipoLancamento(c.inteiro(1)), c.texto(2), c.inteiro(3)};
    return r;
}

bool Banco::registrarNota(const QString &chave, const QString &documento, const QDateTime &emissao, qint64 desconto, qint64 valor) {
    // chave is the primary key, so a second receipt with the same key fails the insert and returns
    // false. The last column records when the receipt was received.
    return Comando(db_, "INSERT INTO notas VALUES (?, ?, ?, ?, ?, ?)",
                   {chave, documento, Momento(emissao), desconto, valor, Momento(QDateTime::currentDateTime())})
        .executar();
}

void Banco::registrarAcesso(const QString &documento, const QString &mac, bool permitido) {
    // The flag is stored as 0 or 1.
    Comando(db_, "INSERT INTO acessos_ao_vivo (documento, mac, quando, permitido) VALUES (?, ?, ?, ?)",
            {documento, mac, Momento(QDateTime::currentDateTime()), qint64(permitido)})
        .executar();
}

void Banco::registrarSMS(const QString &fone, const QString &codigo) {
    Comando(db_, "INSERT INTO sms (fone, codigo, quando) VALUES (?, ?, ?)", {fone, codigo, Momento(QDateTime::currentDateTime())})
        .executar();
}
