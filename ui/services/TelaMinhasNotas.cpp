// The member's receipts handed in from this machine.
#include "TelaMinhasNotas.h"

#include "core/Amigo.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/PilhaDePaginas.h"
#include "ui/frame/Sessao.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The table's column order. Colunas is their count, 5, and sizes both the table and the array of
// texts built for each row.
enum Coluna { ColEntregue, ColParceiro, ColData, ColValor, ColSituacao, Colunas };

// Text for the state column: a refused receipt adds its reason after "recusada: ". A state not
// listed gives an empty string.
QString Situacao(const NotaRegistrada &n) {
    switch (n.estado) {
    case EstadoDaNota::NaFila: return QStringLiteral("na fila");
    case EstadoDaNota::Recebida: return QStringLiteral("enviada e recebida");
    case EstadoDaNota::Recusada: return QStringLiteral("recusada: ") + n.motivo;
    case EstadoDaNota::SemResposta: return QStringLiteral("sem resposta: confira no Demonstrativo");
    }
    return {};
}

// The client locale's standalone month name, then " de " and the four-digit year.
QString Mes(const QDate &d) { return LocalCliente().standaloneMonthName(d.month()) + QStringLiteral(" de ") + QString::number(d.year()); }

} // namespace

// Builds the page: the month filter, the table of receipts, the month's total and a button hidden
// unless offline. The page belongs to this object and is deleted in its destructor.
TelaMinhasNotas::TelaMinhasNotas(const Moldura &moldura) : moldura_(moldura) {
    const PaginaComBarra p =
        NovaPaginaComBarra(QStringLiteral("LayMinhasNotas"), QStringLiteral("btVoltarMinhasNotas"), QStringLiteral("lbTituloMinhasNotas"),
                           QStringLiteral("Minhas notas"), {12, 12, 12, 12}, 8, false);
    LayMinhasNotas = p.pagina;
    btVoltar = p.voltar;
    cbMes = new QComboBox;
    cbMes->setObjectName(QStringLiteral("cbMes"));
    p.coluna->addWidget(NovaLegenda(QStringLiteral("Mês"), cbMes));
    p.coluna->addWidget(cbMes);
    gradeMinhasNotas = new QTableWidget(0, Colunas);
    gradeMinhasNotas->setObjectName(QStringLiteral("gradeMinhasNotas"));
    gradeMinhasNotas->setAccessibleName(QStringLiteral("Minhas notas"));
    gradeMinhasNotas->setHorizontalHeaderLabels({QStringLiteral("Entregue"), QStringLiteral("Parceiro"), QStringLiteral("Data"),
                                                 QStringLiteral("Valor"), QStringLiteral("Situação")});
    gradeMinhasNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeMinhasNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table instead of moving from cell to cell.
    gradeMinhasNotas->setTabKeyNavigation(false);
    gradeMinhasNotas->verticalHeader()->hide();
    // The dates and the value as wide as they need; the partner and the state share the rest.
    for (const int c : {ColEntregue, ColData, ColValor})
        gradeMinhasNotas->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    gradeMinhasNotas->horizontalHeader()->setSectionResizeMode(ColParceiro, QHeaderView::Stretch);
    gradeMinhasNotas->horizontalHeader()->setSectionResizeMode(ColSituacao, QHeaderView::Stretch);
    gradeMinhasNotas->setWordWrap(true);
    p.coluna->addWidget(gradeMinhasNotas, 1);
    lbTotalDoMes = new QLabel;
    lbTotalDoMes->setObjectName(QStringLiteral("lbTotalDoMes"));
    lbTotalDoMes->setWordWrap(true);
    EmNavy(lbTotalDoMes, 14, true);
    p.coluna->addWidget(lbTotalDoMes);
    btLerNotas =
        NovoBotaoPilula(QStringLiteral("btLerNotasParaGuardar"), QStringLiteral("Ler notas para guardar"), Cores::Navy, Cores::Khaki, 40);
    btLerNotas->hide(); // the limited mode's way to hand receipts in
    p.coluna->addWidget(btLerNotas);
    LayMinhasNotas->setFocusProxy(gradeMinhasNotas);

    connect(btVoltar, &QToolButton::clicked, this, &TelaMinhasNotas::btVoltarClick);
    // Index changes run cbMesChange. Abrir and Atualizar block this signal while they refill the
    // list, and Atualizar then calls cbMesChange itself.
    connect(cbMes, &QComboBox::currentIndexChanged, this, &TelaMinhasNotas::cbMesChange);
    connect(btLerNotas, &QPushButton::clicked, this, [this] {
        if (aoLerNotas) aoLerNotas();
    });
}

TelaMinhasNotas::~TelaMinhasNotas() { delete LayMinhasNotas; }

void TelaMinhasNotas::Abrir() {
    {
        const QSignalBlocker calado(cbMes);
        cbMes->clear(); // every month again
    }
    Atualizar();
    moldura_.paginas.ShowLayoutEfeito(LayMinhasNotas, 0);
    if (!avisoDoArquivo_.isEmpty()) moldura_.mensagens.MostrarFalha(avisoDoArquivo_);
}

void TelaMinhasNotas::Atualizar() {
    QString aviso, erro;
    // The store is reopened on every refresh. Without it the list is empty, and avisoDoArquivo_
    // keeps the error; a warning takes precedence over the error.
    const auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, erro);
    avisoDoArquivo_ = aviso.isEmpty() ? erro : aviso;
    // Only this member's receipts are kept, matched by the digits of the document.
    notas_ = arquivo ? arquivo->DoAmigo(SoDocumento(moldura_.sessao.amigo().CpfCnpj)) : QList<NotaRegistrada>();
    // The months with receipts, newest first (the list is newest first already); the month
    // picked stays picked.
    const QDate escolhido = cbMes->currentData().toDate();
    const QSignalBlocker calado(cbMes);
    cbMes->clear();
    cbMes->addItem(QStringLiteral("Todos os meses"), QDate());
    for (const NotaRegistrada &n : notas_) {
        // Each receipt is keyed by the first day of its delivery month. findData skips months
        // already listed, so each month appears once.
        const QDate mes(n.entregue.date().year(), n.entregue.date().month(), 1);
        if (cbMes->findData(mes) < 0) cbMes->addItem(Mes(mes), mes);
    }
    cbMes->setCurrentIndex(std::max(0, cbMes->findData(escolhido)));
    // Called directly because the blocker keeps setCurrentIndex from emitting.
    cbMesChange();
    // The read-to-store button is shown only while the session is offline, checked again on each
    // refresh.
    btLerNotas->setVisible(!moldura_.sessao.online());
}

void TelaMinhasNotas::cbMesChange() {
    const QDate mes = cbMes->currentData().toDate();
    // Rows are rebuilt from scratch on every change.
    gradeMinhasNotas->setRowCount(0);
    qint64 creditado = 0;
    for (const NotaRegistrada &n : std::as_const(notas_)) {
        if (mes.isValid() && (n.entregue.date().year() != mes.year() || n.entregue.date().month() != mes.month())) continue;
        if (n.estado == EstadoDaNota::Recebida) creditado += n.valorCentavos;
        const int linha = gradeMinhasNotas->rowCount();
        gradeMinhasNotas->insertRow(linha);
        // With no partner name, the emitter's formatted CNPJ takes its place.
        const QString textos[Colunas] = {
            n.entregue.toString(QStringLiteral("dd/MM/yy")), n.parceiro.isEmpty() ? FormataCNPJ(n.emitente) : n.parceiro,
            n.emissao.toString(QStringLiteral("dd/MM/yy")), FormataInteiroFixo(n.valorCentavos, 2), Situacao(n)};
        for (int c = 0; c < Colunas; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Every cell of a row gets the same tooltip. Its "Nota" is the nine characters of the
            // key from index 25, read as an integer, so "000001234" shows as 1234.
            item->setToolTip(QStringLiteral("Entregue em ") + n.entregue.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                             QStringLiteral("\nCNPJ ") + FormataCNPJ(n.emitente) + QStringLiteral("\nNota ") +
                             QString::number(n.chave.mid(25, 9).toInt()) + QStringLiteral("\nChave ") + n.chave);
            if (c == ColValor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gradeMinhasNotas->setItem(linha, c, item);
        }
        gradeMinhasNotas->resizeRowToContents(linha);
    }
    // The empty-list message depends on all receipts, not on the month. A month with only refused
    // receipts still shows a total of zero.
    lbTotalDoMes->setText(notas_.isEmpty()
                              ? QStringLiteral("Nenhuma nota foi entregue deste computador.")
                              : QStringLiteral("Total das notas recebidas %1: R$ %2")
                                    .arg(mes.isValid() ? QStringLiteral("em ") + Mes(mes) : QStringLiteral("em todos os meses"),
                                         FormataInteiroFixo(creditado, 2)));
}

// The page is only hidden; the table and the month picked stay until the next Abrir.
void TelaMinhasNotas::btVoltarClick() { moldura_.paginas.HideLayoutEfeito(LayMinhasNotas, true); }
