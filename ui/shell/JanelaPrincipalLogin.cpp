// The login page: document and password, the login exchange and its three outcomes.
#include "JanelaPrincipal.h"

#include "Globais.h"
#include "Sobreposicoes.h"
#include "core/Amigo.h"
#include "core/Arquivos.h"
#include "core/PastaPublica.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "platform/SegundoPlano.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/Caminhos.h"
#include "util/Documentos.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

void JanelaPrincipal::criarPaginaLogin() {
    LayLogin = NovaPagina(QStringLiteral("LayLogin"));
    auto *fora = new QVBoxLayout(LayLogin);
    fora->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    fora->addWidget(rolagem);
    auto *conteudo = new QWidget;
    rolagem->setWidget(conteudo);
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

    auto *tipos = new QHBoxLayout;
    rbCpf = new QRadioButton(QStringLiteral("CPF"));
    rbCpf->setObjectName(QStringLiteral("rbCpf"));
    rbCnpj = new QRadioButton(QStringLiteral("CNPJ"));
    rbCnpj->setObjectName(QStringLiteral("rbCnpj"));
    auto *grupo = new QButtonGroup(LayLogin);
    for (QRadioButton *r : {rbCpf, rbCnpj}) {
        EmNavy(r, 20);
        grupo->addButton(r);
        tipos->addWidget(r);
    }
    rbCpf->setChecked(true);
    coluna->addLayout(tipos);

    const CaixaEdicao documento = NovaCaixaEdicao(QStringLiteral("edtCpfCnpj"), QStringLiteral(" CPF"));
    edtCpfCnpj = documento.edit;
    edtCpfCnpj->setInputMethodHints(Qt::ImhDigitsOnly);
    edtCpfCnpj->installEventFilter(this);
    coluna->addWidget(documento.caixa);

    const CaixaEdicao senha = NovaCaixaEdicao(QStringLiteral("edtSenha"), QStringLiteral("Senha"));
    edtSenha = senha.edit;
    edtSenha->setEchoMode(QLineEdit::Password);
    Image16 = new Rotulo;
    Image16->setObjectName(QStringLiteral("Image16"));
    Image16->setPixmap(Figura(QStringLiteral("olho_fechado"), QSize(26, 26)));
    Image16->setCursor(Qt::PointingHandCursor);
    senha.caixa->layout()->addWidget(Image16);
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
    lbEsqueceuSenha->setCursor(Qt::PointingHandCursor);
    coluna->addWidget(lbEsqueceuSenha);
    coluna->addStretch(1);

    auto *creditos = new Rotulo(QStringLiteral("Corvalen · feito pela equipe Velmora"));
    auto *versao = new Rotulo(QStringLiteral("Versão 1.3"));
    for (Rotulo *r : {creditos, versao}) {
        r->setAlignment(Qt::AlignCenter);
        EmNavy(r, 10);
        coluna->addWidget(r);
        connect(r, &Rotulo::clicado, this, &JanelaPrincipal::lbEsqueceuSenhaClick);
    }

    connect(edtCpfCnpj, &QLineEdit::textEdited, this, &JanelaPrincipal::edtCpfCnpjTyping);
    connect(edtSenha, &QLineEdit::textEdited, this, &JanelaPrincipal::edtCpfCnpjTyping);
    connect(edtCpfCnpj, &QLineEdit::returnPressed, this, &JanelaPrincipal::edtCpfCnpjKeyDown);
    connect(edtSenha, &QLineEdit::returnPressed, this, &JanelaPrincipal::edtSenhaKeyDown);
    connect(rbCnpj, &QRadioButton::toggled, this, &JanelaPrincipal::rbCnpjChange);
    connect(Image16, &Rotulo::clicado, this, &JanelaPrincipal::Image16Click);
    connect(btEntrar, &QPushButton::clicked, this, &JanelaPrincipal::btEntrarClick);
    connect(recCadTorcedor, &QPushButton::clicked, this, &JanelaPrincipal::recCadTorcedorClick);
    connect(lbEsqueceuSenha, &Rotulo::clicado, this, &JanelaPrincipal::lbEsqueceuSenhaClick);
}

void JanelaPrincipal::edtCpfCnpjTyping() { btEntrar->setEnabled(!edtCpfCnpj->text().isEmpty() && !edtSenha->text().isEmpty()); }

void JanelaPrincipal::edtCpfCnpjExit() {
    const QString d = SoNumeros(edtCpfCnpj->text());
    edtCpfCnpj->setText(rbCpf->isChecked() ? FormataCPF(d) : FormataCNPJ(d));
}

void JanelaPrincipal::edtCpfCnpjKeyDown() {
    edtSenha->setFocus();
    edtSenha->setCursorPosition(int(edtSenha->text().size()));
    edtCpfCnpjExit();
}

void JanelaPrincipal::edtSenhaKeyDown() {
    btEntrar->setFocus();
    btEntrarClick(); // even while "Entrar" is disabled
}

void JanelaPrincipal::rbCnpjChange() {
    edtCpfCnpj->clear();
    if (rbCpf->isChecked()) {
        Amigo.Tipo = QStringLiteral("1");
        edtCpfCnpj->setPlaceholderText(QStringLiteral("CPF"));
    } else {
        Amigo.Tipo = QStringLiteral("2");
        edtCpfCnpj->setPlaceholderText(QStringLiteral("CNPJ"));
    }
    edtCpfCnpj->setFocus();
}

void JanelaPrincipal::Image16Click() {
    const bool mascarada = edtSenha->echoMode() == QLineEdit::Password;
    edtSenha->setEchoMode(mascarada ? QLineEdit::Normal : QLineEdit::Password);
    Image16->setPixmap(Figura(mascarada ? QStringLiteral("olho_aberto") : QStringLiteral("olho_fechado"), QSize(26, 26)));
}

void JanelaPrincipal::btEntrarClick() {
    flgOnline = false;
    if (rbCpf->isChecked() && !ValidaCPF(edtCpfCnpj->text())) {
        MostrarMensagem(QStringLiteral("Ops!"), QStringLiteral("CPF inválido..."));
        edtCpfCnpj->setFocus();
        return;
    }
    if (rbCnpj->isChecked() && !ValidaCNPJ(edtCpfCnpj->text())) {
        MostrarMensagem(QStringLiteral("Ops!"), QStringLiteral("CNPJ inválido..."));
        edtCpfCnpj->setFocus();
        return;
    }
    Amigo.CpfCnpj = SoNumeros(edtCpfCnpj->text());
    Amigo.Senha = edtSenha->text();
    SenhaDigitada = edtSenha->text();
    TimerFtpX->stop();
    frm5->ShowAguarde();
    const bool flgGetImag = TamanhoArquivo(CaminhoArquivo(Amigo.CpfCnpj + QStringLiteral(".png"))) == 0;

    FtpClient *ftp = IdFtpX.get();
    ExecutarEmSegundoPlano(
        this,
        [ftp, flgGetImag] {
            QString status;
            ConsultarAmigo(*ftp, Amigo, flgGetImag, status);
            return status;
        },
        [this](const QString &status) { resultadoLogin(status); });
}

void JanelaPrincipal::resultadoLogin(const QString &status) {
    frm5->HideAguarde();
    TimerFtpX->start();
    if (status == Status::Aceito) {
        flgOnline = true;
        HideLayoutEfeito(LayLogin, false);
        btMenuClick();
        FtpClient *ftp = IdFtpX.get();
        ExecutarEmSegundoPlano(
            this,
            [ftp] {
                QString ignorado;
                BaixarInformacoes(*ftp, ignorado);
            },
            [] {});
    } else if (status.isEmpty()) {
        HideLayoutEfeito(LayLogin, false);
        btMenuClick(); // without a summary file this closes the program
        if (isVisible()) MostrarMensagem(QStringLiteral("Ops!"), QStringLiteral("Servidor não acessível, funções limitadas..."));
    } else {
        MostrarMensagem(QStringLiteral("Ops!"), status);
    }
    Q_EMIT loginConcluido(status);
}

// The registration wizard and the password recovery arrive with their own screens.
void JanelaPrincipal::recCadTorcedorClick() {}
void JanelaPrincipal::lbEsqueceuSenhaClick() {}
