// The command line of corvalen-cli: global options, the command, its options.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

struct Argumentos {
    QString config;
    QString workdir;
    QString comando;
    QMap<QString, QString> opcoes; // "--doc D" as doc -> D; a flag as flag -> ""
    QStringList linhas;            // every --linha, in order
    QStringList posicionais;
};

// The parsed line, or the reason it cannot be parsed in `erro`.
std::optional<Argumentos> LerArgumentos(const QStringList &args, QString &erro);
// What each command takes; a command or option not listed is a usage error.
bool ValidarArgumentos(const Argumentos &a, QString &erro);
QString Uso();
