// The member's own steps (saving the record, looking up a postal code) run as exchanges of the
// screens: the step itself lives in core, on a copy taken when the exchange starts.
#pragma once
#include "Trocas.h"
#include "core/Cep.h"
#include "core/Transacoes.h"

template <typename AoTerminar>
bool ExecutarGravarAmigo(Trocas &trocas, QChar operacao, const TAmigo &registro, AoTerminar aoTerminar) {
    FtpClient *ftp = &trocas.ftp();
    return ExecutarTroca(
        trocas, [ftp, operacao, registro] { return GravarAmigo(*ftp, operacao, registro); }, std::move(aoTerminar));
}

template <typename AoTerminar>
bool ExecutarConsultaCEP(Trocas &trocas, const QString &texto, AoTerminar aoTerminar) {
    const std::atomic<bool> *cancelar = trocas.cancelamentoWeb();
    return ExecutarTroca(
        trocas, [texto, cancelar] { return ConsultarEndereco(texto, cancelar); }, std::move(aoTerminar));
}
