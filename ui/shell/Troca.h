// How a screen runs an exchange with the back office: one at a time, behind the wait overlay
// (which takes the mouse and the keyboard), with the keep-alive stopped, the work on a worker
// thread and the result back on the user-interface thread.
#pragma once
#include "JanelaPrincipal.h"
#include "core/Amigo.h"
#include "core/Cep.h"
#include "core/Transacoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>

#include <optional>

#include <type_traits>
#include <utility>

// Starts nothing and returns false while another exchange of the screens runs (a second click,
// a Return typed behind the overlay) or once the window is closing. Otherwise runs `trabalho`
// on a worker; when it ends, the overlay goes, the keep-alive is re-armed and `aoTerminar`
// receives its result on the user-interface thread. Work that leaves the shared FTP connection
// alone (`usaFtp` false) leaves the keep-alive running.
template <typename Trabalho, typename AoTerminar>
bool ExecutarTroca(JanelaPrincipal &janela, Trabalho trabalho, AoTerminar aoTerminar, bool usaFtp = true) {
    if (!janela.ComecarTroca(usaFtp)) return false;
    if constexpr (std::is_void_v<std::invoke_result_t<Trabalho>>) {
        janela.EmSegundoPlano(std::move(trabalho), [&janela, aoTerminar = std::move(aoTerminar)]() mutable {
            janela.TerminarTroca();
            aoTerminar();
        });
    } else {
        janela.EmSegundoPlano(std::move(trabalho), [&janela, aoTerminar = std::move(aoTerminar)](auto &&resultado) mutable {
            janela.TerminarTroca();
            aoTerminar(std::forward<decltype(resultado)>(resultado));
        });
    }
    return true;
}

// "Ops!" with a refused exchange's status, or "Servidor não acessível, por favor tente mais
// tarde..." when it came back empty.
inline void MostrarRecusa(const QString &status) {
    MostrarMensagem(QStringLiteral("Ops!"), status.isEmpty() ? QStringLiteral("Servidor não acessível, por favor tente mais tarde...") : status);
}

// GravarAmigo with this operation and Amigo, as an exchange of the screens.
template <typename AoTerminar>
bool ExecutarGravarAmigo(JanelaPrincipal &janela, QChar operacao, AoTerminar aoTerminar) {
    FtpClient *ftp = janela.IdFtpX.get();
    return ExecutarTroca(
        janela,
        [ftp, operacao] {
            QString status;
            GravarAmigo(*ftp, operacao, Amigo, status);
            return status;
        },
        std::move(aoTerminar));
}

// The postal-code lookup as an exchange of the screens: the address found (or none) and the
// lookup's error text.
struct ResultadoCEP {
    std::optional<TCEP> endereco;
    QString erro;
};
template <typename AoTerminar>
bool ExecutarConsultaCEP(JanelaPrincipal &janela, const QString &texto, AoTerminar aoTerminar) {
    return ExecutarTroca(
        janela,
        [texto] {
            ResultadoCEP r;
            r.endereco = ConsultarCEP(texto, r.erro);
            return r;
        },
        std::move(aoTerminar));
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
