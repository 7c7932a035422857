// The registration wizard's three pages and their handlers.
#include "TelaCadastro.h"

#include "ParDeSenhas.h"
#include "core/Amigo.h"
#include "core/Cep.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/Documento.h"
#include "ui/frame/TrocasDoAmigo.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/DataDeNascimento.h"
#include "ui/look/Formatar.h"
#include "ui/look/Pecas.h"
#include "ui/look/Seletor.h"
#include "util/Documentos.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// A page of the wizard: the page skeleton with "Cadastro" on its bar, and the programme's header
// at the top of its column.
QVBoxLayout *PaginaDoCadastro(QWidget *&pagina, const QString &nomePagina, const QString &nomeVoltar, QToolButton *&voltar, int etapa,
                              const QString &subtitulo = {}) {
    // The back button's name is also the stem of the title's name, e.g. "btVoltarCad1" gives
    // "btVoltarCad1Titulo".
    const PaginaComBarra p =
        NovaPaginaComBarra(nomePagina, nomeVoltar, nomeVoltar + QStringLiteral("Titulo"), QStringLiteral("Cadastro"), {24, 10, 24, 16}, 8);
    pagina = p.pagina;
    // The page is named by its step, e.g. step 2 gives "Cadastro — 2 de 3".
    NomearPagina(pagina, QStringLiteral("Cadastro — %1 de 3").arg(etapa));
    voltar = p.voltar;
    p.coluna->addWidget(NovoCabecalhoPrograma(subtitulo));
    return p.coluna;
}

QLabel *Titulo(const QString &texto) {
    auto *l = new QLabel(texto);
    EmNavy(l, 20, true);
    return l;
}

// Return in a box moves the focus to the next one, caret at its end.
void ReturnLevaA(QLineEdit *de, QLineEdit *para) {
    // `para` is the connection's context, so the connection ends when the target box is destroyed.
    QObject::connect(de, &QLineEdit::returnPressed, para, [para] {
        para->setFocus(Qt::TabFocusReason);
        para->setCursorPosition(int(para->text().size()));
    });
}

} // namespace

// novo_ is a TAmigo value built from the session's member, so the pages fill a record of their
// own. All three pages are built here, before Abrir can show the first.
TelaCadastro::TelaCadastro(const Moldura &moldura) : moldura_(moldura), novo_(moldura.sessao.amigo()) {
    setObjectName(QStringLiteral("frm2"));
    criarPagina1();
    criarPagina2();
    criarPagina3();
}

TelaCadastro::~TelaCadastro() {
    // The event filters come off before the pages, and their boxes with them, are deleted, so
    // eventFilter is not reached during teardown.
    for (QLineEdit *e : {edtCpfCnpj, edtCEP, edtPais}) e->removeEventFilter(this);
    delete LayCad1;
    delete LayCad2;
    delete LayCad3;
}

void TelaCadastro::criarPagina1() {
    QVBoxLayout *coluna = PaginaDoCadastro(LayCad1, QStringLiteral("LayCad1"), QStringLiteral("btVoltarCad1"), btVoltarCad1, 1);
    coluna->addWidget(Titulo(QStringLiteral("Dados Pessoais")));
    coluna->addWidget(NovaLegenda(QStringLiteral("* Campo obrigatório")));

    // The CPF/CNPJ choice is built with page 1 as parent. Its radio buttons and edit are kept
    // because page 1's handlers read them.
    const EscolhaDeDocumento escolha = NovaEscolhaDeDocumento(LayCad1, 18);
    rbCpf = escolha.rbCpf;
    rbCnpj = escolha.rbCnpj;
    coluna->addLayout(escolha.tipos);
    edtCpfCnpj = escolha.documento.edit;
    // Focus leaving the document box is caught in eventFilter, which formats the number.
    edtCpfCnpj->installEventFilter(this);
    coluna->addWidget(escolha.documento.caixa);

    const CaixaEdicao nome = NovaCaixaEdicao(QStringLiteral("edtNome"), QStringLiteral("Nome"));
    coluna->addWidget(NovaLegenda(QStringLiteral("Nome *"), nome.edit));
    edtNome = nome.edit;
    edtNome->setMaxLength(60);
    EmMaiusculas(edtNome);
    coluna->addWidget(nome.caixa);

    coluna->addWidget(NovaLegenda(QStringLiteral("Nascimento")));
    // The pickers and labels are copied into this screen's own pointers. Nascimento and Valida are
    // still asked of the DataDeNascimento object.
    data = new DataDeNascimento(this);
    cbAno = data->cbAno;
    cbMes = data->cbMes;
    cbDia = data->cbDia;
    lbAno = data->lbAno;
    lbMes = data->lbMes;
    lbDia = data->lbDia;
    coluna->addLayout(data->linha);

    // Index 0, "Não declarado", is not a choice: cbSexoChange and edtCpfCnpjTyping enable
    // Continuar only for an index above 0.
    cbSexo =
        new Seletor(QStringLiteral("cbSexo"), {QStringLiteral("Não declarado"), QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    coluna->addWidget(NovaLegenda(QStringLiteral("Sexo"), cbSexo));
    coluna->addWidget(cbSexo);
    coluna->addSpacing(8);
    btContinuar = NovoBotaoPilula(QStringLiteral("btContinuar"), QStringLiteral("Continuar"), Cores::Navy, Cores::Khaki);
    // Only the typing handlers enable it, once document, name and sex are filled. btContinuarClick
    // still checks the document and the date.
    btContinuar->setEnabled(false);
    coluna->addWidget(btContinuar);
    coluna->addStretch(1);
    // Giving the page focus puts the caret in the document box.
    LayCad1->setFocusProxy(edtCpfCnpj);

    connect(btVoltarCad1, &QToolButton::clicked, this, [this] { moldura_.paginas.HideLayoutEfeito(LayCad1, true); });
    connect(rbCnpj, &QRadioButton::toggled, this, &TelaCadastro::rbCnpjChange);
    connect(edtCpfCnpj, &QLineEdit::textEdited, this, &TelaCadastro::edtCpfCnpjTyping);
    // Return moves on to the name and formats the document at once.
    connect(edtCpfCnpj, &QLineEdit::returnPressed, this, [this] {
        edtNome->setFocus(Qt::TabFocusReason);
        edtNome->setCursorPosition(int(edtNome->text().size()));
        edtCpfCnpjExit();
    });
    connect(edtNome, &QLineEdit::textEdited, this, &TelaCadastro::edtNomeTyping);
    connect(cbSexo, &QComboBox::currentIndexChanged, this, &TelaCadastro::cbSexoChange);
    connect(btContinuar, &QPushButton::clicked, this, &TelaCadastro::btContinuarClick);
}

void TelaCadastro::criarPagina2() {
    QVBoxLayout *coluna = PaginaDoCadastro(LayCad2, QStringLiteral("LayCad2"), QStringLiteral("btVoltarCad2"), btVoltarCad2, 2);
    coluna->addWidget(Titulo(QStringLiteral("Dados Pessoais")));

    const ParDeTelefone telefone = NovoParDeTelefone(QStringLiteral("(91) 00000-0000"));
    coluna->addWidget(NovaLegenda(QStringLiteral("Telefone de contato *"), telefone.fone));
    edtPais = telefone.pais;
    // The country box is filtered both ways. Focus in strips it to digits, and focus out puts the
    // '+' back.
    edtPais->installEventFilter(this);
    edtFone = telefone.fone;
    coluna->addLayout(telefone.linha);

    const CaixaEdicao email = NovaCaixaEdicao(QStringLiteral("edtEmail"), QStringLiteral("amigo@exemplo.com.br"));
    coluna->addWidget(NovaLegenda(QStringLiteral("Email *"), email.edit));
    edtEmail = email.edit;
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    coluna->addWidget(email.caixa);

    const CaixaEdicao cep = NovaCaixaEdicao(QStringLiteral("edtCEP"), QStringLiteral("00.000-000"));
    coluna->addWidget(NovaLegenda(QStringLiteral("CEP *"), cep.edit));
    edtCEP = cep.edit;
    // Ten characters fit the masked code "00.000-000". edtCEPTyping, edtEmailTyping and
    // edtNumeroTyping treat length 10 as a complete code.
    edtCEP->setMaxLength(10);
    edtCEP->setInputMethodHints(Qt::ImhDigitsOnly);
    edtCEP->installEventFilter(this);
    coluna->addWidget(cep.caixa);

    const CaixaEdicao numero = NovaCaixaEdicao(QStringLiteral("edtNumero"), QStringLiteral("Ex: 101A"));
    coluna->addWidget(NovaLegenda(QStringLiteral("Número"), numero.edit));
    edtNumero = numero.edit;
    edtNumero->setMaxLength(10);
    EmMaiusculas(edtNumero);
    coluna->addWidget(numero.caixa);

    cb_captacao =
        new Seletor(QStringLiteral("cb_captacao"),
                    {QStringLiteral("VELMORA"), QStringLiteral("VM20220001"), QStringLiteral("VM20220002"), QStringLiteral("VM20220003"),
                     QStringLiteral("VM20220004"), QStringLiteral("VM20220005"), QStringLiteral("VM20220006")});
    coluna->addWidget(NovaLegenda(QStringLiteral("CÓDIGO DE CAPTAÇÃO"), cb_captacao));
    coluna->addWidget(cb_captacao);
    coluna->addSpacing(8);
    btContinuar2 = NovoBotaoPilula(QStringLiteral("btContinuar2"), QStringLiteral("Continuar"), Cores::Navy, Cores::Khaki);
    btContinuar2->setEnabled(false);
    coluna->addWidget(btContinuar2);
    coluna->addStretch(1);
    LayCad2->setFocusProxy(edtFone);

    connect(btVoltarCad2, &QToolButton::clicked, this, [this] { moldura_.paginas.HideLayoutEfeito(LayCad2, true); });
    // Unlike ReturnLevaA, this moves focus without placing the caret at the end.
    connect(edtPais, &QLineEdit::returnPressed, edtFone, [this] { edtFone->setFocus(Qt::TabFocusReason); });
    connect(edtFone, &QLineEdit::textEdited, this, &TelaCadastro::edtFoneTyping);
    connect(edtEmail, &QLineEdit::textEdited, this, &TelaCadastro::edtEmailTyping);
    connect(edtCEP, &QLineEdit::textEdited, this, &TelaCadastro::edtCEPTyping);
    connect(edtNumero, &QLineEdit::textEdited, this, &TelaCadastro::edtNumeroTyping);
    // Return walks phone → email → CEP → number. Return on the number then tries to continue.
    ReturnLevaA(edtFone, edtEmail);
    ReturnLevaA(edtEmail, edtCEP);
    ReturnLevaA(edtCEP, edtNumero);
    connect(edtNumero, &QLineEdit::returnPressed, this, &TelaCadastro::btContinuar2Click); // even while disabled
    connect(btContinuar2, &QPushButton::clicked, this, &TelaCadastro::btContinuar2Click);
}

void TelaCadastro::criarPagina3() {
    QVBoxLayout *coluna =
        PaginaDoCadastro(LayCad3, QStringLiteral("LayCad3"), QStringLiteral("btVoltarCad3"), btVoltarCad3, 3, QStringLiteral("Cadastro"));
    // Page 3's widgets belong to the shared password pair. This screen keeps only pointers to
    // them.
    senhas = new ParDeSenhas(QStringLiteral("Enviar"), this);
    lbMsg = senhas->lbMsg;
    edtSenha = senhas->edtSenha;
    edtSenha2 = senhas->edtSenha2;
    btenviar = senhas->btenviar;
    // "Cadastro" stays on the message line until the first keystroke in either box clears it.
    lbMsg->setText(QStringLiteral("Cadastro"));
    senhas->Dispor(coluna, QStringLiteral("Cadastrar senha"));
    LayCad3->setFocusProxy(edtSenha);
    // Sending goes through ParDeSenhas::enviar, which checks the pair first. A refusal also
    // appears as a failure message.
    senhas->aoEnviar = [this] { btenviarClick(); };
    senhas->aoRecusar = [this](const QString &recusa) { moldura_.mensagens.MostrarFalha(recusa); };
    connect(btVoltarCad3, &QToolButton::clicked, this, [this] { moldura_.paginas.HideLayoutEfeito(LayCad3, true); });
}

bool TelaCadastro::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Losing focus because the window was deactivated or a popup opened does not count as
        // leaving the box, so the text is not reformatted then.
        const bool dentroDaJanela = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
        if (objeto == edtCpfCnpj && dentroDaJanela) edtCpfCnpjExit();
        if (objeto == edtPais && dentroDaJanela) edtPaisExit();
        // For the CEP box, SaidaPedeConsultaCEP decides from the event and page 2 whether the
        // lookup runs.
        if (objeto == edtCEP && SaidaPedeConsultaCEP(evento, LayCad2)) edtCEPExit();
    }
    if (evento->type() == QEvent::FocusIn && objeto == edtPais) edtPaisEnter();
    // Events always go on to their target; the filter only watches them.
    return QObject::eventFilter(objeto, evento);
}

// Page 1.

void TelaCadastro::rbCnpjChange() { TrocarTipoDeDocumento(rbCpf, edtCpfCnpj); }

void TelaCadastro::edtCpfCnpjTyping() {
    // Continuar changes only once a name and a sex above index 0 are present. Otherwise, typing in
    // the document leaves the button as it was.
    if (!edtNome->text().isEmpty() && cbSexo->currentIndex() > 0) btContinuar->setEnabled(!edtCpfCnpj->text().isEmpty());
}

// The format depends on which of the CPF/CNPJ radios is checked.
void TelaCadastro::edtCpfCnpjExit() { edtCpfCnpj->setText(DocumentoFormatado(rbCpf, edtCpfCnpj->text())); }

void TelaCadastro::edtNomeTyping() {
    if (!edtCpfCnpj->text().isEmpty() && cbSexo->currentIndex() >= 0) btContinuar->setEnabled(!edtNome->text().isEmpty());
}

void TelaCadastro::cbSexoChange() {
    if (!edtNome->text().isEmpty() && !edtCpfCnpj->text().isEmpty()) btContinuar->setEnabled(cbSexo->currentIndex() > 0);
}

void TelaCadastro::btContinuarClick() {
    // ConferirDocumento reports its own failure through the messages, so the page simply stays.
    if (!ConferirDocumento(rbCpf, edtCpfCnpj, moldura_.mensagens)) return;
    novo_.DefinirDocumento(SoDocumento(edtCpfCnpj->text()));
    novo_.Nome = edtNome->text();
    // Document, name and date are written into the draft before the date check. On an invalid date
    // they stay there, and the page does not advance.
    novo_.Nascimento = data->Nascimento();
    if (!data->Valida()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Data de Nascimento inválida !"));
        return;
    }
    novo_.Sexo = cbSexo->currentText();
    moldura_.paginas.ShowLayoutEfeito(LayCad2, 0);
}

// Page 2.

void TelaCadastro::edtPaisEnter() { edtPais->setText(SoNumeros(edtPais->text())); }
// Focus in strips the country code to digits and focus out adds '+', e.g. "+55" becomes "55" while
// editing and "+55" again on leaving.
void TelaCadastro::edtPaisExit() { edtPais->setText(u'+' + SoNumeros(edtPais->text())); }
void TelaCadastro::edtFoneTyping() { Formatar(edtFone, TFormato::Celular); }

void TelaCadastro::edtEmailTyping() {
    // Continuar changes state only when the phone has more than nine characters and the CEP is
    // complete. It then requires an email of at least six characters and a number.
    if (edtFone->text().size() > 9 && edtCEP->text().size() == 10)
        btContinuar2->setEnabled(edtEmail->text().size() >= 6 && !edtNumero->text().isEmpty());
}

void TelaCadastro::edtCEPTyping() {
    // The mask is applied before the length test, so length 10 means the formatted code is
    // complete.
    Formatar(edtCEP, TFormato::CEP);
    if (!edtEmail->text().isEmpty() && edtFone->text().size() > 9)
        btContinuar2->setEnabled(edtCEP->text().size() == 10 && !edtNumero->text().isEmpty());
}

void TelaCadastro::edtNumeroTyping() {
    if (!edtEmail->text().isEmpty() && edtFone->text().size() > 9) btContinuar2->setEnabled(edtCEP->text().size() == 10);
}

void TelaCadastro::edtCEPExit() { consultarCEP({}); }

void TelaCadastro::consultarCEP(std::function<void()> depois) {
    const QString digitos = SoNumeros(edtCEP->text());
    // Nothing typed, nothing to look up (else an empty box would call the member back forever).
    if (digitos.isEmpty()) return;
    // A code already looked up is not looked up again.
    if (SoNumeros(novo_.CEP.Cep) == digitos) {
        // The held address already matches the code, so the continuation runs at once with no
        // lookup.
        if (depois) depois();
        return;
    }
    // The continuation is moved into the callback and runs only after an address has been found.
    ExecutarConsultaCEP(moldura_.trocas, edtCEP->text(), [this, depois = std::move(depois)](const ResultadoCEP &r) {
        // TrocarCEP gets the result's address whether or not one was found.
        novo_.TrocarCEP(r.endereco);
        if (r.endereco) {
            lbMsg->clear();
            // On success the typed house number goes into the address just taken.
            novo_.CEP.Numero = edtNumero->text();
        } else {
            // No address is held: the page cannot be left forward until a code is found.
            edtCEP->clear();
            edtCEP->setFocus(Qt::OtherFocusReason);
            moldura_.mensagens.MostrarFalha(r.erro);
        }
        // The signal is emitted on both outcomes, after the page has been updated.
        Q_EMIT cepConsultado();
        // On failure the continuation is dropped, leaving the member on page 2 with the CEP box
        // empty.
        if (r.endereco && depois) depois();
    });
}

void TelaCadastro::btContinuar2Click() {
    const QString fone = SoNumeros(edtFone->text());
    // Exactly 11 digits are required after stripping. For example, "(91) 98765-4321" gives 11 and
    // passes, while ten digits fail.
    if (fone.size() != 11) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Telefone inválido !"));
        edtFone->setFocus();
        return;
    }
    // Any email longer than three characters passes here.
    if (edtEmail->text().size() <= 3) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Email não informado !"));
        edtEmail->setFocus();
        return;
    }
    // Only the presence of digits is checked; the lookup then decides whether the code is found.
    if (SoNumeros(edtCEP->text()).isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("CEP não informado !"));
        edtCEP->setFocus();
        return;
    }
    // The registration carries only an address the member has seen found for the code shown.
    consultarCEP([this] { confirmarTelefone(); });
}

void TelaCadastro::confirmarTelefone() {
    // The country is stored as digits, without the '+' shown in its box.
    novo_.Pais = SoNumeros(edtPais->text());
    novo_.DefinirCelular(SoNumeros(edtFone->text()));
    novo_.Email = edtEmail->text();
    novo_.CEP.Numero = edtNumero->text();
    novo_.CodCaptacao = cb_captacao->currentText();
    // With no hand-off wired, nothing happens and page 2 stays. A right code shows page 3, and
    // "Voltar" clears the phone and focuses it for retyping.
    if (aoConfirmarTelefone)
        aoConfirmarTelefone(
            edtFone->text(), TelaConfirmaTelefone::Envio::DepoisDeAbrir, [this] { moldura_.paginas.ShowLayoutEfeito(LayCad3, 0); },
            [this] {
                edtFone->clear();
                edtFone->setFocus(Qt::OtherFocusReason);
            });
}

void TelaCadastro::Abrir() { moldura_.paginas.ShowLayoutEfeito(LayCad1, 0); }

void TelaCadastro::Fechar() {
    // All three pages are hidden, whichever one is showing.
    for (QWidget *pagina : {LayCad1, LayCad2, LayCad3}) moldura_.paginas.HideLayoutEfeito(pagina, false);
}

// Page 3.

void TelaCadastro::btenviarClick() {
    // The pair is checked again, so a call that bypasses enviar still sends nothing unequal or
    // empty.
    if (!senhas->Conferir().isEmpty()) return;
    // The password goes into a copy, so novo_ never holds it. The copy is captured by value, so
    // aoCadastrar receives exactly the record that was sent.
    TAmigo registro = novo_;
    registro.Senha = edtSenha->text();
    ExecutarGravarAmigo(moldura_.trocas, u'I', registro, [this, registro](const QString &status) {
        // Any status other than Status::Aceito is shown as a refusal, and the screen stays on page
        // 3.
        if (status != Status::Aceito) {
            moldura_.mensagens.MostrarRecusa(status);
            return;
        }
        if (aoCadastrar) aoCadastrar(registro);
    });
}
