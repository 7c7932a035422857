// The member record (TAmigo), its postal address (TCEP) and the process-wide records.
#pragma once
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>

// A postal address: the ten members of the postal-code service's answer, then the house number.
class TCEP {
public:
    QString Bairro;
    QString Cep;
    QString Complemento;
    QString Ddd;
    QString Gia;
    QString Ibge;
    QString Localidade;
    QString Logradouro;
    QString Siafi;
    QString Uf;
    QString Numero;
};

// The member (or, in Parceiro, the partner business) as requests send it and answers fill it.
// The address is held by value: replacing it releases the previous one exactly once and the
// record always has a usable address, an empty one at worst.
class TAmigo {
public:
    QString Ident;
    QString Tipo;
    QString CpfCnpj;
    std::int32_t Operador = 0;
    QString Nome;
    QString Sobrenome;
    QString Sexo;
    QString Nascimento;
    QString Pais;
    QString DDD;
    QString Fone;
    QString Email;
    TCEP CEP;
    QString Senha;
    QString SenhaOperador;
    double Percentual = 0;
    double ValorMax = 0;
    QString Versao;
    QString ExigeNota;
    QString CodCaptacao;
    QString Status;
    QString DHConsulta;

    // Puts a postal-code lookup's result in place of the current address; "no address" (a
    // failed lookup) leaves an empty one.
    void TrocarCEP(const std::optional<TCEP> &novo);
    // The document and the kind that goes with it: the kind follows the document, never a
    // switch left on some page.
    void DefinirDocumento(const QString &digitos);
};

// The values a member record has before any login.
void IniciarAmigo(TAmigo &amigo, const QString &emailProvisorio);

// The member using the client and the partner being listed or shown, for the whole run.
extern TAmigo Amigo;
extern TAmigo Parceiro;
// True while an exchange runs on the shared FTP connection.
extern std::atomic<bool> EmTransacao;
