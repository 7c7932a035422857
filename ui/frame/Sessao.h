// The member's session for the run: the record as the back office last confirmed it, the
// partner chosen in the list, and whether the login reached the back office. The main window
// owns it and hands it to the screens in their frame. It changes on the user-interface thread
// only: workers get copies and hand results back, and a screen's edits become the session's
// only with the back office's "00".
#pragma once
#include "core/Amigo.h"
#include "core/ResumoDoAmigo.h"

#include <QString>

// A partner business as the list shows it and a receipt names it.
struct ParceiroEscolhido {
    QString CpfCnpj; // digits only
    QString Nome;
};

class Sessao {
public:
    // Before any login: the record's default values, with this e-mail.
    explicit Sessao(const QString &emailProvisorio);

    const TAmigo &amigo() const { return amigo_; }
    bool online() const { return online_; }
    // The back office accepted this record (a login, a saved profile, a new password).
    void Confirmar(const TAmigo &registro) { amigo_ = registro; }
    // A login answered "00" with this record: the full menu.
    void EntrarOnline(const TAmigo &registro);
    // The back office out of reach: the limited mode, with the document typed and what an earlier
    // login left on this machine.
    void EntrarLimitado(const QString &documento, const ResumoDoAmigo &resumo);
    // The member summary file as the menu read it: the situation the card shows.
    void AnotarResumo(const ResumoDoAmigo &resumo);

    const ParceiroEscolhido &parceiro() const { return parceiro_; }
    void EscolherParceiro(const ParceiroEscolhido &parceiro) { parceiro_ = parceiro; }

private:
    TAmigo amigo_;
    ParceiroEscolhido parceiro_;
    bool online_ = false;
};
