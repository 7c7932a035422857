// A pile of receipts handed in at once: each code found in the member's pictures becomes a row,
// checked as the single reading checks it, with its partner found by the emitter's CNPJ.
#pragma once
#include "core/LeituraPaginaConsumidor.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

enum class SituacaoDaNota {
    Pronta,       // everything known: it goes with "Enviar todas"
    PrecisaValor, // the page gave no value (or no date): the member types it in the row
    NaoENota,     // a code that is no consumer receipt's, or a bad key
    SemCodigo,    // a picture without a readable QR code (or that could not be opened)
    Repetida,     // its key is already in the list
    NaoParceira,  // the emitter is no partner of the programme: never sent
    Enviando,
    Recebida,    // the back office accepted it
    Recusada,    // the back office said no, in its own words
    NaoEnviada,  // the back office could not be reached: nothing was decided
    SemResposta, // handed to the back office, no answer: it may yet be credited (not sent again)
    Guardada,    // kept on this machine, to go by itself after the next online login
};

struct NotaDoLote {
    QString origem; // the picture's file name
    QString codigo; // the code's text
    QString chave;  // 44 digits when the code is a receipt's
    QString emitente;
    QString parceiro; // the partner's name; empty when the emitter is none
    QDateTime emissao;
    std::optional<double> valor;
    double desconto = 0;
    SituacaoDaNota situacao = SituacaoDaNota::NaoENota;
    QString detalhe;         // why it cannot go, why its page gave nothing, or the back office's words
    bool paginaLida = false; // its consumer page was fetched (whatever it gave)

    // Ready, or tried while the back office could not be reached: "Enviar todas" tries it again.
    bool enviavel() const { return situacao == SituacaoDaNota::Pronta || situacao == SituacaoDaNota::NaoEnviada; }
};

// The partners by their CNPJ (14 characters, no punctuation), from the list the login brought.
using ParceirosPorCnpj = QHash<QString, QString>;
ParceirosPorCnpj ParceirosDoArquivo(const QByteArray &parceirosTxt);
// Those of the list the last online login left in the working folder ("parceiros.txt").
ParceirosPorCnpj ParceirosDaPastaDeTrabalho();

// A row for one code of a picture. `jaNaLista` holds the keys already listed; a new good key is
// added to it.
NotaDoLote NotaDoCodigo(const QString &origem, const QString &codigo, const ParceirosPorCnpj &parceiros, QSet<QString> &jaNaLista);
// The row of a picture that gave no code; `erro` when it could not be opened.
NotaDoLote FiguraSemCodigo(const QString &origem, const QString &erro);

// Whether the row's consumer page is worth fetching: a good key of a partner, not yet read.
bool PrecisaDaPagina(const NotaDoLote &nota);
// What the page gave (or why it could not be read) goes into the row, which is checked again.
void CompletarComPagina(NotaDoLote &nota, const DadosPaginaConsumidor &dados, const QString &erro);
// Checks a row the member may still complete: ready, or what it needs.
void Conferir(NotaDoLote &nota);

// What the row's state column says: "pronta para enviar", "precisa do valor", "não é nota
// fiscal de consumidor", "já está na lista", "emitente não é parceiro", "enviada e recebida",
// "recusada: …", …
QString TextoDaSituacao(const NotaDoLote &nota);
