// The main menu page: the greeting, the rows, the member summary file and the text rows.
#include "JanelaPrincipal.h"

#include "Globais.h"
#include "Sobreposicoes.h"
#include "core/Amigo.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/membership/TelaTexto.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"
#include "util/Datas.h"
#include "util/Documentos.h"
#include "util/TextoWire.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct Linha {
    QWidget *linha;
    Rotulo *icone;
    Rotulo *legenda;
};

// One row of the menu, 55 high: the icon and the caption react to a click, the rest does not.
Linha NovaLinha(const QString &nome, const QString &icone, const QString &legenda, const QString &segunda = {}) {
    Linha l;
    l.linha = new QWidget;
    l.linha->setObjectName(nome);
    l.linha->setFixedHeight(55);
    auto *h = new QHBoxLayout(l.linha);
    h->setContentsMargins(18, 0, 18, 0);
    h->setSpacing(16);
    l.icone = new Rotulo;
    l.icone->setObjectName(nome + QStringLiteral("Icone"));
    l.icone->setPixmap(Figura(icone, QSize(32, 32)));
    l.icone->setCursor(Qt::PointingHandCursor);
    l.legenda = new Rotulo(segunda.isEmpty() ? legenda
                                             : legenda + QStringLiteral("<br><span style='font-size:10pt'>") + segunda +
                                                   QStringLiteral("</span>"));
    l.legenda->setObjectName(nome + QStringLiteral("Legenda"));
    l.legenda->setFont(FonteArredondada(16));
    l.legenda->setStyleSheet(QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: #9a9a9a; }").arg(Css(Cores::Navy)));
    l.legenda->setCursor(Qt::PointingHandCursor);
    h->addWidget(l.icone);
    h->addWidget(l.legenda);
    h->addStretch(1);
    return l;
}

// The whole row reacts (the "Sair" row).
class LinhaClicavel : public QWidget {
public:
    std::function<void()> aoClicar;

protected:
    void mouseReleaseEvent(QMouseEvent *) override {
        if (aoClicar && isEnabled()) aoClicar();
    }
};

} // namespace

void JanelaPrincipal::criarPaginaInicial() {
    LayInicial = NovaPagina(QStringLiteral("LayInicial"));
    auto *coluna = new QVBoxLayout(LayInicial);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    BarraSuperior barra = NovaBarraSuperior({}, QStringLiteral("MyTitle"), QStringLiteral("Olá amigo"), true);
    myToolBar = barra.barra;
    myToolBar->setObjectName(QStringLiteral("myToolBar"));
    MyTitle = barra.titulo;
    coluna->addWidget(myToolBar);

    auto *rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *lista = new QWidget;
    auto *linhas = new QVBoxLayout(lista);
    linhas->setContentsMargins(0, 6, 0, 0);
    linhas->setSpacing(0);
    rolagem->setWidget(lista);
    coluna->addWidget(rolagem, 1);

    struct Entrada {
        QWidget **linha;
        const char *nome, *icone, *legenda;
        void (JanelaPrincipal::*acao)();
    };
    const Entrada entradas[] = {
        {&btPromocoes, "btPromocoes", "menu_promocoes", "Promoções", &JanelaPrincipal::lbAvisosClick},
        {&btParceiro, "btParceiro", "menu_parceiros", "Parceiros", nullptr},
        {&btContribuicao, "btContribuicao", "menu_mensalidade", "Mensalidade", nullptr},
        {&btInformarNota, "btInformarNota", "menu_nota", "Informar Nota", nullptr},
        {&btVelmoraAoVivo, "btVelmoraAoVivo", "menu_aovivo", "Velmora ao Vivo", nullptr},
        {&btFinanceiro, "btFinanceiro", "menu_demonstrativo", "Demonstrativo", nullptr},
        {&btPerfil, "btPerfil", "menu_perfil", "Perfil", nullptr},
        {&btFaleComAgente, "btFaleComAgente", "menu_fale", "Fale com a gente", nullptr},
        {&btInfor, "btInfor", "menu_informacoes", "Informações gerais", &JanelaPrincipal::lbInforClick},
        {&btPrivacidade, "btPrivacidade", "menu_privacidade", "Politica de Privicidade", &JanelaPrincipal::lbPrivacidadeClick},
    };
    for (const Entrada &e : entradas) {
        const Linha l = NovaLinha(QString::fromLatin1(e.nome), QString::fromLatin1(e.icone), QString::fromUtf8(e.legenda));
        *e.linha = l.linha;
        if (e.acao) {
            connect(l.icone, &Rotulo::clicado, this, e.acao);
            connect(l.legenda, &Rotulo::clicado, this, e.acao);
        }
        linhas->addWidget(l.linha);
    }

    // "Sair": the whole row reacts.
    auto *sair = new LinhaClicavel;
    const Linha conteudoSair = NovaLinha(QStringLiteral("btSairConteudo"), QStringLiteral("menu_sair"), QStringLiteral("Sair"),
                                         QStringLiteral("Fechar aplicativo"));
    sair->setObjectName(QStringLiteral("btSair"));
    sair->setFixedHeight(55);
    sair->setCursor(Qt::PointingHandCursor);
    auto *dentro = new QVBoxLayout(sair);
    dentro->setContentsMargins(0, 0, 0, 0);
    dentro->addWidget(conteudoSair.linha);
    sair->aoClicar = [this] { btSairClick(); };
    connect(conteudoSair.icone, &Rotulo::clicado, this, &JanelaPrincipal::btSairClick);
    connect(conteudoSair.legenda, &Rotulo::clicado, this, &JanelaPrincipal::btSairClick);
    conteudoSair.icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    conteudoSair.legenda->setAttribute(Qt::WA_TransparentForMouseEvents);
    btSair = sair;
    linhas->addWidget(btSair);

    auto *versao = new QLabel(QStringLiteral("Versão 1.3 · Corvalen, feito pela equipe Velmora"));
    versao->setObjectName(QStringLiteral("btVersao"));
    versao->setFixedHeight(23);
    versao->setAlignment(Qt::AlignCenter);
    EmNavy(versao, 10);
    btVersao = versao;
    linhas->addWidget(btVersao);
    linhas->addStretch(1);
}

void JanelaPrincipal::btMenuClick() {
    for (QWidget *linha : {btContribuicao, btInformarNota, btVelmoraAoVivo, btFinanceiro}) linha->setEnabled(flgOnline);
    Amigo.Status.clear();
    Amigo.DHConsulta.clear();

    QFile resumo(CaminhoArquivo(SoNumeros(Amigo.CpfCnpj) + QStringLiteral(".txt")));
    if (resumo.open(QIODevice::ReadOnly)) {
        const QStringList campos = LinhasDaWire(resumo.readAll()).value(0).split(u';');
        if (!flgOnline) {
            Amigo.Ident = campos.value(1);
            Amigo.Nome = campos.value(2);
        }
        Amigo.Status = campos.value(3);
        Amigo.DHConsulta = FormataData(campos.value(4)) + u' ' + FormataHora(campos.value(5));
    } else if (!flgOnline) {
        close(); // the limited mode needs the summary of an earlier login
        return;
    }
    MyTitle->setText(QStringLiteral("Olá amigo ") + PrimeiroNome(Amigo.Nome));
    ShowLayoutEfeito(LayInicial, 0);
}

void JanelaPrincipal::abrirTexto(const QString &arquivo, const QString &titulo) {
    QString erro;
    if (!frm7->CarregarTexto(CaminhoArquivo(arquivo), titulo, erro)) {
        MostrarMensagem(QStringLiteral("Ops !"), erro);
        return;
    }
    ShowLayoutEfeito(frm7->LayTexto, 50);
}

void JanelaPrincipal::lbInforClick() { abrirTexto(QStringLiteral("infoamigo.txt"), QStringLiteral("Informações")); }
void JanelaPrincipal::lbAvisosClick() { abrirTexto(QStringLiteral("infoprom.txt"), QStringLiteral("Promoções")); }
void JanelaPrincipal::lbPrivacidadeClick() { abrirTexto(QStringLiteral("infopriv.txt"), QStringLiteral("Politica de Privacidade")); }

void JanelaPrincipal::btSairClick() {
    if (!frm5) frm5 = new Sobreposicoes;
    ShowLayoutEfeito(frm5->LaySair, 0);
}
