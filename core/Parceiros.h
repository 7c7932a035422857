// The partner list as the screens show it, read from "parceiros.txt": one item per line that
// starts with "@", with the discount and the maximum value formatted the Brazilian way.
#pragma once
#include <QString>
#include <QVector>

struct ItemParceiro {
    QString Parceiro;   // name
    QString CpfCnpj;    // punctuated
    QString Percent;    // "05%"
    QString Valor;      // "R$ 1.500,00"
    QString Logradouro;
    QString Bairro;
    QString Localidade;
    QString UF;
    double percentual = 0;
    double valorMax = 0;
};

struct ListaParceiros {
    QVector<ItemParceiro> itens; // those read before an error, if any
    QString erro;                // a discount or maximum that is not a number stops the reading
};

// Reads the file's text (in the wire's code page); a missing field reads as empty.
ListaParceiros LerParceiros(const QByteArray &conteudo);
