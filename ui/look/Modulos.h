// The modules loaded on first use (the webcam) and the programs started on demand (the live
// window), and where they are looked for.
#pragma once
#include <QString>
#include <QStringList>

// The folders looked in, in order: CORVALEN_MODULOS when set (tests, a copy run from elsewhere),
// the program's own folder (a self-managed copy keeps them beside it), then <libdir>/corvalen
// reached from the program's folder (an installed program, and the build tree).
QStringList PastasDosModulos();

// The routine `simbolo` of the module `nome` ("corvalen_aovivo"), loaded from the first folder
// that has it; null with the loader's reason in `erro`. The module stays loaded.
void *RotinaDoModulo(const QString &nome, const char *simbolo, QString &erro);

// The path of the program `nome` ("corvalen-aovivo") in the first of those folders that has it;
// empty when none has.
QString ProgramaAuxiliar(const QString &nome);
