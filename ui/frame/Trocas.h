// One exchange with the back office at a time, as the screens run them: the wait overlay over
// the window (taking the mouse and the keyboard), the shared FTP connection with its keep-alive
// stopped meanwhile, the work on a worker thread and the result back on the user-interface
// thread. The member may give up on a long wait ("Cancelar"); closing the window cancels what
// runs and waits for the workers.
#pragma once
#include "CamadaMensagem.h"
#include "core/Transacao.h"
#include "platform/Falhas.h"
#include "platform/FtpClient.h"
#include "platform/SegundoPlano.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QTimer;
class QThread;
class QWidget;
class Sobreposicoes;

class Trocas : public QObject {
    Q_OBJECT
public:
    // `janela` is the window whose input the wait blocks; the message layer stays usable over
    // the wait.
    Trocas(QWidget &janela, Sobreposicoes &sobreposicoes, CamadaMensagem &mensagem);
    ~Trocas() override;

    // The shared connection of the screens' exchanges.
    FtpClient &ftp() { return *conexao_; }

    // Background work tied to the window: its result is delivered here, and closing waits for
    // it before the connections go.
    template <typename Trabalho, typename AoTerminar>
    void EmSegundoPlano(Trabalho trabalho, AoTerminar aoTerminar) {
        acompanhar(ExecutarEmSegundoPlano(this, std::move(trabalho), std::move(aoTerminar)));
    }
    // False while an exchange runs or once the window is closing; otherwise the wait overlay
    // shows and, for work on the shared FTP connection, the keep-alive stops until TerminarTroca.
    bool ComecarTroca(bool usaFtp = true);
    // Once the worker has ended, with the reason of the failure it met (the next failure message
    // offers it). False when the member gave up on the exchange: its result is not for the
    // screens then (and the member is told if a request may still be carried out).
    bool TerminarTroca(const std::optional<Falha> &motivo = std::nullopt);
    bool trocaEmCurso() const { return trocaEmCurso_; }
    bool encerrando() const { return encerrando_; }
    // Set when the member gives up or the window closes: web and mail requests of the screens
    // give up on it.
    const std::atomic<bool> *cancelamentoWeb() const { return &cancelamentoWeb_; }

    // "Cancelar" on the wait: what runs on the connections stops within moments; the overlay
    // stays until the worker has ended, so that the next exchange finds the connection free.
    void Desistir();
    // From the worker: a request of the running exchange that changes data reached the back office.
    void AnotarPedidoEntregue() { pedidoEntregue_ = true; }

    // The window is closing: nothing new starts, and what runs on the shared connection is cancelled.
    void Cancelar();
    // Waits for every worker (after Cancelar, and after the owner cancelled its own connections).
    void AguardarTrabalhos();
    // The keep-alive: a NOOP every 30 s while no exchange runs; armed by the login.
    QTimer *relogioDaManutencao;
    void ManterConexao();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void acompanhar(QThread *trabalhador);
    QWidget &janela_;
    Sobreposicoes &sobreposicoes_;
    CamadaMensagem &mensagem_;
    std::unique_ptr<FtpClient> conexao_;
    QList<QPointer<QThread>> trabalhadores_;
    bool trocaEmCurso_ = false;
    bool manutencaoParada_ = false; // the running exchange stopped the keep-alive
    bool encerrando_ = false;
    std::atomic<bool> cancelamentoWeb_{false};
    std::atomic<bool> desistiu_{false};
    std::atomic<bool> pedidoEntregue_{false};
};

// On the worker, for the length of one exchange's work: tells the exchange when one of its
// requests that change data reached the back office.
class AnotarEntrega {
public:
    explicit AnotarEntrega(Trocas &trocas) : trocas_(trocas), antes_(AlteracoesEntregues()) {}
    ~AnotarEntrega() {
        if (AlteracoesEntregues() != antes_) trocas_.AnotarPedidoEntregue();
    }
    AnotarEntrega(const AnotarEntrega &) = delete;
    AnotarEntrega &operator=(const AnotarEntrega &) = delete;

private:
    Trocas &trocas_;
    int antes_;
};

// Starts nothing and returns false while another exchange of the screens runs (a second click,
// a Return typed behind the overlay) or once the window is closing. Otherwise runs `trabalho`
// on a worker; when it ends, the overlay goes, the keep-alive is re-armed and `aoTerminar`
// receives its result on the user-interface thread, unless the member gave up on it: then the
// page stays as it was. Work that leaves the shared FTP connection alone (`usaFtp` false)
// leaves the keep-alive running.
template <typename Trabalho, typename AoTerminar>
bool ExecutarTroca(Trocas &trocas, Trabalho trabalho, AoTerminar aoTerminar, bool usaFtp = true) {
    if (!trocas.ComecarTroca(usaFtp)) return false;
    // The member started it: the reason of a failure comes back with the result.
    using Resultado = std::invoke_result_t<Trabalho>;
    auto comoTroca = [&trocas, trabalho = std::move(trabalho)]() mutable {
        const EscopoDeTroca escopo;
        const AnotarEntrega entrega(trocas);
        if constexpr (std::is_void_v<Resultado>) {
            trabalho();
            return escopo.falha();
        } else {
            return std::pair<Resultado, std::optional<Falha>>(trabalho(), escopo.falha());
        }
    };
    if constexpr (std::is_void_v<Resultado>) {
        trocas.EmSegundoPlano(std::move(comoTroca),
                              [&trocas, aoTerminar = std::move(aoTerminar)](const std::optional<Falha> &motivo) mutable {
                                  if (trocas.TerminarTroca(motivo)) aoTerminar();
                              });
    } else {
        trocas.EmSegundoPlano(std::move(comoTroca), [&trocas, aoTerminar = std::move(aoTerminar)](const auto &resultado) mutable {
            if (trocas.TerminarTroca(resultado.second)) aoTerminar(resultado.first);
        });
    }
    return true;
}

// Whether the focus leaving a postal-code box on `pagina` should look the code up: only when it
// moves to another box of the same page. A button does the lookup itself before its action (a
// lookup started here would put the wait overlay under the mouse and eat the click), and a page
// that is being left (Voltar, Escape) or a window that lost the focus looks nothing up.
inline bool SaidaPedeConsultaCEP(QEvent *evento, const QWidget *pagina) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return false;
    const QWidget *destino = QApplication::focusWidget(); // already the widget taking the focus
    return destino && pagina->isAncestorOf(destino) && !qobject_cast<const QAbstractButton *>(destino);
}
