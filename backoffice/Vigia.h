// Watches the request folder: each complete request (".ans") is read, removed and answered in
// the response folder, atomically.
#pragma once
#include "Processador.h"

#include <QString>

class Vigia {
public:
    Vigia(QString pastaPedidos, QString pastaRespostas, Processador &processador);
    // Answers every request waiting now; returns how many.
    int rodada();

private:
    void escrever(const QString &nome, const QByteArray &bytes);

    QString pedidos_, respostas_;
    Processador &processador_;
};
