// The back office's reading of request files: header and the record of each transaction, read
// from the layouts with this program's own code.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <variant>

struct PedidoLogin { // "0802"
    QString documento;
    QString senha;
    bool foto = false;
};

struct PedidoAmigo { // "0801"
    QChar operacao;
    QString tipo, documento, nome, sexo, email, nascimento, cep, uf, cidade, ibge, bairro, pais, ddd, fone, numero, senha, captacao;
};

struct PedidoSMS { // "1810"
    QString fone;
    QString codigo;
};

struct PedidoExtrato { // "0805" and "0809"
    QDate inicio, fim;
    QString documento, email, ddd, fone, filtroDocumento, filtroCodigo;
};

struct PedidoNota { // "0811"
    QString documento, emitente, serie, numero;
    QDateTime emissao;
    qint64 descontoCentavos = 0, valorCentavos = 0;
};

struct PedidoAoVivo { // "0812"
    QString documento, mac;
};

struct PedidoLido {
    QString codigo;
    QDateTime enviado;
    std::variant<std::monostate, PedidoLogin, PedidoAmigo, PedidoSMS, PedidoExtrato, PedidoNota, PedidoAoVivo> corpo;
    QString erro;      // why the request could not be read; empty when it was
    QString documento; // the 14 digits the request keys on, as far as they could be read
};

PedidoLido LerPedido(const QByteArray &bytes);
