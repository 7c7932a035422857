// The partner list as the screens show it, read from "parceiros.txt": one item per line that
// starts with "@", with the discount and the maximum value formatted the Brazilian way.
#pragma once
#include "util/Numeros.h" // NumeroBrasileiro reads the list's numbers

#include <QString>
#include <QVector>

// One partner: its line, with the two numbers checked and read. The list shows only the name;
// every text is taken from the line when asked for, so that thousands of partners fill at once.
struct ItemParceiro {
    QString linha;
    double percentual = 0;
    double valorMax = 0;

    QString Parceiro() const;   // name, trimmed
    QString CpfCnpj() const;    // punctuated as a CNPJ
    QString Percent() const;    // "05%"
    QString Valor() const;      // "R$ 1.500,00"
    QString Logradouro() const; // the address fields, trimmed
    QString Bairro() const;
    QString Localidade() const;
    QString UF() const;

private:
    QString campo(int n) const; // field n (from 1), trimmed; empty when missing
};

struct ListaParceiros {
    QVector<ItemParceiro> itens; // those read before an error, if any
    QString erro;                // a discount or maximum that is not a number stops the reading
};

// Reads the file's bytes (in the wire's code page); a missing text field reads as empty.
ListaParceiros LerParceiros(const QByteArray &conteudo);
