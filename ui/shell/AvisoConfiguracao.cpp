// The notice of a client started without its settings.
#include "AvisoConfiguracao.h"

#include "core/Arquivos.h"
#include "core/Configuracao.h"
#include "core/Reinicio.h"
#include "core/Settings.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/Pecas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Caps both the file size checked and the bytes read.
constexpr qint64 maiorArquivo = 1024 * 1024; // a settings file is a few kilobytes

// A named file (--config, CORVALEN_CONFIG) is the member's choice: it is told about, not replaced.
bool ArquivoEscolhido() {
    const QStringList &lidos = ArquivosDaConfiguracao();
    // An empty list gives false. A last file that is neither the default path nor a system path
    // was named by the member.
    return !lidos.isEmpty() && lidos.last() != DefaultSettingsPath() && !SystemSettingsPaths().contains(lidos.last());
}

QString Explicacao() {
    const QStringList &lidos = ArquivosDaConfiguracao();
    // With no file read, the search places are listed. Otherwise the last file read is named as
    // lacking the server password.
    QString texto = lidos.isEmpty()
                        ? QStringLiteral("Nenhum arquivo de configuração foi encontrado em %1, nem indicado em CORVALEN_CONFIG.")
                              .arg(SettingsSearchPlaces().join(QStringLiteral(", ")))
                        : QStringLiteral("O arquivo de configuração %1 não tem a senha do servidor (ftp/password).").arg(lidos.last());
    // A named file must be completed by the member. Otherwise the member is offered to open a
    // file, which is copied to the default path.
    if (ArquivoEscolhido())
        return texto + QStringLiteral("\n\nComplete esse arquivo ou abra o Corvalen sem --config e sem CORVALEN_CONFIG.");
    return texto + QStringLiteral("\n\nAbra o arquivo de configuração fornecido pelo programa: ele será copiado para %1, "
                                  "só para você. Sem ele, o Corvalen mostra apenas o que já foi recebido.")
                       .arg(DefaultSettingsPath());
}

} // namespace

// Incomplete means only that the FTP password is empty.
bool AvisoConfiguracao::ConfiguracaoIncompleta() { return Configuracao().ftp.password.isEmpty(); }

AvisoConfiguracao::AvisoConfiguracao(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frmConfiguracao"));
    // The current client exits, on the next event-loop pass, only when the new one started. A
    // failed start leaves this one running.
    reiniciar = [] {
        if (IniciarDeNovo(QCoreApplication::applicationFilePath())) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };
    LayConfiguracao = new PaginaModal(QStringLiteral("LayConfiguracao"));
    LayConfiguracao->setAutoFillBackground(false);
    NomearPagina(LayConfiguracao, QStringLiteral("Configuração"));
    // Escape does what Continuar does.
    LayConfiguracao->aoEscape = [this] { btContinuarClick(); };
    auto *grade = new QGridLayout(LayConfiguracao);
    grade->setContentsMargins(0, 0, 0, 0);
    // The dimmed layer and the card share cell 0,0, so the card floats centred over the dimmed
    // page.
    grade->addWidget(new CamadaEscurecida(50), 0, 0);

    QFrame *caixa = NovoCartao(10);
    caixa->setMinimumWidth(360); // wider for a larger desktop text, as far as the page goes
    auto *coluna = new QVBoxLayout(caixa);
    coluna->setContentsMargins(16, 14, 16, 14);
    coluna->setSpacing(10);
    auto *titulo = new QLabel(QStringLiteral("Configuração"));
    titulo->setAlignment(Qt::AlignCenter);
    EmNavy(titulo, 18, true);
    coluna->addWidget(titulo);
    lbConfiguracao = new QLabel;
    lbConfiguracao->setObjectName(QStringLiteral("lbConfiguracao"));
    lbConfiguracao->setTextFormat(Qt::PlainText);
    lbConfiguracao->setWordWrap(true);
    lbConfiguracao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    EmNavy(lbConfiguracao, 12);
    coluna->addWidget(lbConfiguracao);
    btAbrirConfiguracao = NovoBotaoPilula(QStringLiteral("btAbrirConfiguracao"), QStringLiteral("Abrir arquivo de configuração…"),
                                          Cores::Navy, Cores::Khaki, 40);
    btContinuar =
        NovoBotaoPilula(QStringLiteral("btContinuar"), QStringLiteral("Continuar sem configuração"), Cores::Khaki, Cores::Navy, 40);
    for (QPushButton *botao : {btAbrirConfiguracao, btContinuar}) {
        botao->setFont(FonteArredondada(14, true)); // the card is narrower than the page
        coluna->addWidget(botao);
    }
    grade->addWidget(caixa, 0, 0, Qt::AlignCenter);

    connect(btAbrirConfiguracao, &QPushButton::clicked, this, &AvisoConfiguracao::btAbrirConfiguracaoClick);
    connect(btContinuar, &QPushButton::clicked, this, &AvisoConfiguracao::btContinuarClick);
}

AvisoConfiguracao::~AvisoConfiguracao() { delete LayConfiguracao; }

void AvisoConfiguracao::Abrir() {
    lbConfiguracao->setText(Explicacao());
    // With a named file, the button is hidden, matching the explanation, which asks for that file
    // to be completed. Focus then goes to Continuar.
    btAbrirConfiguracao->setVisible(!ArquivoEscolhido());
    moldura_.paginas.ShowLayoutEfeito(LayConfiguracao, 0);
    (ArquivoEscolhido() ? btContinuar : btAbrirConfiguracao)->setFocus();
}

void AvisoConfiguracao::btContinuarClick() { moldura_.paginas.HideLayoutEfeito(LayConfiguracao, false); }

void AvisoConfiguracao::btAbrirConfiguracaoClick() {
    // The programme's file usually arrives by mail or download.
    const QString escolhido = EscolherArquivoParaAbrir(&moldura_.janela, QStringLiteral("Arquivo de configuração"),
                                                       QStringLiteral("Configuração (*.ini);;Todos os arquivos (*)"),
                                                       QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    if (escolhido.isEmpty()) return;
    const auto recusar = [this](const QString &motivo) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Este arquivo não serve: ") + motivo);
    };
    QFile arquivo(escolhido);
    // Checks run in order: size, open, parse, password. Each refusal message starts with the same
    // "não serve" prefix.
    if (QFileInfo(escolhido).size() > maiorArquivo) return recusar(escolhido + QStringLiteral(" é grande demais para uma configuração"));
    if (!arquivo.open(QIODevice::ReadOnly)) return recusar(escolhido + QStringLiteral(": ") + arquivo.errorString());
    const QByteArray conteudo = arquivo.read(maiorArquivo);
    // The bytes parsed here are the ones written below, so the copy is exactly what passed the
    // checks.
    const SettingsResult lido = ParseSettings(conteudo, escolhido);
    if (!lido.settings) return recusar(lido.error);
    if (lido.settings->ftp.password.isEmpty()) return recusar(escolhido + QStringLiteral(" não tem a senha do servidor (ftp/password)"));

    const QString destino = DefaultSettingsPath();
    QString erro;
    // The private folder is created before the file. Either failure leaves the notice open for
    // another try.
    if (!CriarPastaPrivada(QFileInfo(destino).absolutePath(), &erro) || !GravarArquivoPrivado(destino, conteudo, &erro)) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Não foi possível gravar a configuração em ") + destino + QStringLiteral(": ") +
                                        erro);
        return;
    }
    // The notice closes and the saved path is shown before the restart.
    moldura_.paginas.HideLayoutEfeito(LayConfiguracao, false);
    moldura_.mensagens.MostrarAviso(QStringLiteral("Configuração"), QStringLiteral("Configuração salva em ") + destino +
                                                                        QStringLiteral(".\rO Corvalen vai abrir de novo com ela."));
    if (reiniciar) reiniciar();
}
