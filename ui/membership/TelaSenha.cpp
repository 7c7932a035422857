// The password recovery chain and the new password page.
#include "TelaSenha.h"

#include "ParDeSenhas.h"
#include "core/Amigo.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/Documento.h"
#include "ui/frame/TrocasDoAmigo.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Formatar.h"
#include "ui/look/Pecas.h"
#include "util/Codigo.h"
#include "util/Documentos.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A page of these flows: the page skeleton, and the programme's header at the top of its column.
QVBoxLayout *Pagina(QWidget *&pagina, const QString &nomePagina, const QString &nomeVoltar, const QString &titulo, QToolButton *&voltar) {
    // Every page of these flows uses the same margins and spacing. Its title label is named after
    // the back button plus "Titulo", and the programme's header heads the column the caller fills.
    const PaginaComBarra p =
        NovaPaginaComBarra(nomePagina, nomeVoltar, nomeVoltar + QStringLiteral("Titulo"), titulo, {24, 10, 24, 16}, 10);
    pagina = p.pagina;
    voltar = p.voltar;
    p.coluna->addWidget(NovoCabecalhoPrograma());
    return p.coluna;
}

QLabel *Titulo(const QString &texto) {
    auto *l = new QLabel(texto);
    EmNavy(l, 20, true);
    return l;
}

} // namespace

// Both pages are built up front, and paginas() hands them out from then on. The destructor deletes
// both.
TelaSenha::TelaSenha(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm3"));
    criarRecuperacao();
    criarNovaSenha();
}

TelaSenha::~TelaSenha() {
    edtFone->removeEventFilter(this);
    delete LayRecuperarSenha;
    delete LayCadSenha;
}

// Builds the recovery form: the CPF/CNPJ choice and document, e-mail, country and phone, then
// "Enviar", which starts disabled until the document and the e-mail both hold text.
void TelaSenha::criarRecuperacao() {
    QVBoxLayout *coluna = Pagina(LayRecuperarSenha, QStringLiteral("LayRecuperarSenha"), QStringLiteral("btVoltarRecuperar"),
                                 QStringLiteral("Recuperar senha"), btVoltarRecuperar);
    coluna->addWidget(Titulo(QStringLiteral("Recuperar Senha")));
    const EscolhaDeDocumento escolha = NovaEscolhaDeDocumento(LayRecuperarSenha, 18);
    rbCpf = escolha.rbCpf;
    rbCnpj = escolha.rbCnpj;
    coluna->addLayout(escolha.tipos);
    edtCpfCnpj = escolha.documento.edit;
    coluna->addWidget(escolha.documento.caixa);
    const CaixaEdicao email = NovaCaixaEdicao(QStringLiteral("edtEmail"), QStringLiteral("Email"));
    edtEmail = email.edit;
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    coluna->addWidget(email.caixa);
    const ParDeTelefone telefone = NovoParDeTelefone(QStringLiteral("Telefone de contato"));
    edtPais = telefone.pais;
    edtFone = telefone.fone;
    coluna->addLayout(telefone.linha);
    coluna->addSpacing(8);
    btRecuperarSenha = NovoBotaoPilula(QStringLiteral("btRecuperarSenha"), QStringLiteral("Enviar"), Cores::Navy, Cores::Khaki);
    btRecuperarSenha->setEnabled(false);
    coluna->addWidget(btRecuperarSenha);
    coluna->addStretch(1);
    // Opening the page focuses the document box first.
    LayRecuperarSenha->setFocusProxy(edtCpfCnpj);

    connect(btVoltarRecuperar, &QToolButton::clicked, this, [this] { moldura_.paginas.HideLayoutEfeito(LayRecuperarSenha, true); });
    connect(rbCnpj, &QRadioButton::toggled, this, &TelaSenha::rbCnpjChange);
    connect(edtCpfCnpj, &QLineEdit::textEdited, this, &TelaSenha::edtCpfCnpjTyping);
    connect(edtEmail, &QLineEdit::textEdited, this, &TelaSenha::edtEmailTyping);
    connect(edtFone, &QLineEdit::textEdited, this, &TelaSenha::edtFoneTyping);
    // Return moves on to the next field with the cursor at the end of its text, so typing appends.
    connect(edtCpfCnpj, &QLineEdit::returnPressed, this, [this] {
        edtEmail->setFocus(Qt::TabFocusReason);
        edtEmail->setCursorPosition(int(edtEmail->text().size()));
    });
    connect(edtEmail, &QLineEdit::returnPressed, this, [this] {
        edtFone->setFocus(Qt::TabFocusReason);
        edtFone->setCursorPosition(int(edtFone->text().size()));
    });
    // btRecuperarSenhaClick runs every check itself, so Return here never skips a validation.
    connect(edtFone, &QLineEdit::returnPressed, this, &TelaSenha::btRecuperarSenhaClick); // even while disabled
    connect(btRecuperarSenha, &QPushButton::clicked, this, &TelaSenha::btRecuperarSenhaClick);
}

// Builds the new password page: a current-password box, shown only for the profile's change, above
// the ParDeSenhas pair. The pair checks its own fields and hands over to btConfirmarClick.
void TelaSenha::criarNovaSenha() {
    QVBoxLayout *coluna = Pagina(LayCadSenha, QStringLiteral("LayCadSenha"), QStringLiteral("btVoltarCadSenha"),
                                 QStringLiteral("Trocar senha"), btVoltarCadSenha);
    // From the profile the current password comes first (whoever sits at an unlocked desktop
    // cannot take the account); the recovery, confirmed by SMS, has none to give.
    const CaixaEdicao atual = NovaCaixaEdicao(QStringLiteral("edtSenhaAtual"), QStringLiteral("Senha atual"));
    edtSenhaAtual = atual.edit;
    edtSenhaAtual->setEchoMode(QLineEdit::Password);
    edtSenhaAtual->setAccessibleName(QStringLiteral("Senha atual"));
    caixaSenhaAtual = atual.caixa;
    coluna->addWidget(caixaSenhaAtual);
    // The pair's widgets are taken into this class's fields so the handlers reach them directly.
    senhas = new ParDeSenhas(QStringLiteral("Confirmar"), this);
    lbMsg = senhas->lbMsg;
    edtSenha = senhas->edtSenha;
    edtSenha2 = senhas->edtSenha2;
    btenviar = senhas->btenviar;
    senhas->Dispor(coluna, QStringLiteral("Nova Senha"));
    LayCadSenha->setFocusProxy(edtSenha);
    connect(edtSenhaAtual, &QLineEdit::returnPressed, this, [this] { edtSenha->setFocus(Qt::TabFocusReason); });
    // ParDeSenhas calls aoEnviar to go on and aoRecusar with its own refusal text; both route into
    // this screen.
    senhas->aoEnviar = [this] { btConfirmarClick(); };
    senhas->aoRecusar = [this](const QString &recusa) { moldura_.mensagens.MostrarFalha(recusa); };
    connect(btVoltarCadSenha, &QToolButton::clicked, this, [this] { moldura_.paginas.HideLayoutEfeito(LayCadSenha, true); });
}

void TelaSenha::rbCnpjChange() { TrocarTipoDeDocumento(rbCpf, edtCpfCnpj); }

// Each typing handler changes the button only while the other box has text. Typing therefore
// leaves "Enviar" enabled only when both the document and the e-mail hold something. Emptying
// either box disables it again.
void TelaSenha::edtCpfCnpjTyping() {
    Formatar(edtCpfCnpj, rbCpf->isChecked() ? TFormato::CPF : TFormato::CNPJ);
    if (!edtEmail->text().isEmpty()) btRecuperarSenha->setEnabled(!edtCpfCnpj->text().isEmpty());
}

void TelaSenha::edtEmailTyping() {
    if (!edtCpfCnpj->text().isEmpty()) btRecuperarSenha->setEnabled(!edtEmail->text().isEmpty());
}

void TelaSenha::edtFoneTyping() { Formatar(edtFone, TFormato::Celular); }

// Checked when the member asks to go on, not when the focus leaves the box: Tab and Shift+Tab
// pass over an empty or half-typed phone.
bool TelaSenha::conferirTelefone() {
    // Only the digit count is checked. For example, 11 digits pass and 10 show "Telefone inválido
    // !" and return the focus to the phone box.
    if (SoNumeros(edtFone->text()).size() == 11) return true;
    moldura_.mensagens.MostrarFalha(QStringLiteral("Telefone inválido !"));
    edtFone->setFocus(Qt::OtherFocusReason);
    return false;
}

// The checks run in order: document, then e-mail, then phone. The first one to fail stops with its
// message.
void TelaSenha::btRecuperarSenhaClick() {
    if (!ConferirDocumento(rbCpf, edtCpfCnpj, moldura_.mensagens)) return;
    if (edtEmail->text().isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Favor informar Email"));
        edtEmail->setFocus();
        return;
    }
    if (!conferirTelefone()) return;
    // A copy of the session's record carries the typed document, e-mail and phone and a
    // GerarCodigo(4) value as Senha. The session itself is not touched.
    TAmigo pedido = moldura_.sessao.amigo();
    pedido.DefinirDocumento(SoDocumento(edtCpfCnpj->text()));
    pedido.Email = edtEmail->text();
    pedido.Senha = GerarCodigo(4);
    pedido.Pais = QStringLiteral("55");
    pedido.DefinirCelular(SoNumeros(edtFone->text()));
    // The copy is captured, so recuperado_ later holds exactly what the back office accepted.
    ExecutarGravarAmigo(moldura_.trocas, u's', pedido, [this, pedido](const QString &status) {
        // Only the first two characters of the status are compared with Status::Aceito.
        if (status.left(2) != Status::Aceito) {
            moldura_.mensagens.MostrarRecusa(status);
        } else {
            recuperado_ = pedido;
            confirmarTelefone();
        }
        // Emitted after either branch, so a test sees the refusal message or the confirmation
        // already started.
        Q_EMIT etapaConcluida(QStringLiteral("s"), status);
    });
}

// After "s" was accepted: a second, independent code goes by SMS; the confirmation page opens
// only once it was sent.
void TelaSenha::confirmarTelefone() {
    // Without the main window's wiring, nothing follows an accepted "s", although recuperado_ is
    // already set.
    if (!aoConfirmarTelefone) return;
    aoConfirmarTelefone(
        edtFone->text(), TelaConfirmaTelefone::Envio::AntesDeAbrir,
        [this] {
            // The recovery has no current password; confirmation by SMS stands in for it, so the
            // box is hidden and the focus goes to the new password.
            caixaSenhaAtual->hide(); // confirmed by the SMS code instead
            LayCadSenha->setFocusProxy(edtSenha);
            moldura_.paginas.ShowLayoutEfeito(LayCadSenha, 0);
        },
        [this] {
            edtFone->clear();
            edtFone->setFocus(Qt::OtherFocusReason);
        });
}

void TelaSenha::btConfirmarClick() {
    // A non-empty result from Conferir means the pair refused the passwords, so nothing is sent.
    if (!senhas->Conferir().isEmpty()) return;
    // recuperado_ is set only by an accepted "s" and cleared by AbrirTrocaDeSenha, so it picks the
    // recovery path over the profile's.
    if (recuperado_) {
        enviarNovaSenha(*recuperado_);
        return;
    }
    // From the profile: the back office confirms the current password (a login with it) before
    // the new one is sent.
    if (edtSenhaAtual->text().isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Informe a senha atual."));
        edtSenhaAtual->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The current password is tried on a copy, so the session's record keeps its stored password
    // until the new one is accepted.
    TAmigo conferencia = moldura_.sessao.amigo();
    conferencia.Senha = edtSenhaAtual->text();
    FtpClient *ftp = &moldura_.trocas.ftp();
    ExecutarTroca(
        moldura_.trocas,
        [ftp, conferencia]() mutable {
            QString status;
            ConsultarAmigo(*ftp, conferencia, false, status);
            return status;
        },
        [this](const QString &status) {
            Q_EMIT etapaConcluida(QStringLiteral("senha atual"), status);
            // Accepted: the new password is written onto the session's record and sent with "S".
            if (status == Status::Aceito) {
                enviarNovaSenha(moldura_.sessao.amigo());
            } else if (status.isEmpty() || status == Status::ErroDesconhecido || status == Status::ServidorInacessivel) {
                moldura_.mensagens.MostrarRecusa(status.isEmpty() ? QString() : status);
            } else {
                // Any other status is read as a wrong current password: the box is emptied and
                // focused.
                edtSenhaAtual->clear();
                edtSenhaAtual->setFocus(Qt::OtherFocusReason);
                moldura_.mensagens.MostrarFalha(QStringLiteral("Senha atual incorreta."));
            }
        });
}

// The record arrives by value, so setting Senha here changes neither the session nor recuperado_.
void TelaSenha::enviarNovaSenha(TAmigo registro) {
    // A refused change leaves the password the back office holds, and so does the client.
    registro.Senha = edtSenha->text();
    // The captured copy carries the new password, and that is the record the session confirms.
    ExecutarGravarAmigo(moldura_.trocas, u'S', registro, [this, registro](const QString &status) {
        if (status != Status::Aceito) {
            moldura_.mensagens.MostrarRecusa(status);
        } else {
            // On acceptance the new password page closes first in both paths.
            moldura_.paginas.HideLayoutEfeito(LayCadSenha, false);
            if (recuperado_) {
                // Recovered: back to the login page, the recovery form emptied for whoever comes next.
                recuperado_.reset();
                for (QLineEdit *caixa : {edtCpfCnpj, edtEmail, edtFone}) caixa->clear();
                btRecuperarSenha->setEnabled(false);
                moldura_.paginas.HideLayoutEfeito(LayRecuperarSenha, false);
            } else {
                // The profile path confirms the record with the new password in the session only
                // now, after acceptance.
                moldura_.sessao.Confirmar(registro);
            }
            moldura_.mensagens.MostrarAviso(QStringLiteral("Parabéns !"), QStringLiteral("Senha alterada com sucesso."));
        }
        // Emitted whatever the outcome, after the messages and page changes.
        Q_EMIT etapaConcluida(QStringLiteral("S"), status);
    });
}

void TelaSenha::AbrirRecuperacao() {
    // The recovery's new password page never shows the current-password box, and its confirmation
    // hides it again.
    caixaSenhaAtual->hide();
    moldura_.paginas.ShowLayoutEfeito(LayRecuperarSenha, 0);
}

void TelaSenha::AbrirTrocaDeSenha() {
    // Clears any earlier recovery record so btConfirmarClick asks for the current password. The
    // box is shown empty and focused first, and the pair's message from a previous attempt is
    // cleared.
    recuperado_.reset();
    caixaSenhaAtual->show();
    edtSenhaAtual->clear();
    LayCadSenha->setFocusProxy(edtSenhaAtual);
    lbMsg->clear();
    moldura_.paginas.ShowLayoutEfeito(LayCadSenha, 0);
}
