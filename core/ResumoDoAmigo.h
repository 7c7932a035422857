// The member summary file ("<document>.txt"): what a login left on this machine for the menu,
// the card and the limited mode when the back office is out of reach.
#pragma once
#include <QString>

#include <optional>

struct ResumoDoAmigo {
    QString ident;
    QString nome;     // the first name, as the login wrote it
    QString situacao; // the back office's situation code ("0" for a member in good standing)
    QString consulta; // when the back office last answered: "dd/mm/yyyy hh:mm"
};

// Where the member's photo, as the login fetched it or the profile chose it, lives.
QString ArquivoDaFoto(const QString &documento);
// Where the summary of the member with this document lives.
QString ArquivoDoResumo(const QString &documento);
// The summary an earlier login left, or none.
std::optional<ResumoDoAmigo> LerResumoDoAmigo(const QString &documento);
