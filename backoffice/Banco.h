// The back office's state in SQLite: members (salted password hashes), partners, statement
// entries, usages, receipts, live-access log and SMS outbox.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct sqlite3;

struct Membro {
    QString documento; // 14 digits
    QString tipo, nome, sexo, email, nascimento, cep, uf, cidade, ibge, bairro, pais, ddd, fone, numero, captacao;
    QString ident; // programme number, 11 digits
    QString situacao = QStringLiteral("0");
    QDateTime ultimaConsulta; // invalid before the first login
    QDateTime ultimoLogin;
    QDateTime redefinicaoPedida; // when a password reset was asked for
    QByteArray foto;             // PNG, may be empty
};

struct Parceiro {
    QString cnpj, nome;
    double percentual = 0, valorMaximo = 0;
    QString rua, bairro, cidade, uf, descricao;
};

enum class TipoLancamento { Credito, Bonus, Utilizacao, Desconto };

struct Lancamento {
    QDate data;
    TipoLancamento tipo;
    QString descricao;
    qint64 centavos = 0;
};

class Banco {
public:
    Banco() = default;
    ~Banco();
    Banco(const Banco &) = delete;
    Banco &operator=(const Banco &) = delete;

    bool abrir(const QString &caminho, QString &erro); // creates the tables when missing
    bool vazio();

    std::optional<Membro> membro(const QString &documento);
    bool inserirMembro(const Membro &m, const QString &senha);
    bool atualizarMembro(const Membro &m);
    bool definirSenha(const QString &documento, const QString &senha);
    bool senhaConfere(const QString &documento, const QString &senha);
    void registrarLogin(const QString &documento, const QDateTime &quando);
    void registrarPedidoDeRedefinicao(const QString &documento, const QDateTime &quando);

    QList<Parceiro> parceiros();
    bool inserirParceiro(const Parceiro &p);

    bool inserirLancamento(const QString &documento, const Lancamento &l);
    QList<Lancamento> lancamentos(const QString &documento, const QDate &de, const QDate &ate);

    // False when a receipt with the same issuer, series and number was already credited.
    bool registrarNota(const QString &chave, const QString &documento, const QDateTime &emissao, qint64 desconto, qint64 valor);
    void registrarAcesso(const QString &documento, const QString &mac, bool permitido);
    void registrarSMS(const QString &fone, const QString &codigo);

private:
    sqlite3 *db_ = nullptr;
};
