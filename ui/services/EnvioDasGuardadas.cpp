// Sending the kept receipts after a login.
#include "EnvioDasGuardadas.h"

#include "RegistroDeNotas.h"

#include "core/Amigo.h"
#include "core/ArquivoDeNotas.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/Sessao.h"
#include "ui/frame/Trocas.h"
#include "util/Documentos.h"

#include <utility>

namespace {

// One per receipt the worker tried to send. It is carried back to the user-interface thread, where
// `chave` finds the queued receipt again.
struct Resultado {
    QString chave;
    QString status;
    DesfechoDoEnvio desfecho;
};

} // namespace

// `enviando_` keeps a second call from starting another run while one is in the background. Only
// the completion handler clears it. The early returns below leave it false and emit no
// `concluido`.
void EnvioDasGuardadas::Enviar() {
    if (enviando_) return;
    // Opened on this thread only to read the queue. A failure is reported through the messages and
    // ends the run.
    const auto arquivo = AbrirRegistroDeNotas(moldura_.mensagens);
    if (!arquivo) return;
    const TAmigo amigo = moldura_.sessao.amigo();
    const QString documento = SoDocumento(amigo.CpfCnpj);
    // Only the receipts kept for the logged-in member's document are sent.
    const QList<NotaRegistrada> fila = arquivo->NaFila(documento);
    if (fila.isEmpty()) return;
    enviando_ = true;
    FtpClient *ftp = &moldura_.trocas.ftp();
    // In the background: the member uses the menu meanwhile; the exchanges take turns on the
    // connection.
    moldura_.trocas.EmSegundoPlano(
        [ftp, amigo, fila] {
            // Each outcome is written before the next receipt goes (on this thread's own
            // connection): a client killed meanwhile sends none of them twice.
            QString aviso, falha;
            // The worker opens its own copy of the record. If that fails, outcomes are not
            // written, and `falha` goes back to be shown.
            const auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, falha);
            QList<Resultado> resultados;
            for (const NotaRegistrada &n : fila) {
                // After a cancel, the receipts not reached get no Resultado, so they count below
                // as still kept.
                if (ftp->cancelled()) break;
                QString status;
                DesfechoDoEnvio desfecho = DesfechoDoEnvio::NaoEnviada;
                // Amounts are kept in cents: 1250 goes out as 12.5.
                EnviarNota(*ftp, amigo, n.chave, n.emissao, n.descontoCentavos / 100.0, n.valorCentavos / 100.0, status, &desfecho);
                if (arquivo) arquivo->RegistrarDesfecho(n, desfecho, status, n, falha); // still kept when it never got there
                resultados.append({n.chave, status, desfecho});
            }
            return std::make_pair(resultados, falha);
        },
        [this, fila](const std::pair<QList<Resultado>, QString> &feito) {
            enviando_ = false;
            const auto &[resultados, falha] = feito;
            int recebidas = 0, recusadas = 0, semResposta = 0;
            QStringList motivos;
            for (const Resultado &r : resultados) {
                // A receipt that never got there is left out of every count, so it lands in
                // `guardadas`.
                if (r.desfecho == DesfechoDoEnvio::NaoEnviada) continue; // still kept, for the next login
                // Every result's key was taken from `fila`, so this search finds its receipt.
                const NotaRegistrada &n =
                    *std::find_if(fila.cbegin(), fila.cend(), [&r](const NotaRegistrada &f) { return f.chave == r.chave; });
                if (r.desfecho == DesfechoDoEnvio::Recebida) {
                    ++recebidas;
                } else if (r.desfecho == DesfechoDoEnvio::SemResposta) {
                    ++semResposta;
                } else {
                    ++recusadas;
                    // The number shown is the key's nine characters from position 25, read as an
                    // integer so leading zeros drop ("000001234" shows as 1234). The partner's
                    // name is used, or the emitter's formatted CNPJ when that name is empty.
                    motivos << QStringLiteral("Nota %1 (%2): %3")
                                   .arg(n.chave.mid(25, 9).toInt())
                                   .arg(n.parceiro.isEmpty() ? FormataCNPJ(n.emitente) : n.parceiro, r.status);
                }
            }
            // Whatever was not reported stays kept. This covers the unsent receipts and those
            // skipped by a cancel. Example: 5 queued, 2 received, 1 refused, and the loop
            // cancelled after 3 gives 5 − 3 = 2.
            const int guardadas = int(fila.size()) - recebidas - recusadas - semResposta;
            // When nothing reached the back office there is no summary at all, only the record's
            // failure, if any.
            if (recebidas + recusadas + semResposta > 0) {
                QString texto = QStringLiteral("%1 nota(s) guardada(s) foram enviadas e recebidas.").arg(recebidas);
                if (recusadas > 0) texto += QStringLiteral("\n%1 recusada(s):\n").arg(recusadas) + motivos.join(u'\n');
                if (semResposta > 0)
                    texto += QStringLiteral("\n%1 sem resposta: confira no Demonstrativo se foram creditadas.").arg(semResposta);
                if (guardadas > 0) texto += QStringLiteral("\n%1 continuam guardadas para enviar depois.").arg(guardadas);
                moldura_.mensagens.MostrarAviso(QStringLiteral("Notas guardadas"), texto);
            }
            if (!falha.isEmpty()) moldura_.mensagens.MostrarFalha(FalhaAoGuardar(falha));
            // Emitted once for each run that got past the early returns, even when nothing was
            // sent.
            Q_EMIT concluido(recebidas, recusadas, guardadas);
        });
}
