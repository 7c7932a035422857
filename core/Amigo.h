// The member record (TAmigo), its postal address (TCEP).
#pragma once
#include <QString>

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

// The member as requests send it and answers fill it.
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
    // A mobile phone's 11 digits: the area code (DDD) and the number.
    void DefinirCelular(const QString &digitos);
};

// The values a member record has before any login.
void IniciarAmigo(TAmigo &amigo, const QString &emailProvisorio);
