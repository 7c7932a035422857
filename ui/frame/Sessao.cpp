// The member's session.
#include "Sessao.h"

// The record starts from IniciarAmigo's defaults with the provisional e-mail, and online_ stays
// false until EntrarOnline.
Sessao::Sessao(const QString &emailProvisorio) { IniciarAmigo(amigo_, emailProvisorio); }

void Sessao::EntrarOnline(const TAmigo &registro) {
    amigo_ = registro;
    online_ = true;
}

// Only the document, ident, name, situation and consult time change here; every other field of the
// record keeps what it held before.
void Sessao::EntrarLimitado(const QString &documento, const ResumoDoAmigo &resumo) {
    amigo_.DefinirDocumento(documento);
    amigo_.Ident = resumo.ident;
    amigo_.Nome = resumo.nome;
    online_ = false;
    AnotarResumo(resumo);
}

void Sessao::AnotarResumo(const ResumoDoAmigo &resumo) {
    amigo_.Status = resumo.situacao;
    amigo_.DHConsulta = resumo.consulta;
}
