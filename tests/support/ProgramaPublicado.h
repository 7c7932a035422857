// A stand-in for a published build of the program: some bytes carrying the version marker the
// build puts in every program.
#pragma once
#include <QByteArray>

inline QByteArray ProgramaPublicado(const QByteArray &versao, const QByteArray &corpo = "\x7f"
                                                                                        "ELF programa") {
    QByteArray programa = corpo;
    programa += QByteArray("CORVALEN-VERSAO:") + versao + QByteArray(16, '\0');
    programa += corpo;
    return programa;
}
