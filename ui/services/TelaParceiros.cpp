// The partner list, the details and the partner's text.
#include "TelaParceiros.h"

#include "ModeloParceiros.h"
#include "core/Amigo.h"
#include "core/Arquivos.h"
#include "core/PastaPublica.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/Caminhos.h"
#include "util/Documentos.h"

#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the partner pages: a list loaded from parceiros.txt into ModeloParceiros, and a detail
// page for the chosen partner with a link to fetch its longer text. Abrir reads the file and shows
// the list. eventFilter turns clicks, double clicks and Return, Enter or Space on the list into
// listaParceirosItemClick. That call fills the detail labels and records the partner in the
// session, then either hands the choice to aoEscolherParaNota or opens the detail page.
// lbMaisClick shows the partner's text from the local copy, or downloads it first, and Valor makes
// the selectable plain-text labels of the detail page.
QLabel *Valor(const QString &nome) {
    auto *l = new QLabel;
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    EmNavy(l, 16);
    return l;
}

} // namespace

TelaParceiros::TelaParceiros(const Moldura &moldura) : moldura_(moldura) {
    // The object keeps this name whatever its class is called.
    setObjectName(QStringLiteral("frm4Parceiros"));

    const PaginaComBarra lista = NovaPaginaComBarra(QStringLiteral("LayParceiros"), QStringLiteral("SpeedButton1"),
                                                    QStringLiteral("lbTituloParceiros"), QStringLiteral("Parceiros"), {}, 0, false);
    LayParceiros = lista.pagina;
    btVoltarLista = lista.voltar;
    QVBoxLayout *coluna = lista.coluna;
    listaParceiros = new QListView;
    listaParceiros->setObjectName(QStringLiteral("lvView1"));
    listaParceiros->setAccessibleName(QStringLiteral("Parceiros"));
    modelo = new ModeloParceiros(this);
    listaParceiros->setModel(modelo);
    listaParceiros->setItemDelegate(new DesenhoParceiro(listaParceiros));
    listaParceiros->setUniformItemSizes(true); // large lists stay fast
    listaParceiros->setFrameShape(QFrame::NoFrame);
    listaParceiros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listaParceiros->setSelectionMode(QAbstractItemView::SingleSelection);
    listaParceiros->setStyleSheet(QStringLiteral("QListView { background: white; padding: 10px 0; }")); // header and footer 10
    // The viewport gets the mouse events and the view gets the keys, so both are filtered.
    listaParceiros->viewport()->installEventFilter(this);
    listaParceiros->installEventFilter(this);
    coluna->addWidget(listaParceiros, 1);
    LayParceiros->setFocusProxy(listaParceiros);

    const PaginaComBarra detalhes = NovaPaginaComBarra(QStringLiteral("LayParceiroDetail"), QStringLiteral("SpeedButton3"),
                                                       QStringLiteral("lbTituloParceiro"), QString(), {}, 0, false);
    LayParceiroDetail = detalhes.pagina;
    btVoltarDetalhe = detalhes.voltar;
    lbTituloParceiro = detalhes.titulo;
    QVBoxLayout *detalhe = detalhes.coluna;
    auto *grade = new QGridLayout;
    grade->setContentsMargins(20, 16, 20, 16);
    grade->setVerticalSpacing(4);
    grade->setHorizontalSpacing(16);
    lbCpfCnpjParceiro = Valor(QStringLiteral("lbCpfCnpjParceiro"));
    lbParceiro = Valor(QStringLiteral("lbParceiro"));
    lbPercent = Valor(QStringLiteral("lbPercent"));
    lbValor = Valor(QStringLiteral("lbValor"));
    lbLogradouro = Valor(QStringLiteral("lbLogradouro"));
    lbBairroParceiro = Valor(QStringLiteral("lbBairroParceiro"));
    lbLocalidade = Valor(QStringLiteral("lbLocalidade"));
    lbUF = Valor(QStringLiteral("lbUF"));
    // par puts a caption on row linha and its value on the row below; two fields side by side take
    // columns 0 and 1 with width 1 each, and linha moves down by 2 after each such row.
    int linha = 0;
    const auto par = [&](const QString &legenda, QLabel *valor, int coluna = 0, int largura = 2) {
        grade->addWidget(NovaLegenda(legenda), linha, coluna, 1, largura);
        grade->addWidget(valor, linha + 1, coluna, 1, largura);
    };
    par(QStringLiteral("CPF / CNPJ"), lbCpfCnpjParceiro);
    linha += 2;
    par(QStringLiteral("Parceiro"), lbParceiro);
    linha += 2;
    par(QStringLiteral("Desconto"), lbPercent, 0, 1);
    par(QStringLiteral("Valor Máximo"), lbValor, 1, 1);
    linha += 2;
    par(QStringLiteral("Endereço"), lbLogradouro);
    linha += 2;
    par(QStringLiteral("Bairro"), lbBairroParceiro);
    linha += 2;
    par(QStringLiteral("Cidade"), lbLocalidade, 0, 1);
    par(QStringLiteral("UF"), lbUF, 1, 1);
    linha += 2;
    lbMais = new Rotulo(QStringLiteral("Mais..."));
    lbMais->setObjectName(QStringLiteral("lbMais"));
    lbMais->setFont(FonteArredondada(16, true));
    lbMais->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::Teal)));
    lbMais->setCursor(Qt::PointingHandCursor);
    lbMais->setFocusPolicy(Qt::StrongFocus);
    // Mais... goes right-aligned under the fields, and the stretch on the row after it keeps the
    // fields at the top.
    grade->addWidget(lbMais, linha, 0, 1, 2, Qt::AlignRight);
    grade->setRowStretch(linha + 1, 1);
    detalhe->addLayout(grade, 1);

    connect(btVoltarLista, &QToolButton::clicked, this, &TelaParceiros::btVoltarListaClick);
    connect(btVoltarDetalhe, &QToolButton::clicked, this, &TelaParceiros::btVoltarDetalheClick);
    connect(lbMais, &Rotulo::clicado, this, &TelaParceiros::lbMaisClick);
}

TelaParceiros::~TelaParceiros() {
    // The filters are removed before the list is deleted along with its page.
    listaParceiros->viewport()->removeEventFilter(this);
    listaParceiros->removeEventFilter(this);
    delete LayParceiros;
    delete LayParceiroDetail;
}

bool TelaParceiros::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == listaParceiros->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        const QModelIndex indice = listaParceiros->indexAt(m->position().toPoint());
        // A left release on a row acts only when it lands on the row's accessory area; elsewhere
        // listaParceirosItemClick does nothing.
        if (m->button() == Qt::LeftButton && indice.isValid())
            listaParceirosItemClick(indice,
                                    DesenhoParceiro::AreaDoAcessorio(listaParceiros->visualRect(indice)).contains(m->position().toPoint()));
    }
    // A double click anywhere on a row opens it, as desktop lists do.
    if (objeto == listaParceiros->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        const QModelIndex indice = listaParceiros->indexAt(m->position().toPoint());
        // Ignored while the detail page is visible; true consumes the event, so the view does not
        // handle it too.
        if (m->button() == Qt::LeftButton && indice.isValid() && !LayParceiroDetail->isVisible()) {
            listaParceirosItemClick(indice, true);
            return true;
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Return, Enter and Space on the list open the current row as if its accessory had been
        // clicked.
        const bool confirma = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space;
        if (objeto == listaParceiros && confirma && listaParceiros->currentIndex().isValid()) {
            listaParceirosItemClick(listaParceiros->currentIndex(), true); // the keyboard's way to the accessory
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void TelaParceiros::Abrir(bool paraNota) {
    // Remembered until a partner is chosen, because listaParceirosItemClick decides on it then.
    paraNota_ = paraNota;
    QFile arquivo(CaminhoArquivo(QStringLiteral("parceiros.txt")));
    // Without the file nothing happens, and the list page is not even shown.
    if (!arquivo.exists()) return;
    moldura_.paginas.ShowLayoutEfeito(LayParceiros, 50);
    // When the file cannot be read, the page is shown with an empty list and the error.
    if (!arquivo.open(QIODevice::ReadOnly)) {
        modelo->definir({});
        moldura_.mensagens.MostrarFalha(arquivo.errorString());
        return;
    }
    ListaParceiros lista = LerParceiros(arquivo.readAll());
    modelo->definir(std::move(lista.itens)); // one batch, whatever the length
    // The first row becomes current so the keyboard has a place in the list.
    if (modelo->rowCount() > 0) listaParceiros->setCurrentIndex(modelo->index(0));
    // A read error is shown after whatever rows were read are already listed.
    if (!lista.erro.isEmpty()) moldura_.mensagens.MostrarFalha(lista.erro);
}

void TelaParceiros::listaParceirosItemClick(const QModelIndex &indice, bool noAcessorio) {
    // Clicks outside the accessory, invalid indexes and rows past the model's end are ignored.
    if (!noAcessorio || !indice.isValid() || indice.row() >= modelo->rowCount()) return;
    listaParceiros->setCurrentIndex(indice);
    const ItemParceiro &p = modelo->item(indice.row());
    lbCpfCnpjParceiro->setText(p.CpfCnpj());
    lbParceiro->setText(p.Parceiro());
    // The session's partner changes on every chosen row, whether the list is used for a receipt or
    // not.
    moldura_.sessao.EscolherParceiro({SoDocumento(p.CpfCnpj()), p.Parceiro()});
    lbPercent->setText(p.Percent());
    lbValor->setText(p.Valor());
    lbLogradouro->setText(p.Logradouro());
    lbBairroParceiro->setText(p.Bairro());
    lbLocalidade->setText(p.Localidade());
    lbUF->setText(p.UF());
    // In the mode for a receipt the detail page is never opened; the callback, when set, takes
    // over.
    if (paraNota_) {
        if (aoEscolherParaNota) aoEscolherParaNota();
        return;
    }
    lbTituloParceiro->setText(lbParceiro->text());
    NomearPagina(LayParceiroDetail, lbTituloParceiro->text());
    moldura_.paginas.ShowLayoutEfeito(LayParceiroDetail, 50);
}

void TelaParceiros::btVoltarListaClick() {
    moldura_.paginas.HideLayoutEfeito(LayParceiros, true);
    // The rows are dropped on leaving, and Abrir reads the file again each time.
    modelo->definir({});
}

void TelaParceiros::btVoltarDetalheClick() { moldura_.paginas.HideLayoutEfeito(LayParceiroDetail, true); }

void TelaParceiros::mostrarTexto(const QString &caminho) {
    // textoMostrado is emitted only when the callback exists and reports that it showed the text.
    if (aoAbrirTexto && aoAbrirTexto(caminho, QStringLiteral("+ Informações"))) Q_EMIT textoMostrado();
}

void TelaParceiros::lbMaisClick() {
    // The local file and the one downloaded share a name: the document passed through SoDocumento,
    // plus ".txt".
    const QString nome = SoDocumento(lbCpfCnpjParceiro->text()) + QStringLiteral(".txt");
    const QString caminho = CaminhoArquivo(nome);
    // Any size other than zero counts as a copy already on this computer; otherwise the text is
    // downloaded first.
    if (TamanhoArquivo(caminho) != 0) {
        mostrarTexto(caminho); // kept from the first time: no wait
        return;
    }
    FtpClient *ftp = &moldura_.trocas.ftp();
    // The download runs through the exchange, and its result arrives in the second callable.
    ExecutarTroca(
        moldura_.trocas, [ftp, nome] { return BaixarArquivo(*ftp, nome); },
        [this, caminho](ArquivoPublicado resultado) {
            // A partner without a text gets the empty page; a failed fetch is said, never shown as no text.
            if (resultado == ArquivoPublicado::Falhou)
                moldura_.mensagens.MostrarFalha(QStringLiteral("Não foi possível obter as informações do parceiro. Tente mais tarde..."));
            else mostrarTexto(caminho);
        });
}
