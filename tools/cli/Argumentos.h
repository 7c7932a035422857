// The command line of corvalen-cli, read with Qt's parser: global options, the command, its
// options ("--doc D" or "--doc=D", "--" before arguments that start with a dash).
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
    QString ajuda;       // --help (of the tool or of the command): print it and end
    bool versao = false; // --version
};

// The parsed line, or the reason it cannot be parsed in `erro`. What each command takes is
// checked too: a command or option not listed, or a required one missing, is a usage error.
std::optional<Argumentos> LerArgumentos(const QStringList &args, QString &erro);
QString Uso();
