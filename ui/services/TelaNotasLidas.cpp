// The list of receipts read from a pile of pictures, and sending them all.
#include "TelaNotasLidas.h"

#include "CamposDaNota.h"
#include "LeitorQRCode.h"
#include "LeituraDeLote.h"
#include "RegistroDeNotas.h"

#include "core/Amigo.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/Sessao.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds and runs the "Notas lidas" page: the receipts read from a batch of pictures, each one a
// row the member can fix and then send or keep for later. Ler starts a LeituraDeLote. Its
// figuraLida signals add rows through acrescentar, and its concluida signal ends the reading and
// moves the keyboard to the list. notas_ and the table's rows always share the same index;
// mostrarLinha rebuilds a row's cells from its note, and linhaEditada writes the member's edits
// back to it. btEnviarTodasClick writes every sendable row to the store as waiting, then sends the
// rows one by one and posts each outcome back to its row. btGuardarNotasClick keeps rows in the
// store for later, and lendo_ and enviando_ decide through atualizarBotoes which buttons can act.
enum Coluna { ColEmitente, ColData, ColValor, ColSituacao, Colunas };
// Used both to show a row's date and as the first format tried when reading a typed one.
const QString formatoData = QStringLiteral("dd/MM/yyyy HH:mm");

// A date the member typed in a row: with or without the time.
QDateTime DataDigitada(const QString &texto) {
    // The formats are tried in order and the first valid result wins, so a text with only day,
    // month and year fails the first two and matches the third, at midnight.
    for (const QString &formato : {formatoData, QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime d = QDateTime::fromString(texto.trimmed(), formato);
        if (d.isValid()) return d;
    }
    // No format matched, so the date is invalid and mostrarLinha shows an empty cell for it.
    return {};
}

// Only rows that are ready, missing their value or not sent take edits; every other state gets
// read-only date and value cells.
bool Editavel(const NotaDoLote &nota) {
    return nota.situacao == SituacaoDaNota::Pronta || nota.situacao == SituacaoDaNota::PrecisaValor ||
           nota.situacao == SituacaoDaNota::NaoEnviada;
}

} // namespace

TelaNotasLidas::TelaNotasLidas(const Moldura &moldura) : moldura_(moldura) {
    const PaginaComBarra p =
        NovaPaginaComBarra(QStringLiteral("LayNotasLidas"), QStringLiteral("btVoltarNotasLidas"), QStringLiteral("lbTituloNotasLidas"),
                           QStringLiteral("Notas lidas"), {12, 12, 12, 12}, 8, false);
    LayNotasLidas = p.pagina;
    btVoltar = p.voltar;
    QVBoxLayout *coluna = p.coluna;

    // The progress row stays hidden until Ler starts a reading.
    auto *progresso = new QHBoxLayout;
    pbLeitura = new QProgressBar;
    pbLeitura->setObjectName(QStringLiteral("pbLeitura"));
    // Shows the count of pictures read against the total, which is the range Ler sets.
    pbLeitura->setFormat(QStringLiteral("%v de %m"));
    pbLeitura->setAccessibleName(QStringLiteral("Imagens lidas"));
    btCancelarLeitura = NovoBotaoPilula(QStringLiteral("btCancelarLeitura"), QStringLiteral("Cancelar"), Cores::Beige, Cores::Navy, 32);
    progresso->addWidget(pbLeitura, 1);
    progresso->addWidget(btCancelarLeitura);
    coluna->addLayout(progresso);

    gradeNotas = new QTableWidget(0, Colunas);
    gradeNotas->setObjectName(QStringLiteral("gradeNotas"));
    gradeNotas->setHorizontalHeaderLabels(
        {QStringLiteral("Emitente"), QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Situação")});
    gradeNotas->setAccessibleName(QStringLiteral("Notas lidas"));
    gradeNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeNotas->setSelectionMode(QAbstractItemView::SingleSelection);
    // With AnyKeyPressed, typing on a selected editable cell starts editing it right away.
    gradeNotas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    gradeNotas->setTabKeyNavigation(false); // Tab leaves the list for the buttons
    gradeNotas->verticalHeader()->hide();
    // Date and value take only the width they need, and emitter and state share the rest.
    for (const int c : {ColData, ColValor}) gradeNotas->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    gradeNotas->horizontalHeader()->setSectionResizeMode(ColEmitente, QHeaderView::Stretch);
    gradeNotas->horizontalHeader()->setSectionResizeMode(ColSituacao, QHeaderView::Stretch);
    gradeNotas->setWordWrap(true);
    coluna->addWidget(gradeNotas, 1);

    lbResumo = new QLabel;
    lbResumo->setObjectName(QStringLiteral("lbResumo"));
    lbResumo->setWordWrap(true);
    EmNavy(lbResumo, 12);
    coluna->addWidget(lbResumo);

    btGuardarNotas =
        NovoBotaoPilula(QStringLiteral("btGuardarNotas"), QStringLiteral("Guardar para enviar depois"), Cores::Beige, Cores::Navy, 40);
    btGuardarNotas->hide(); // only when the back office could not be reached
    coluna->addWidget(btGuardarNotas);

    auto *botoes = new QHBoxLayout;
    btRemoverNota = NovoBotaoPilula(QStringLiteral("btRemoverNota"), QStringLiteral("Remover"), Cores::Beige, Cores::Navy, 40);
    btEnviarTodas = NovoBotaoPilula(QStringLiteral("btEnviarTodas"), QStringLiteral("Enviar todas"), Cores::Navy, Cores::Khaki, 40);
    botoes->addWidget(btRemoverNota);
    botoes->addWidget(btEnviarTodas, 1);
    coluna->addLayout(botoes);
    // Showing the page puts the keyboard on the list.
    LayNotasLidas->setFocusProxy(gradeNotas);

    connect(btVoltar, &QToolButton::clicked, this, &TelaNotasLidas::btVoltarClick);
    connect(btCancelarLeitura, &QPushButton::clicked, this, &TelaNotasLidas::btCancelarLeituraClick);
    connect(btRemoverNota, &QPushButton::clicked, this, &TelaNotasLidas::btRemoverClick);
    connect(btEnviarTodas, &QPushButton::clicked, this, &TelaNotasLidas::btEnviarTodasClick);
    connect(btGuardarNotas, &QPushButton::clicked, this, &TelaNotasLidas::btGuardarNotasClick);
    // cellChanged also fires when mostrarLinha sets items, and linhaEditada uses preenchendo_ to
    // ignore those calls.
    connect(gradeNotas, &QTableWidget::cellChanged, this, &TelaNotasLidas::linhaEditada);
    connect(gradeNotas, &QTableWidget::itemSelectionChanged, this, &TelaNotasLidas::atualizarBotoes);
    // WidgetShortcut makes Delete remove the selected row only while the list has focus, so Delete
    // inside other widgets is left alone.
    auto *apagar = new QShortcut(QKeySequence::Delete, gradeNotas);
    apagar->setContext(Qt::WidgetShortcut);
    connect(apagar, &QShortcut::activated, this, &TelaNotasLidas::btRemoverClick);
    // Hidden until a reading starts, and hidden again when it ends.
    for (QWidget *w : {static_cast<QWidget *>(pbLeitura), static_cast<QWidget *>(btCancelarLeitura)}) w->hide();
    // Sets the first button states for an empty list.
    atualizarBotoes();
}

TelaNotasLidas::~TelaNotasLidas() {
    leitura_.reset(); // the worker ends before the page goes
    delete LayNotasLidas;
}

void TelaNotasLidas::Ler(const QStringList &caminhos) {
    if (lendo_) return; // one pile at a time
    const ParceirosPorCnpj parceiros = ParceirosDaPastaDeTrabalho();
    QSet<QString> jaNaLista;
    // Keys of rows already listed are given to the reader, and Repetida rows are left out because
    // their key already belongs to another row.
    for (const NotaDoLote &n : notas_)
        if (!n.chave.isEmpty() && n.situacao != SituacaoDaNota::Repetida) jaNaLista.insert(n.chave);
    const QStringList arquivos = ArquivosDeFiguras(caminhos);
    if (arquivos.isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Nenhuma imagem foi encontrada para ler."));
        return;
    }
    // Without the reader no picture gives a code: said once, not on every row.
    if (const QString motivo = LeitorQRIndisponivel(); !motivo.isEmpty()) {
        moldura_.mensagens.MostrarFalha(motivo);
        return;
    }
    // A reader left over from an earlier batch and still waiting for its deferred reset is
    // destroyed here. The check at its singleShot keeps the reset from touching this new reader.
    leitura_ = std::make_unique<LeituraDeLote>(arquivos, parceiros, jaNaLista);
    lendo_ = true;
    // Each picture read reports how many are done, the total, and the receipts it gave; those
    // receipts become new rows.
    connect(leitura_.get(), &LeituraDeLote::figuraLida, this, [this](int lidas, int total, const QList<NotaDoLote> &notas) {
        pbLeitura->setMaximum(total);
        pbLeitura->setValue(lidas);
        acrescentar(notas);
    });
    connect(leitura_.get(), &LeituraDeLote::concluida, this, [this](bool cancelada) {
        // The keyboard goes to the list, on the first row that needs the member: its value.
        const bool comOTeclado = btCancelarLeitura->hasFocus();
        pbLeitura->hide();
        btCancelarLeitura->hide();
        for (int i = 0; i < notas_.size(); ++i)
            if (notas_.at(i).situacao == SituacaoDaNota::PrecisaValor) {
                // The cursor goes to the cell the member must fill: the value when it is missing,
                // or the date when a value was already read.
                gradeNotas->setCurrentCell(i, notas_.at(i).valor ? ColData : ColValor);
                break;
            }
        // The list takes the keyboard only when it was on the cancel button or outside this page,
        // so focus the member placed elsewhere on the page stays there.
        if (comOTeclado || !LayNotasLidas->isAncestorOf(QApplication::focusWidget())) gradeNotas->setFocus(Qt::OtherFocusReason);
        // The worker has ended: its object goes once this signal has been delivered.
        lendo_ = false;
        // Deleting the reader inside the handler of its own signal would destroy the sender during
        // the emit, so the reset waits one turn of the event loop.
        QTimer::singleShot(0, this, [this, terminada = leitura_.get()] {
            if (leitura_.get() == terminada) leitura_.reset(); // not a pile given since
        });
        atualizarBotoes();
        // Cancelled takes precedence over offline; otherwise the summary is cleared.
        lbResumo->setText(cancelada                   ? QStringLiteral("Leitura cancelada: as imagens lidas até aqui estão na lista.")
                          : !moldura_.sessao.online() ? QStringLiteral("Sem conexão com o servidor: guarde as notas prontas, e elas "
                                                                       "serão enviadas sozinhas depois do próximo login.")
                                                      : QString());
        Q_EMIT leituraConcluida(cancelada);
    });
    // The range is set before the first figuraLida, so the bar starts at zero of the number of
    // pictures.
    pbLeitura->setRange(0, int(arquivos.size()));
    pbLeitura->setValue(0);
    pbLeitura->show();
    btCancelarLeitura->show();
    lbResumo->clear();
    moldura_.paginas.ShowLayoutEfeito(LayNotasLidas, 0, false);
    btCancelarLeitura->setFocus(Qt::OtherFocusReason); // Return or Space cancel at once
    atualizarBotoes();
    // Started last, after every connection is made, so no signal from the reader is missed.
    leitura_->Iniciar();
}

// Each receipt goes to the end of notas_ and to a new table row at the same index, which keeps
// both lists aligned.
void TelaNotasLidas::acrescentar(const QList<NotaDoLote> &notas) {
    for (const NotaDoLote &nota : notas) {
        notas_ << nota;
        gradeNotas->insertRow(gradeNotas->rowCount());
        mostrarLinha(gradeNotas->rowCount() - 1);
    }
    // When nothing is current yet, the first row becomes current so the keyboard has a place in
    // the list.
    if (gradeNotas->currentRow() < 0 && gradeNotas->rowCount() > 0) gradeNotas->setCurrentCell(0, ColEmitente);
    atualizarBotoes();
}

void TelaNotasLidas::mostrarLinha(int linha) {
    const NotaDoLote &nota = notas_.at(linha);
    // No CNPJ read shows the picture's name; a CNPJ with a known partner shows the partner's name,
    // and without one shows the formatted CNPJ.
    const QString emitente = nota.emitente.isEmpty() ? nota.origem : nota.parceiro.isEmpty() ? FormataCNPJ(nota.emitente) : nota.parceiro;
    // The emitter's CNPJ and the picture it came from, on hovering the row.
    const QString dica = (nota.emitente.isEmpty() ? QString() : QStringLiteral("CNPJ ") + FormataCNPJ(nota.emitente) + u'\n') +
                         QStringLiteral("Imagem: ") + nota.origem;
    // The value is shown in cents with two decimals: 12.5 becomes 1250 cents, which
    // FormataInteiroFixo formats with 2 decimals. A missing value or an invalid date leaves its
    // cell empty.
    const QString textos[Colunas] = {emitente, nota.emissao.isValid() ? nota.emissao.toString(formatoData) : QString(),
                                     nota.valor ? FormataInteiroFixo(qRound64(*nota.valor * 100), 2) : QString(), TextoDaSituacao(nota)};
    // Each setItem below raises cellChanged, and this flag makes linhaEditada ignore those calls.
    preenchendo_ = true;
    for (int c = 0; c < Colunas; ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only date and value can be edited, and only while Editavel allows it; emitter and state
        // are always read-only.
        if ((c == ColData || c == ColValor) && Editavel(nota)) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        if (c == ColValor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(dica);
        // The table takes the new item and deletes the one it replaces.
        gradeNotas->setItem(linha, c, item);
    }
    preenchendo_ = false;
    // Wrapped text can make the row taller.
    gradeNotas->resizeRowToContents(linha);
}

void TelaNotasLidas::linhaEditada(int linha, int coluna) {
    // The index is checked against notas_ because the edit refers to a table row.
    if (preenchendo_ || linha < 0 || linha >= notas_.size()) return;
    NotaDoLote &nota = notas_[linha];
    const QString texto = gradeNotas->item(linha, coluna)->text();
    if (coluna == ColValor) {
        // A value that cannot be read, or that is zero or negative, clears the value, so the row
        // counts as missing it.
        const std::optional<double> valor = ValorDaCaixa(texto);
        if (valor && *valor > 0) nota.valor = valor;
        else nota.valor.reset();
    } else if (coluna == ColData) {
        // An unreadable date leaves the date invalid, as DataDigitada returns.
        nota.emissao = DataDigitada(texto);
    }
    // A row that could not be sent goes back to needing its value, so Conferir sets its state
    // again from the edited fields.
    if (nota.situacao == SituacaoDaNota::NaoEnviada) nota.situacao = SituacaoDaNota::PrecisaValor;
    Conferir(nota);
    QTimer::singleShot(0, this, [this, linha] { // not while the table is still closing its editor
        // The index is checked again because a removal may have shortened the list before the
        // timer runs.
        if (linha < notas_.size()) mostrarLinha(linha);
        atualizarBotoes();
    });
}

void TelaNotasLidas::btRemoverClick() {
    const int linha = gradeNotas->currentRow();
    // No removal while sending: the exchange finds its rows by index, so removing a row would move
    // the others.
    if (linha < 0 || linha >= notas_.size() || enviando_) return;
    // The note and the table row are removed at the same index to keep the two lists aligned.
    notas_.removeAt(linha);
    gradeNotas->removeRow(linha);
    atualizarBotoes();
}

void TelaNotasLidas::btCancelarLeituraClick() {
    // Only asks the reader to stop; the page changes when concluida arrives.
    if (lendo_) leitura_->Cancelar();
}

void TelaNotasLidas::btVoltarClick() {
    if (lendo_) leitura_->Cancelar();
    // Leaving also cancels a reading, while the rows already read stay in notas_.
    moldura_.paginas.HideLayoutEfeito(LayNotasLidas, true);
}

// Whether the row goes with "Guardar para enviar depois": the back office was out of reach for
// it, or (in the limited mode) it is ready.
bool TelaNotasLidas::guardavel(const NotaDoLote &nota) const {
    // Offline, a ready row cannot be sent, so it is kept instead.
    return nota.situacao == SituacaoDaNota::NaoEnviada || (!moldura_.sessao.online() && nota.situacao == SituacaoDaNota::Pronta);
}

void TelaNotasLidas::atualizarBotoes() {
    const bool online = moldura_.sessao.online();
    const bool algumaPronta = std::any_of(notas_.cbegin(), notas_.cend(), [](const NotaDoLote &n) { return n.enviavel(); });
    // Enviar todas is shown only online, and works only when some row is sendable and no reading
    // is running.
    btEnviarTodas->setVisible(online);
    btEnviarTodas->setEnabled(algumaPronta && !lendo_);
    // Remove needs a current row and works neither while reading nor while sending.
    btRemoverNota->setEnabled(gradeNotas->currentRow() >= 0 && !lendo_ && !enviando_);
    // Guardar appears only when some row can be kept, and is disabled while a reading runs.
    btGuardarNotas->setVisible(std::any_of(notas_.cbegin(), notas_.cend(), [this](const NotaDoLote &n) { return guardavel(n); }));
    btGuardarNotas->setEnabled(!lendo_);
}

// Turns a row into the record the store keeps, owned by the member's CpfCnpj passed through
// SoDocumento.
NotaRegistrada TelaNotasLidas::registro(const NotaDoLote &nota) const {
    NotaRegistrada n;
    n.amigo = SoDocumento(moldura_.sessao.amigo().CpfCnpj);
    n.chave = nota.chave;
    n.parceiro = nota.parceiro;
    n.emitente = nota.emitente;
    n.emissao = nota.emissao;
    // Money is kept as rounded cents: 19.999 becomes 2000, and a missing value becomes 0.
    n.valorCentavos = nota.valor ? qRound64(*nota.valor * 100) : 0;
    n.descontoCentavos = qRound64(nota.desconto * 100);
    n.entregue = QDateTime::currentDateTime();
    // Received and refused rows keep their state; every other state is stored as waiting, and only
    // a refused row keeps its reason.
    n.estado = nota.situacao == SituacaoDaNota::Recebida   ? EstadoDaNota::Recebida
               : nota.situacao == SituacaoDaNota::Recusada ? EstadoDaNota::Recusada
                                                           : EstadoDaNota::NaFila;
    n.motivo = n.estado == EstadoDaNota::Recusada ? nota.detalhe : QString();
    return n;
}

// Every row is turned into its record, and the whole list is written in one RegistrarNotas call,
// whose result is returned.
bool TelaNotasLidas::registrar(const QList<NotaDoLote> &notas) {
    QList<NotaRegistrada> registros;
    for (const NotaDoLote &n : notas) registros << registro(n);
    return RegistrarNotas(moldura_.mensagens, registros);
}

void TelaNotasLidas::btGuardarNotasClick() {
    QList<int> linhas;
    QList<NotaDoLote> guardadas;
    for (int i = 0; i < notas_.size(); ++i) {
        if (!guardavel(notas_.at(i))) continue;
        linhas << i;
        guardadas << notas_.at(i);
        // Only the copy is marked Guardada; the rows in notas_ change only after the store has the
        // copies.
        guardadas.back().situacao = SituacaoDaNota::Guardada;
    }
    if (guardadas.isEmpty() || !registrar(guardadas)) return; // what could not be kept stays as it was, to try again
    for (int i = 0; i < linhas.size(); ++i) {
        // The kept copies go back to the rows they came from, by the indexes gathered above.
        notas_[linhas.at(i)] = guardadas.at(i);
        mostrarLinha(linhas.at(i));
    }
    lbResumo->setText(
        QStringLiteral("%1 nota(s) guardada(s) neste computador: serão enviadas sozinhas depois do próximo login.").arg(guardadas.size()));
    const bool comOTeclado = btGuardarNotas->hasFocus();
    atualizarBotoes();
    if (comOTeclado) gradeNotas->setFocus(Qt::OtherFocusReason); // the button is gone
    Q_EMIT registroMudou();
}

void TelaNotasLidas::btEnviarTodasClick() {
    // One entry per row sent: its index, its record, what the store held of it before, and the
    // discount and value that EnviarNota needs.
    struct Envio {
        int linha;
        NotaRegistrada registro;
        std::optional<NotaRegistrada> antes; // what the store held of it before
        double desconto, valor;
    };
    QList<Envio> envios;
    for (int i = 0; i < notas_.size(); ++i) {
        NotaDoLote &n = notas_[i];
        if (!n.enviavel()) continue;
        // The value is read through *n.valor, on the rows that n.enviavel() accepts.
        envios.append({i, registro(n), std::nullopt, n.desconto, *n.valor});
        // Marked Enviando right away, so the row shows it is going and can be told apart later
        // from rows the exchange did not reach.
        n.situacao = SituacaoDaNota::Enviando;
        mostrarLinha(i);
    }
    if (envios.isEmpty()) return;
    // Every row is in the store as waiting before the first goes, and each outcome is written
    // before the next row goes: a client killed at any moment keeps every outcome received, and
    // the rest go by themselves after the next online login. A row that ends with nothing
    // decided gets back what the store held of it.
    {
        const auto arquivo = AbrirRegistroDeNotas(moldura_.mensagens);
        QList<NotaRegistrada> aEnviar;
        for (Envio &e : envios) {
            // When the store cannot be opened, antes stays empty and nothing is written in this
            // block.
            if (arquivo) e.antes = arquivo->Da(e.registro.amigo, e.registro.chave);
            aEnviar << e.registro;
        }
        QString erro;
        // A failed write is reported, but the sending still goes ahead.
        if (arquivo && !arquivo->Registrar(aEnviar, erro)) moldura_.mensagens.MostrarFalha(FalhaAoGuardar(erro));
    }
    // Rows the exchange never reached (it was cancelled, or never began) are ready again, and
    // the store has back what it held of them.
    const auto devolverAsQueNaoForam = [this, envios] {
        const auto arquivo = AbrirRegistroDeNotas(moldura_.mensagens);
        for (const Envio &e : envios) {
            NotaDoLote &n = notas_[e.linha];
            if (n.situacao != SituacaoDaNota::Enviando) continue;
            n.situacao = SituacaoDaNota::Pronta;
            QString erro;
            // The store is told the row was not sent, along with what it held before, for the row
            // to get back.
            if (arquivo) arquivo->RegistrarDesfecho(e.registro, DesfechoDoEnvio::NaoEnviada, QString(), e.antes, erro);
            mostrarLinha(e.linha);
        }
    };
    // The worker gets only the exchange pointer, a copy of the member and the entries, never the
    // page's own lists.
    FtpClient *ftp = &moldura_.trocas.ftp();
    const TAmigo amigo = moldura_.sessao.amigo();
    // Outcomes can arrive after the page is gone, and the QPointer is null by then, so those
    // outcomes are dropped.
    const QPointer<TelaNotasLidas> tela(this);
    // Each in turn through the same exchange as one receipt; one refusal does not stop the
    // others, and each row takes its outcome as it comes.
    const auto deVolta = [tela](int linha, const QString &status, DesfechoDoEnvio desfecho, const QString &falha) {
        // With qApp as context, a call made from another thread is queued to qApp's thread, so the
        // rows change only there.
        QMetaObject::invokeMethod(qApp, [tela, linha, status, desfecho, falha] {
            // The row may be gone, or the page deleted, by the time the call runs.
            if (!tela || linha >= tela->notas_.size()) return;
            NotaDoLote &n = tela->notas_[linha];
            switch (desfecho) {
            case DesfechoDoEnvio::Recebida: n.situacao = SituacaoDaNota::Recebida; break;
            case DesfechoDoEnvio::Recusada: n.situacao = SituacaoDaNota::Recusada; break;
            case DesfechoDoEnvio::NaoEnviada: n.situacao = SituacaoDaNota::NaoEnviada; break;
            case DesfechoDoEnvio::SemResposta: n.situacao = SituacaoDaNota::SemResposta; break;
            }
            // An outcome with no status text gets the message that the server could not be
            // reached.
            n.detalhe = status.isEmpty() ? QStringLiteral("Servidor não acessível, por favor tente mais tarde...") : status;
            tela->mostrarLinha(linha);
            // A failed store write in the worker is reported on the page's thread, and only once
            // for each row.
            if (!falha.isEmpty()) tela->moldura_.mensagens.MostrarFalha(FalhaAoGuardar(falha));
        });
    };
    // ExecutarTroca reports whether the exchange started; the first callable does the work, and
    // the second receives its result when it ends.
    const bool comecou = ExecutarTroca(
        moldura_.trocas,
        [ftp, amigo, envios, deVolta] {
            // The store on this thread's own connection.
            QString aviso, falha;
            // The worker opens the store on its own; when that fails, the rows are still sent but
            // no outcome is written.
            const auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, falha);
            for (const Envio &e : envios) {
                // A cancel stops before the next row; the rows not reached stay Enviando until
                // devolverAsQueNaoForam returns them.
                if (ftp->cancelled()) break;
                QString status;
                // Stays NaoEnviada unless EnviarNota sets another outcome.
                DesfechoDoEnvio desfecho = DesfechoDoEnvio::NaoEnviada;
                EnviarNota(*ftp, amigo, e.registro.chave, e.registro.emissao, e.desconto, e.valor, status, &desfecho);
                // The outcome is stored before the row is updated and before the next row goes.
                if (arquivo) arquivo->RegistrarDesfecho(e.registro, desfecho, status, e.antes, falha);
                // std::exchange hands over the failure text and clears it, so one failure is not
                // reported again with the next row.
                deVolta(e.linha, status, desfecho, std::exchange(falha, QString()));
            }
            return 0;
        },
        [this, devolverAsQueNaoForam](int) {
            // Runs once the exchange ends: the rows it never reached go back to Pronta before the
            // counts are taken.
            enviando_ = false;
            devolverAsQueNaoForam();
            // The counts cover the whole list, rows from earlier sends included.
            int recebidas = 0, recusadas = 0, naoEnviadas = 0, semResposta = 0;
            for (const NotaDoLote &n : std::as_const(notas_)) {
                recebidas += n.situacao == SituacaoDaNota::Recebida;
                recusadas += n.situacao == SituacaoDaNota::Recusada;
                naoEnviadas += n.situacao == SituacaoDaNota::NaoEnviada;
                semResposta += n.situacao == SituacaoDaNota::SemResposta;
            }
            // With 3 received, 1 refused and none left unsent, the summary reads "3 enviada(s) e
            // recebida(s), 1 recusada(s), 0 não enviada(s)." The "sem resposta" part appears only
            // when that count is not zero.
            lbResumo->setText(QStringLiteral("%1 enviada(s) e recebida(s), %2 recusada(s), %3 não enviada(s)")
                                  .arg(recebidas)
                                  .arg(recusadas)
                                  .arg(naoEnviadas) +
                              (semResposta ? QStringLiteral(", %1 sem resposta.").arg(semResposta) : QStringLiteral(".")));
            atualizarBotoes();
            Q_EMIT registroMudou();
            Q_EMIT envioConcluido(recebidas, recusadas, naoEnviadas);
        });
    // enviando_ stays set only while an exchange is running.
    enviando_ = comecou;
    // If the exchange never started, every row marked Enviando is ready again now.
    if (!comecou) devolverAsQueNaoForam();
    atualizarBotoes();
}
