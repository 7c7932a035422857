// The demo's data, made on the back office's first start: members (valid CPFs and one CNPJ,
// with photos), partners across Brazilian cities, and a year of statement and usage lines.
#pragma once
#include "Banco.h"

#include <QDate>
#include <QList>
#include <QString>

struct MembroDeDemonstracao {
    QString documento;
    QString senha;
    QString descricao;
};

// The members the demo creates, with their passwords (shown in the README).
QList<MembroDeDemonstracao> MembrosDeDemonstracao();
void Semear(Banco &banco, const QDate &hoje);
QString CnpjValido(const QString &raiz); // the 8-place root (digits or capitals) + "0001" + its check digits
