// The login page: document and password, the login exchange and its three outcomes.
#include "JanelaPrincipal.h"

#include "core/Amigo.h"
#include "core/Arquivos.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/PastaPublica.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/Documento.h"
#include "ui/frame/Globais.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaSenha.h"
#include "util/Caminhos.h"
#include "util/Documentos.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Builds the login page once and keeps its widgets in members that the handlers below read. Entrar
// stays disabled until both boxes hold text, Return in the document box moves on to the password,
// and Return in the password box logs in.
void JanelaPrincipal::criarPaginaLogin() {
    LayLogin = NovaPagina(QStringLiteral("LayLogin"));
    auto *fora = new QVBoxLayout(LayLogin);
    fora->setContentsMargins(0, 0, 0, 0);
    auto *conteudo = new QWidget;
    fora->addWidget(NovaRolagem(conteudo));
    auto *coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(30, 30, 30, 12);
    coluna->setSpacing(14);

    auto *cabecalho = new QHBoxLayout;
    auto *logo = new QLabel;
    logo->setPixmap(Figura(QStringLiteral("logo"), QSize(72, 72)));
    auto *amigo = new QLabel(QStringLiteral("Amigo"));
    EmNavy(amigo, 48, true);
    cabecalho->addWidget(logo);
    cabecalho->addWidget(amigo, 1, Qt::AlignCenter);
    coluna->addLayout(cabecalho);
    coluna->addSpacing(10);

    // The document kind and the document box come from one helper, so rbCpf, rbCnpj and edtCpfCnpj
    // are the ones that ConferirDocumento, DocumentoFormatado and TrocarTipoDeDocumento work on;
    // the window's event filter receives the box's events.
    const EscolhaDeDocumento escolha = NovaEscolhaDeDocumento(LayLogin, 20);
    rbCpf = escolha.rbCpf;
    rbCnpj = escolha.rbCnpj;
    coluna->addLayout(escolha.tipos);
    edtCpfCnpj = escolha.documento.edit;
    edtCpfCnpj->installEventFilter(this);
    LayLogin->setFocusProxy(edtCpfCnpj); // the page opens with the document box focused
    coluna->addWidget(escolha.documento.caixa);

    const CaixaEdicao senha = NovaCaixaEdicao(QStringLiteral("edtSenha"), QStringLiteral("Senha"));
    edtSenha = senha.edit;
    edtSenha->setEchoMode(QLineEdit::Password);
    olhoSenha = new Rotulo;
    olhoSenha->setObjectName(QStringLiteral("Image16"));
    olhoSenha->setPixmap(Figura(QStringLiteral("olho_fechado"), QSize(26, 26)));
    TornarClicavel(olhoSenha, QStringLiteral("Mostrar senha"));
    senha.caixa->layout()->addWidget(olhoSenha);
    coluna->addWidget(senha.caixa);

    btEntrar = NovoBotaoPilula(QStringLiteral("btEntrar"), QStringLiteral("Entrar"), Cores::Navy, Cores::Khaki);
    // Only edtCpfCnpjTyping turns this back on, after the member types in either box.
    btEntrar->setEnabled(false);
    coluna->addWidget(btEntrar);
    recCadTorcedor = NovoBotaoPilula(QStringLiteral("recCadTorcedor"), QStringLiteral("Ainda não sou amigo"), Cores::Khaki, Cores::Navy);
    coluna->addWidget(recCadTorcedor);

    lbEsqueceuSenha = new Rotulo(QStringLiteral("Esqueceu a senha ?"));
    lbEsqueceuSenha->setObjectName(QStringLiteral("lbEsqueceuSenha"));
    lbEsqueceuSenha->setAlignment(Qt::AlignCenter);
    EmNavy(lbEsqueceuSenha, 14);
    TornarClicavel(lbEsqueceuSenha);
    coluna->addWidget(lbEsqueceuSenha);
    coluna->addStretch(1);

    auto *creditos = new Rotulo(QStringLiteral("Corvalen · feito pela equipe Velmora"));
    auto *versao = new Rotulo(QStringLiteral("Versão ") + VersaoDoPrograma());
    for (Rotulo *r : {creditos, versao}) {
        r->setAlignment(Qt::AlignCenter);
        EmNavy(r, 10);
        coluna->addWidget(r);
        connect(r, &Rotulo::clicado, this, &JanelaPrincipal::lbEsqueceuSenhaClick);
    }

    // textEdited fires on the user's edits only, not on setText, so filling or reformatting the
    // document from code does not change whether Entrar is enabled.
    connect(edtCpfCnpj, &QLineEdit::textEdited, this, &JanelaPrincipal::edtCpfCnpjTyping);
    connect(edtSenha, &QLineEdit::textEdited, this, &JanelaPrincipal::edtCpfCnpjTyping);
    connect(edtCpfCnpj, &QLineEdit::returnPressed, this, &JanelaPrincipal::edtCpfCnpjKeyDown);
    connect(edtSenha, &QLineEdit::returnPressed, this, &JanelaPrincipal::edtSenhaKeyDown);
    // toggled fires both when CNPJ is checked and when it is unchecked, so this one connection
    // handles a switch in either direction.
    connect(rbCnpj, &QRadioButton::toggled, this, &JanelaPrincipal::rbCnpjChange);
    connect(olhoSenha, &Rotulo::clicado, this, &JanelaPrincipal::olhoSenhaClick);
    connect(btEntrar, &QPushButton::clicked, this, &JanelaPrincipal::btEntrarClick);
    connect(recCadTorcedor, &QPushButton::clicked, this, &JanelaPrincipal::recCadTorcedorClick);
    connect(lbEsqueceuSenha, &Rotulo::clicado, this, &JanelaPrincipal::lbEsqueceuSenhaClick);
}

// For example, document "123" with an empty password leaves Entrar disabled, and so does a
// password with an empty document.
void JanelaPrincipal::edtCpfCnpjTyping() { btEntrar->setEnabled(!edtCpfCnpj->text().isEmpty() && !edtSenha->text().isEmpty()); }

// Reformats the document for the kind that rbCpf selects; the return key in the box calls it, and
// the box's focus-out can reach it through the event filter.
void JanelaPrincipal::edtCpfCnpjExit() { edtCpfCnpj->setText(DocumentoFormatado(rbCpf, edtCpfCnpj->text())); }

// Focus moves to the password first, with its cursor at the end of any text already there, and
// only then is the document rewritten in its formatted form.
void JanelaPrincipal::edtCpfCnpjKeyDown() {
    edtSenha->setFocus();
    edtSenha->setCursorPosition(int(edtSenha->text().size()));
    edtCpfCnpjExit();
}

void JanelaPrincipal::edtSenhaKeyDown() {
    btEntrar->setFocus();
    btEntrarClick(); // even while "Entrar" is disabled
}

void JanelaPrincipal::rbCnpjChange() { TrocarTipoDeDocumento(rbCpf, edtCpfCnpj); }

void JanelaPrincipal::olhoSenhaClick() {
    const bool mascarada = edtSenha->echoMode() == QLineEdit::Password;
    edtSenha->setEchoMode(mascarada ? QLineEdit::Normal : QLineEdit::Password);
    olhoSenha->setPixmap(Figura(mascarada ? QStringLiteral("olho_aberto") : QStringLiteral("olho_fechado"), QSize(26, 26)));
}

// flgOnline is cleared before the document is checked, so a refused document leaves it false and
// sends no exchange. The typed password is also kept in SenhaDigitada, which EntrarAposCadastro
// copies back into Amigo.Senha.
void JanelaPrincipal::btEntrarClick() {
    if (trocas_->trocaEmCurso()) return; // a second click or Return while the login runs
    flgOnline = false;
    if (!ConferirDocumento(rbCpf, edtCpfCnpj)) return;
    Amigo.DefinirDocumento(SoDocumento(edtCpfCnpj->text()));
    Amigo.Senha = edtSenha->text();
    SenhaDigitada = edtSenha->text();
    iniciarLogin(false);
}

// Called after a registration, with Amigo already holding the new member; a Tipo of "2" shows the
// document as a CNPJ and any other value shows it as a CPF.
void JanelaPrincipal::EntrarAposCadastro() {
    const bool cnpj = Amigo.Tipo == QStringLiteral("2");
    {
        // The kind is shown as registered; switching it here must not empty the document.
        const QSignalBlocker semCpf(rbCpf), semCnpj(rbCnpj);
        (cnpj ? rbCnpj : rbCpf)->setChecked(true);
    }
    // The hint is set here because the blocked signals kept rbCnpjChange from running.
    DefinirDica(edtCpfCnpj, cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    edtCpfCnpj->setText(cnpj ? FormataCNPJ(Amigo.CpfCnpj) : FormataCPF(Amigo.CpfCnpj));
    edtSenha->clear();
    Amigo.Senha = SenhaDigitada;
    iniciarLogin(true);
}

void JanelaPrincipal::iniciarLogin(bool aposCadastro) {
    // The photo is requested only when TamanhoArquivo reports size 0 for the member's png; the
    // same flag later decides baixarFoto.
    const bool flgGetImag = TamanhoArquivo(CaminhoArquivo(Amigo.CpfCnpj + QStringLiteral(".png"))) == 0;
    FtpClient *ftp = &trocas_->ftp();
    // The first lambda runs the query and returns a RespostaLogin, and the second hands that
    // result to resultadoLogin; ConsultarAmigo fills the global Amigo, the status, and the base
    // that baixarFoto uses.
    ExecutarTroca(
        *trocas_,
        [ftp, flgGetImag] {
            RespostaLogin r;
            ConsultarAmigo(*ftp, Amigo, flgGetImag, r.status, &r.base);
            // The one status the login keeps when the connection could not even be opened.
            r.conectou = r.status != Status::ErroDesconhecido;
            return r;
        },
        [this, flgGetImag, aposCadastro](const RespostaLogin &r) { resultadoLogin(r, flgGetImag, aposCadastro); });
}

// The registration screen is closed first, whatever the outcome. After that, an accepted login
// opens the online menu, a failure after registration asks for the password, an unreachable server
// tries the limited mode, and any other status is shown as it is.
void JanelaPrincipal::resultadoLogin(const RespostaLogin &r, bool pedirFoto, bool aposCadastro) {
    if (aposCadastro) cadastro().Fechar();
    if (r.status == Status::Aceito) {
        flgOnline = true;
        paginas().HideLayoutEfeito(LayLogin, false);
        btMenuClick();
        FtpClient *ftp = &trocas_->ftp();
        // The empty completion discards whatever BaixarInformacoes returns; the menu is already up
        // and does not wait for it.
        trocas_->EmSegundoPlano(
            [ftp] {
                QString ignorado;
                BaixarInformacoes(*ftp, ignorado);
            },
            [] {});
        if (pedirFoto) baixarFoto(r.base);
        // The version timer starts only after an accepted login, and only when updateCheck is set.
        if (Configuracao().updateCheck) relogioDaVersao->start();
    } else if (aposCadastro) {
        MostrarFalha(QStringLiteral("Cadastro realizado. Entre com a sua senha."));
        edtSenha->setFocus(Qt::OtherFocusReason);
    } else if (r.status.isEmpty() || !r.conectou) {
        // Out of reach: the limited mode, with what an earlier login left on this machine.
        if (QFileInfo::exists(CaminhoArquivo(SoDocumento(Amigo.CpfCnpj) + QStringLiteral(".txt")))) {
            // The <digits>.txt summary is the file that btMenuClick needs offline; because
            // flgOnline is still false, the menu opens with its online rows disabled.
            paginas().HideLayoutEfeito(LayLogin, false);
            btMenuClick();
            MostrarFalha(QStringLiteral("Servidor não acessível, funções limitadas..."));
        } else {
            MostrarFalha(QStringLiteral("Servidor não acessível, por favor tente mais tarde..."));
        }
    } else {
        // Any other non-empty status from a connected exchange is shown word for word.
        MostrarFalha(r.status);
    }
    // Emitted on every path, including a failure after registration.
    Q_EMIT loginConcluido(r.status);
}

// The photo connection is created on the first request and reused for later logins. The downloaded
// file is named after the digits of the document, and fotoConcluida reports whether it arrived.
void JanelaPrincipal::baixarFoto(const QString &base) {
    // On a connection of its own, after the menu is up: a back office without a photo for this
    // member costs the member nothing.
    if (!conexaoFoto) conexaoFoto = std::make_unique<FtpClient>(OpcoesFtpTransacoes());
    FtpClient *ftp = conexaoFoto.get();
    const QString destino = CaminhoArquivo(SoDocumento(Amigo.CpfCnpj) + QStringLiteral(".png"));
    trocas_->EmSegundoPlano([ftp, base, destino] { return BaixarFotoLogin(*ftp, base, destino); },
                            [this](bool recebida) { Q_EMIT fotoConcluida(recebida); });
}

// cadastro() and senha() create their screens the first time they are used.
void JanelaPrincipal::recCadTorcedorClick() { cadastro().Abrir(); }
void JanelaPrincipal::lbEsqueceuSenhaClick() { senha().AbrirRecuperacao(); }
