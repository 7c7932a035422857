// The message layer: a title, a text and an "X", over every page. It keeps the keyboard while
// shown; Escape or Return closes it, and the focus goes back where the screen asked for it.
// A message is a failure (titled "Ops!") or a notice (its own title); under a failure that
// followed a failed exchange, "Detalhes" reveals the technical reason: the server, the step, and
// the library's or the server's words. A notice never offers it.
#pragma once
#include "platform/Falhas.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QLabel;
class QWidget;
class PilhaDePaginas;
#include "ui/look/PaginaModal.h"
class Rotulo;

class CamadaMensagem : public QObject {
    Q_OBJECT
public:
    CamadaMensagem(QWidget &janela, PilhaDePaginas &paginas);
    ~CamadaMensagem() override;

    // The layer's page, made on first use (by the first message, or by whoever asks here).
    PaginaModal *pagina();
    PaginaModal *LayMsg = nullptr;
    Rotulo *lbBack = nullptr;
    QLabel *lbTitulo = nullptr;
    QLabel *lbText = nullptr;
    Rotulo *lbDetalhes = nullptr; // shown when a technical reason is known
    QLabel *lbTecnico = nullptr;  // the reason, revealed by lbDetalhes

    // Shows the layer with these texts, as plain text; a carriage return breaks the line.
    void MostrarFalha(const QString &texto);
    void MostrarAviso(const QString &titulo, const QString &texto);
    // A refused exchange as a failure: its status, or "Servidor não acessível, por favor tente
    // mais tarde..." when it came back empty.
    void MostrarRecusa(const QString &status);
    // The reason the exchange just ended left (or none): the next failure shown offers it.
    void AnotarMotivo(const std::optional<Falha> &motivo) { motivo_ = motivo; }
    void lbBackClick();
    void lbDetalhesClick();

private:
    void mostrar(const QString &titulo, const QString &texto, bool falha);
    void criarPagina();
    void notarRetorno();
    QWidget &janela_;
    PilhaDePaginas &paginas_;
    QPointer<QWidget> retorno_; // where the focus goes when the message closes
    bool aberta_ = false;
    std::optional<Falha> motivo_;
};
