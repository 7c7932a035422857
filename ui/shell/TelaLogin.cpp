// The login page.
#include "TelaLogin.h"

#include "AvisoConfiguracao.h"
#include "core/Arquivos.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/PastaPublica.h"
#include "core/ResumoDoAmigo.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/Documento.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/Documentos.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

TelaLogin::TelaLogin(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("TelaLogin"));
    criarPagina();
}

TelaLogin::~TelaLogin() {
    // Widgets being destroyed lose focus and resize: nothing of that may reach the handlers.
    edtCpfCnpj->removeEventFilter(this);
    PararFoto();
    delete LayLogin;
}

void TelaLogin::PararFoto() {
    if (conexaoFoto_) conexaoFoto_->cancel();
}

void TelaLogin::criarPagina() {
    LayLogin = NovaPagina(QStringLiteral("LayLogin"));
    NomearPagina(LayLogin, QStringLiteral("Entrar"));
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
    TornarAlternavel(olhoSenha, QStringLiteral("Mostrar senha"));
    senha.caixa->layout()->addWidget(olhoSenha);
    coluna->addWidget(senha.caixa);

    btEntrar = NovoBotaoPilula(QStringLiteral("btEntrar"), QStringLiteral("Entrar"), Cores::Navy, Cores::Khaki);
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

    const auto esqueceu = [this] {
        if (aoEsquecerSenha) aoEsquecerSenha();
    };
    auto *creditos = new Rotulo(QStringLiteral("Corvalen · feito pela equipe Velmora"));
    auto *versao = new Rotulo(QStringLiteral("Versão ") + VersaoDoPrograma());
    for (Rotulo *r : {creditos, versao}) {
        r->setAlignment(Qt::AlignCenter);
        EmNavy(r, 10);
        TornarClicavel(r);
        coluna->addWidget(r);
        connect(r, &Rotulo::clicado, this, esqueceu);
    }

    connect(edtCpfCnpj, &QLineEdit::textEdited, this, &TelaLogin::edtCpfCnpjTyping);
    connect(edtSenha, &QLineEdit::textEdited, this, &TelaLogin::edtCpfCnpjTyping);
    connect(edtCpfCnpj, &QLineEdit::returnPressed, this, &TelaLogin::edtCpfCnpjKeyDown);
    connect(edtSenha, &QLineEdit::returnPressed, this, &TelaLogin::edtSenhaKeyDown);
    connect(rbCnpj, &QRadioButton::toggled, this, &TelaLogin::rbCnpjChange);
    connect(olhoSenha, &Rotulo::clicado, this, &TelaLogin::olhoSenhaClick);
    connect(btEntrar, &QPushButton::clicked, this, &TelaLogin::btEntrarClick);
    connect(recCadTorcedor, &QPushButton::clicked, this, [this] {
        if (aoQuererCadastro) aoQuererCadastro();
    });
    connect(lbEsqueceuSenha, &Rotulo::clicado, this, esqueceu);
}

void TelaLogin::Abrir() { moldura_.paginas.ShowLayoutEfeito(LayLogin, 0); }

bool TelaLogin::eventFilter(QObject *objeto, QEvent *evento) {
    // Reformatted when the focus moves on inside the window, not when another window or a
    // context menu takes it for a while.
    if (objeto == edtCpfCnpj && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) edtCpfCnpjExit();
    }
    return QObject::eventFilter(objeto, evento);
}

void TelaLogin::edtCpfCnpjTyping() { btEntrar->setEnabled(!edtCpfCnpj->text().isEmpty() && !edtSenha->text().isEmpty()); }

void TelaLogin::edtCpfCnpjExit() { edtCpfCnpj->setText(DocumentoFormatado(rbCpf, edtCpfCnpj->text())); }

void TelaLogin::edtCpfCnpjKeyDown() {
    edtSenha->setFocus();
    edtSenha->setCursorPosition(int(edtSenha->text().size()));
    edtCpfCnpjExit();
}

void TelaLogin::edtSenhaKeyDown() {
    // Return does what "Entrar" would: nothing while it is disabled (a box still empty).
    if (!btEntrar->isEnabled()) return;
    btEntrar->setFocus();
    btEntrarClick();
}

void TelaLogin::rbCnpjChange() { TrocarTipoDeDocumento(rbCpf, edtCpfCnpj); }

void TelaLogin::olhoSenhaClick() {
    const bool mascarada = edtSenha->echoMode() == QLineEdit::Password;
    edtSenha->setEchoMode(mascarada ? QLineEdit::Normal : QLineEdit::Password);
    olhoSenha->setPixmap(Figura(mascarada ? QStringLiteral("olho_aberto") : QStringLiteral("olho_fechado"), QSize(26, 26)));
    MarcarLigado(olhoSenha, mascarada);
}

void TelaLogin::btEntrarClick() {
    if (moldura_.trocas.trocaEmCurso()) return; // a second click or Return while the login runs
    if (edtSenha->text().isEmpty()) return;     // no login goes out without a password
    if (!ConferirDocumento(rbCpf, edtCpfCnpj, moldura_.mensagens)) return;
    TAmigo registro = moldura_.sessao.amigo();
    registro.DefinirDocumento(SoDocumento(edtCpfCnpj->text()));
    registro.Senha = edtSenha->text();
    // Without settings there is no back office to ask (and no password goes to a made-up host):
    // the member is told the real cause, with what an earlier login left if there is any.
    if (AvisoConfiguracao::ConfiguracaoIncompleta()) {
        entrarLimitado(registro.CpfCnpj);
        if (aoPedirConfiguracao) aoPedirConfiguracao(); // beneath the message, for when it is read
        moldura_.mensagens.MostrarFalha(QStringLiteral("O Corvalen ainda não está configurado: abra o arquivo de configuração "
                                                       "fornecido pelo programa e entre de novo."));
        Q_EMIT loginConcluido(QString());
        return;
    }
    iniciarLogin(registro, false);
}

void TelaLogin::EntrarAposCadastro(const TAmigo &novo) {
    const bool cnpj = novo.Tipo == QStringLiteral("2");
    {
        // The kind is shown as registered; switching it here must not empty the document.
        const QSignalBlocker semCpf(rbCpf), semCnpj(rbCnpj);
        (cnpj ? rbCnpj : rbCpf)->setChecked(true);
    }
    DefinirDica(edtCpfCnpj, cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    edtCpfCnpj->setText(cnpj ? FormataCNPJ(novo.CpfCnpj) : FormataCPF(novo.CpfCnpj));
    edtSenha->clear();
    iniciarLogin(novo, true);
}

void TelaLogin::iniciarLogin(const TAmigo &registro, bool aposCadastro) {
    const bool pedirFoto = TamanhoArquivo(ArquivoDaFoto(registro.CpfCnpj)) == 0;
    FtpClient *ftp = &moldura_.trocas.ftp();
    // The worker fills its own copy; the session takes it on the user-interface thread.
    ExecutarTroca(
        moldura_.trocas,
        [ftp, registro, pedirFoto] {
            RespostaLogin r;
            r.amigo = registro;
            ConsultarAmigo(*ftp, r.amigo, pedirFoto, r.status, &r.base);
            // The one status the login keeps when the connection could not even be opened.
            r.conectou = r.status != Status::ErroDesconhecido;
            return r;
        },
        [this, pedirFoto, aposCadastro](const RespostaLogin &r) { resultadoLogin(r, pedirFoto, aposCadastro); });
}

void TelaLogin::resultadoLogin(const RespostaLogin &r, bool pedirFoto, bool aposCadastro) {
    if (aposCadastro && aoConcluirCadastro) aoConcluirCadastro();
    if (r.status == Status::Aceito) {
        moldura_.sessao.EntrarOnline(r.amigo);
        moldura_.paginas.HideLayoutEfeito(LayLogin, false);
        if (aoEntrar) aoEntrar();
        FtpClient *ftp = &moldura_.trocas.ftp();
        moldura_.trocas.EmSegundoPlano(
            [ftp] {
                QString ignorado;
                BaixarInformacoes(*ftp, ignorado);
            },
            [] {});
        if (pedirFoto) baixarFoto(r.amigo.CpfCnpj, r.base);
        if (aoEntrarOnline) aoEntrarOnline();
    } else if (aposCadastro) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Cadastro realizado. Entre com a sua senha."));
        edtSenha->setFocus(Qt::OtherFocusReason);
    } else if (r.status.isEmpty() || !r.conectou) {
        // Out of reach: the limited mode, with what an earlier login left on this machine.
        if (entrarLimitado(r.amigo.CpfCnpj)) {
            moldura_.mensagens.MostrarFalha(QStringLiteral("Servidor não acessível, funções limitadas..."));
        } else {
            moldura_.mensagens.MostrarFalha(QStringLiteral("Servidor não acessível, por favor tente mais tarde..."));
        }
    } else {
        moldura_.mensagens.MostrarFalha(r.status);
    }
    Q_EMIT loginConcluido(r.status);
}

bool TelaLogin::entrarLimitado(const QString &documento) {
    const std::optional<ResumoDoAmigo> resumo = LerResumoDoAmigo(documento);
    if (!resumo) return false;
    moldura_.sessao.EntrarLimitado(documento, *resumo);
    moldura_.paginas.HideLayoutEfeito(LayLogin, false);
    if (aoEntrar) aoEntrar();
    return true;
}

void TelaLogin::baixarFoto(const QString &documento, const QString &base) {
    // On a connection of its own, after the menu is up: a back office without a photo for this
    // member costs the member nothing.
    if (!conexaoFoto_) conexaoFoto_ = std::make_unique<FtpClient>(OpcoesFtpTransacoes());
    FtpClient *ftp = conexaoFoto_.get();
    const QString destino = ArquivoDaFoto(documento);
    moldura_.trocas.EmSegundoPlano([ftp, base, destino] { return BaixarFotoLogin(*ftp, base, destino); },
                                   [this](bool recebida) { Q_EMIT fotoConcluida(recebida); });
}
