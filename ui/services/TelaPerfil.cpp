// The profile page.
#include "TelaPerfil.h"

#include "core/Amigo.h"
#include "core/Arquivos.h"
#include "core/Cep.h"
#include "core/ResumoDoAmigo.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/TrocasDoAmigo.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Camera.h"
#include "ui/look/DataDeNascimento.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/Formatar.h"
#include "ui/look/Pecas.h"
#include "ui/look/Seletor.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"
#include "util/Documentos.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// The portrait size that Retrato cuts and scales to; its shape, 300/360 ≈ 0.833 wide per tall, is
// the target aspect ratio.
constexpr QSize tamanhoRetrato(300, 360);

// Every button on this page is the same pill, navy on khaki, 40 high.
QPushButton *Botao(const QString &nome, const QString &texto) { return NovoBotaoPilula(nome, texto, Cores::Navy, Cores::Khaki, 40); }

// Adds the caption (when `legenda` is not empty, tied to the edit) and then the box to the column,
// and returns the inner line edit that the page reads and writes; `maximo` 0 leaves the length
// unlimited.
QLineEdit *Caixa(QVBoxLayout *coluna, const QString &legenda, const QString &nome, const QString &prompt, int maximo = 0) {
    const CaixaEdicao c = NovaCaixaEdicao(nome, prompt, 16);
    if (!legenda.isEmpty()) coluna->addWidget(NovaLegenda(legenda, c.edit));
    if (maximo > 0) c.edit->setMaxLength(maximo);
    coluna->addWidget(c.caixa);
    return c.edit;
}

} // namespace

// A null picture gives a null image. Otherwise the largest centred rectangle of the target shape
// is cut and then scaled to exactly 300 × 360. Because the cut already has that shape, ignoring
// the aspect ratio only absorbs rounding. Example: 1200 × 900 has ratio 1.33 > 0.833, so the width
// becomes int(900 × 0.833) = 750 and a 750 × 900 centre is cut. For 600 × 1000, the ratio 0.6 is
// below, so the height becomes int(600 / 0.833) = 720.
QImage TelaPerfil::Retrato(const QImage &figura) {
    if (figura.isNull()) return {};
    const double alvo = double(tamanhoRetrato.width()) / tamanhoRetrato.height();
    QRect corte = figura.rect();
    if (double(figura.width()) / figura.height() > alvo) corte.setWidth(int(figura.height() * alvo));
    else corte.setHeight(int(figura.width() / alvo));
    corte.moveCenter(figura.rect().center());
    return figura.copy(corte).scaled(tamanhoRetrato, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TelaPerfil::TelaPerfil(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm4Perfil"));
    const PaginaComBarra pLayPerfil = NovaPaginaComBarra(QStringLiteral("LayPerfil"), QStringLiteral("btBack2"),
                                                         QStringLiteral("lbTituloPerfil"), QStringLiteral("Perfil"), {20, 12, 20, 16}, 6);
    LayPerfil = pLayPerfil.pagina;
    btVoltar = pLayPerfil.voltar;
    QVBoxLayout *coluna = pLayPerfil.coluna;

    auto *foto = new QHBoxLayout;
    ImgFoto = new QLabel;
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    // 120 × 144 is the portrait's 300 × 360 at 0.4 scale. Pictures are scaled to this size less 4
    // px so they sit inside the 2 px border.
    ImgFoto->setFixedSize(120, 144);
    ImgFoto->setAlignment(Qt::AlignCenter);
    ImgFoto->setStyleSheet(QStringLiteral("QLabel { background: white; border: 2px solid %1; border-radius: 5px; }").arg(Css(Cores::Navy)));
    // The logo stays until PreencheCampos or a chosen picture replaces it.
    ImgFoto->setPixmap(Figura(QStringLiteral("logo"), QSize(90, 90)));
    auto *botoesFoto = new QVBoxLayout;
    btnCamera = Botao(QStringLiteral("btnCamera"), QStringLiteral("Câmera"));
    btnFotos = Botao(QStringLiteral("btnFotos"), QStringLiteral("Fotos"));
    botoesFoto->addStretch(1);
    botoesFoto->addWidget(btnCamera);
    botoesFoto->addWidget(btnFotos);
    foto->addWidget(ImgFoto);
    foto->addLayout(botoesFoto, 1);
    coluna->addLayout(foto);

    coluna->addWidget(NovaLegenda(QStringLiteral("Identificação")));
    auto *ident = new QHBoxLayout;
    lbIdent = new QLabel;
    lbIdent->setObjectName(QStringLiteral("lbIdent"));
    EmNavy(lbIdent, 22);
    RecCarteirinha = Botao(QStringLiteral("RecCarteirinha"), QStringLiteral("Carteirinha"));
    RecCarteirinha->setMinimumWidth(160);
    ident->addWidget(lbIdent, 1);
    ident->addWidget(RecCarteirinha);
    coluna->addLayout(ident);
    auto *nota = NovaLegenda(QStringLiteral("* Campo obrigatório"));
    nota->setAlignment(Qt::AlignRight);
    coluna->addWidget(nota);

    edtNome = Caixa(coluna, QStringLiteral("Nome *"), QStringLiteral("edtNome"), QStringLiteral("Nome Completo"), 60);
    EmMaiusculas(edtNome);
    coluna->addWidget(NovaLegenda(QStringLiteral("Nascimento")));
    data = new DataDeNascimento(this);
    coluna->addLayout(data->linha);
    cbSexo =
        new Seletor(QStringLiteral("cbSexo"), {QStringLiteral("Não declarado"), QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    coluna->addWidget(NovaLegenda(QStringLiteral("Sexo"), cbSexo));
    coluna->addWidget(cbSexo);

    const ParDeTelefone telefone = NovoParDeTelefone(QStringLiteral("(91) 00000-0000"), 16);
    coluna->addWidget(NovaLegenda(QStringLiteral("Telefone de contato *"), telefone.fone));
    edtPais = telefone.pais;
    edtFone = telefone.fone;
    // gravar reads the phone back from this disabled box, so the number saved is the one the
    // session already holds.
    edtFone->setEnabled(false); // shown, not editable
    coluna->addLayout(telefone.linha);
    edtEmail = Caixa(coluna, QStringLiteral("Email *"), QStringLiteral("edtEmail"), QStringLiteral("amigo@exemplo.com.br"));
    edtCEP = Caixa(coluna, QStringLiteral("CEP *"), QStringLiteral("edtCEP"), QStringLiteral("00.000-000"), 10);
    // Lets eventFilter see the CEP box losing focus, which is what starts a lookup when the member
    // leaves the box.
    edtCEP->installEventFilter(this);
    coluna->addWidget(NovaLegenda(QStringLiteral("Cidade / UF")));
    lbCidadeUF = new QLabel;
    lbCidadeUF->setObjectName(QStringLiteral("lbCidadeUF"));
    EmNavy(lbCidadeUF, 16);
    coluna->addWidget(lbCidadeUF);
    coluna->addWidget(NovaLegenda(QStringLiteral("Bairro")));
    lbBairro = new QLabel;
    lbBairro->setObjectName(QStringLiteral("lbBairro"));
    EmNavy(lbBairro, 16);
    coluna->addWidget(lbBairro);
    edtNumero = Caixa(coluna, QStringLiteral("Número"), QStringLiteral("edtNumero"), QStringLiteral("Ex: 101A"), 10);
    EmMaiusculas(edtNumero);
    coluna->addSpacing(8);
    btAlterar = Botao(QStringLiteral("btAlterar"), QStringLiteral("Alterar dados"));
    btSenha = Botao(QStringLiteral("btSenha"), QStringLiteral("Trocar senha"));
    coluna->addWidget(btAlterar);
    coluna->addWidget(btSenha);
    // Focus given to the page lands on the name box.
    LayPerfil->setFocusProxy(edtNome);

    connect(btVoltar, &QToolButton::clicked, this, &TelaPerfil::btVoltarClick);
    connect(btAlterar, &QPushButton::clicked, this, &TelaPerfil::btAlterarClick);
    connect(btSenha, &QPushButton::clicked, this, &TelaPerfil::btSenhaClick);
    connect(RecCarteirinha, &QPushButton::clicked, this, &TelaPerfil::RecCarteirinhaClick);
    connect(btnFotos, &QPushButton::clicked, this, &TelaPerfil::btnFotosClick);
    connect(btnCamera, &QPushButton::clicked, this, &TelaPerfil::btnCameraClick);
    // textEdited fires only on the member's typing, so the setText calls in PreencheCampos and
    // consultarCEP do not reformat again.
    connect(edtCEP, &QLineEdit::textEdited, this, [this] { Formatar(edtCEP, TFormato::CEP); });
    // Once the sex list closes, typing continues in the email box with the cursor at its end.
    connect(cbSexo, &Seletor::listaFechada, this, [this] {
        edtEmail->setFocus(Qt::TabFocusReason);
        edtEmail->setCursorPosition(int(edtEmail->text().size()));
    });
    // Return in Email jumps to CEP, and Return in CEP jumps to Número. The target is also the
    // connection's receiver, so the link ends with that widget. `para` is re-captured because a
    // structured binding cannot be captured by a lambda before C++20.
    for (auto [de, para] : {std::pair{edtEmail, edtCEP}, std::pair{edtCEP, edtNumero}})
        connect(de, &QLineEdit::returnPressed, para, [para = para] {
            para->setFocus(Qt::TabFocusReason);
            para->setCursorPosition(int(para->text().size()));
        });
}

// The filter is removed before the page is deleted. Deleting the page also deletes its child
// widgets, edtCEP among them, so none of their events reach this object during that deletion.
TelaPerfil::~TelaPerfil() {
    edtCEP->removeEventFilter(this);
    delete LayPerfil;
}

bool TelaPerfil::eventFilter(QObject *objeto, QEvent *evento) {
    // Only a focus-out that SaidaPedeConsultaCEP approves starts a lookup. The event is always
    // passed on, never consumed.
    if (objeto == edtCEP && evento->type() == QEvent::FocusOut && SaidaPedeConsultaCEP(evento, LayPerfil)) edtCEPExit();
    return QObject::eventFilter(objeto, evento);
}

// Refilling drops what was not saved: a chosen picture and a found address. The page then shows
// the session's record again.
void TelaPerfil::PreencheCampos() {
    fotoNova_ = QImage();
    cepEncontrado_.reset();
    lbIdent->setText(moldura_.sessao.amigo().Ident);
    const QString foto = ArquivoDaFoto(moldura_.sessao.amigo().CpfCnpj);
    // The photo is shown only from a non-empty file that loads. Otherwise the label keeps the
    // pixmap it already had.
    if (TamanhoArquivo(foto) > 0) {
        const QPixmap retrato(foto);
        if (!retrato.isNull())
            ImgFoto->setPixmap(retrato.scaled(ImgFoto->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    edtNome->setText(moldura_.sessao.amigo().Nome);
    // Example: an empty Pais shows "+55", and "351" shows "+351". gravar strips the "+" again with
    // SoNumeros.
    edtPais->setText(u'+' + (moldura_.sessao.amigo().Pais.isEmpty()
                                 ? QStringLiteral("55")
                                 : moldura_.sessao.amigo().Pais)); // the member's own country code goes back as it came
    data->Definir(moldura_.sessao.amigo().Nascimento);
    // Sexo starting with "F" selects 1 and "M" selects 2; anything else, empty included, selects
    // 0. gravar saves the item's text, so the whole word is written.
    cbSexo->setCurrentIndex(moldura_.sessao.amigo().Sexo.startsWith(u'F') ? 1 : moldura_.sessao.amigo().Sexo.startsWith(u'M') ? 2 : 0);
    // DDD and number are joined here. gravar splits them again through DefinirCelular.
    edtFone->setText(FormataFone(moldura_.sessao.amigo().DDD + moldura_.sessao.amigo().Fone));
    edtEmail->setText(moldura_.sessao.amigo().Email);
    // Reduced to digits first, so whatever punctuation the record holds, the box shows the same
    // format.
    edtCEP->setText(FormataCEP(SoNumeros(moldura_.sessao.amigo().CEP.Cep)));
    lbCidadeUF->setText(moldura_.sessao.amigo().CEP.Localidade + QStringLiteral(" / ") + moldura_.sessao.amigo().CEP.Uf);
    lbBairro->setText(moldura_.sessao.amigo().CEP.Bairro);
    edtNumero->setText(moldura_.sessao.amigo().CEP.Numero);
}

void TelaPerfil::btnFotosClick() {
    const QString caminho =
        EscolherArquivoParaAbrir(&moldura_.janela, QStringLiteral("Escolher foto"), QStringLiteral("Imagens (*.png *.jpg *.jpeg)"));
    // A cancelled dialog gives an empty path and changes nothing.
    if (caminho.isEmpty()) return;
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true); // a phone's photo stands as it was taken
    const QImage figura = leitor.read();
    // On a read failure, the picture shown and fotoNova_ stay as they were.
    if (figura.isNull()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Não foi possível abrir a imagem: ") + leitor.errorString());
        return;
    }
    // The portrait is held in memory only. gravar writes it, and the next PreencheCampos discards
    // it when it was not saved.
    fotoNova_ = Retrato(figura);
    ImgFoto->setPixmap(QPixmap::fromImage(fotoNova_).scaled(ImgFoto->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TelaPerfil::btnCameraClick() {
    QString motivo;
    // TirarFoto fills `motivo` on failure. A null image with no reason is a cancel and stays
    // silent.
    const QImage figura = TirarFoto(&moldura_.janela, motivo);
    if (figura.isNull()) {
        if (!motivo.isEmpty()) moldura_.mensagens.MostrarFalha(motivo); // no camera, or it failed
        return;
    }
    fotoNova_ = Retrato(figura);
    ImgFoto->setPixmap(QPixmap::fromImage(fotoNova_).scaled(ImgFoto->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TelaPerfil::btAlterarClick() {
    // The address saved is the one found for the code shown, never one the member has not seen.
    consultarCEP([this] { gravar(); });
}

void TelaPerfil::gravar() {
    // The changes go out on a copy: the member's record takes them only when the back office
    // accepts, so a refused change leaves nothing behind.
    TAmigo alterado = moldura_.sessao.amigo();
    alterado.Nome = edtNome->text();
    alterado.Nascimento = data->Nascimento();
    // An invalid date stops the save before the photo file or the back office is touched.
    if (!data->Valida()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Data de Nascimento inválida !"));
        return;
    }
    alterado.Sexo = cbSexo->currentText();
    // "+55" becomes "55", the form PreencheCampos expects back.
    alterado.Pais = SoNumeros(edtPais->text());
    alterado.DefinirCelular(SoNumeros(edtFone->text()));
    alterado.Email = edtEmail->text();
    // The address found by the last lookup, or else the session's. The number typed then overrides
    // its Numero.
    alterado.CEP = enderecoMostrado();
    alterado.CEP.Numero = edtNumero->text();
    // The photo file is written only for a picture the member chose: the placeholder never
    // replaces a photo.
    if (!fotoNova_.isNull()) {
        QByteArray png;
        QBuffer saida(&png);
        saida.open(QIODevice::WriteOnly);
        QString erro;
        // The image is encoded to PNG in memory and written to the file named by the session
        // member's CPF/CNPJ. Either failure stops the whole save, using the writer's error text
        // when there is one.
        if (!fotoNova_.save(&saida, "PNG") || !GravarArquivoPrivado(ArquivoDaFoto(moldura_.sessao.amigo().CpfCnpj), png, &erro)) {
            moldura_.mensagens.MostrarFalha(erro.isEmpty() ? QStringLiteral("Não foi possível gravar a foto.") : erro);
            return;
        }
        // Cleared once on disk, so a repeated save does not write it again. The file stays written
        // even if the back office then refuses the change.
        fotoNova_ = QImage();
    }
    // `alterado` is captured by value, so the callback confirms exactly the record that was sent.
    ExecutarGravarAmigo(moldura_.trocas, u'A', alterado, [this, alterado](const QString &status) {
        if (status != Status::Aceito) {
            moldura_.mensagens.MostrarRecusa(status);
        } else {
            // The session now holds the new address, so the found one is dropped and
            // enderecoMostrado falls back to the session.
            moldura_.sessao.Confirmar(alterado);
            cepEncontrado_.reset();
            moldura_.mensagens.MostrarAviso(QStringLiteral("Parabéns !"), QStringLiteral("Alteração realizada..."));
            if (aoAlterarNome) aoAlterarNome(moldura_.sessao.amigo().Nome);
        }
        // Emitted for every status, after the member's message.
        Q_EMIT alteracaoConcluida(status);
    });
}

// Leaving the box only refreshes the address; nothing waits on it.
void TelaPerfil::edtCEPExit() { consultarCEP({}); }

void TelaPerfil::consultarCEP(std::function<void()> depois) {
    const QString digitos = SoNumeros(edtCEP->text());
    // An empty box gets the shown address's code back.
    if (digitos.isEmpty()) edtCEP->setText(FormataCEP(SoNumeros(enderecoMostrado().Cep))); // the shown one stays
    // No lookup is needed when the box is empty or has the shown code's digits. For example, shown
    // "66.000-000" and typed "66000000" match, so `depois` (the save) runs at once.
    if (digitos.isEmpty() || digitos == SoNumeros(enderecoMostrado().Cep)) {
        if (depois) depois();
        return;
    }
    // The text goes as typed. On success, the found address is held and shown but not yet saved.
    // On failure, the shown code returns selected for retyping.
    ExecutarConsultaCEP(moldura_.trocas, edtCEP->text(), [this, depois = std::move(depois)](const ResultadoCEP &r) {
        if (r.endereco) {
            cepEncontrado_ = r.endereco;
            lbCidadeUF->setText(cepEncontrado_->Localidade + QStringLiteral(" / ") + cepEncontrado_->Uf);
            lbBairro->setText(cepEncontrado_->Bairro);
        } else {
            // The address shown stays, on the page, until a code is found.
            edtCEP->setText(FormataCEP(SoNumeros(enderecoMostrado().Cep)));
            edtCEP->setFocus(Qt::OtherFocusReason);
            edtCEP->selectAll();
            moldura_.mensagens.MostrarFalha(r.erro);
        }
        Q_EMIT cepConsultado();
        // `depois` runs only for a found address, so a failed lookup cancels the save.
        // cepConsultado comes first in both cases.
        if (r.endereco && depois) depois();
    });
}

void TelaPerfil::btSenhaClick() {
    if (aoTrocarSenha) aoTrocarSenha();
}
void TelaPerfil::RecCarteirinhaClick() {
    if (aoAbrirCarteirinha) aoAbrirCarteirinha();
}
// Edits left unsaved stay in the boxes until the next Abrir refills them.
void TelaPerfil::btVoltarClick() { moldura_.paginas.HideLayoutEfeito(LayPerfil, true); }

// Every opening refills the page. Offline, saving and the password change are disabled and the
// card opens instead of the page.
void TelaPerfil::Abrir(bool online) {
    PreencheCampos();
    btAlterar->setEnabled(online);
    btSenha->setEnabled(online);
    if (online) moldura_.paginas.ShowLayoutEfeito(LayPerfil, 50);
    else RecCarteirinhaClick(); // without the back office: the card at once
}
