// Handing in a receipt by its QR code: the ways to give the code (picture file, clipboard,
// webcam, drop, paste), decoding on a worker, the key, and the reading of the consumer page.
#include "TelaNota.h"

#include "LeitorQRCode.h"
#include "TelaNotasLidas.h"
#include "core/ChaveNota.h"
#include "core/Configuracao.h"
#include "core/LeituraPaginaConsumidor.h"
#include "core/PaginaConsumidor.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Camera.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/Pecas.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// What the member is told after a reading; empty when everything was read.
QString MotivoDaLeitura(const QString &erro, const DadosPaginaConsumidor &dados, bool temValor, bool temData) {
    // Reasons come in order: a download error first, then the kind of page read, then a missing
    // value, then a missing date; empty only when the page was read with both.
    if (!erro.isEmpty()) return QStringLiteral("Não foi possível ler a nota: ") + erro + QStringLiteral(" Digite o valor e a data.");
    switch (dados.leitura) {
    case LeituraDaPagina::Verificacao: return QStringLiteral("O portal da nota pediu a verificação de um navegador; digite os valores.");
    case LeituraDaPagina::OutraNota: return QStringLiteral("Esta página não é da nota lida; digite os valores.");
    case LeituraDaPagina::SemDados: return QStringLiteral("Não foi possível ler os dados desta nota; digite os valores.");
    case LeituraDaPagina::Lida: break;
    }
    if (!temValor) return QStringLiteral("Não foi possível ler o valor desta nota; digite os valores.");
    if (!temData) return QStringLiteral("Não foi possível ler a data de emissão desta nota; digite a data.");
    return {};
}

} // namespace

void TelaNota::ImageQRCodeClick() {
    // Clearing the code and stopping the timer cancel a reading that had not yet begun.
    StrQRCode.clear();
    relogioDaLeitura->stop();
    // Without receipt QR reading in the configuration, only the message is shown.
    if (!Configuracao().receiptQrReading) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Função disponível apenas em sistema Android."));
        return;
    }
    mnLerQRCode->popup(lbLerQRCode->mapToGlobal(QPoint(0, lbLerQRCode->height())));
    mnLerQRCode->setActiveAction(acQRCodeArquivo); // Return at once takes the first way
}

void TelaNota::LerQRCodeDeArquivo() {
    const QStringList caminhos = EscolherArquivosParaAbrir(moldura_.janela.window(), QStringLiteral("Imagens do QRCode das notas"),
                                                           QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    // One file is decoded here; several go to the "Notas lidas" list; none, when cancelled, does
    // nothing.
    if (caminhos.size() == 1) UsarArquivoDeFigura(caminhos.front());
    else if (caminhos.size() > 1) LerVariasFiguras(caminhos);
}

void TelaNota::LerQRCodesDePasta() {
    const QString pasta = EscolherPasta(moldura_.janela.window(), QStringLiteral("Pasta com as imagens das notas"));
    if (!pasta.isEmpty()) LerVariasFiguras({pasta});
}

void TelaNota::LerVariasFiguras(const QStringList &caminhos) { notasLidas_->Ler(caminhos); }

void TelaNota::LerNotasParaGuardar() {
    const QStringList caminhos = EscolherArquivosParaAbrir(moldura_.janela.window(), QStringLiteral("Imagens do QRCode das notas"),
                                                           QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    if (!caminhos.isEmpty()) LerVariasFiguras(caminhos); // even one: the list is where receipts are kept
}

void TelaNota::LerQRCodeDaAreaDeTransferencia() {
    // The clipboard is read on the user-interface thread; only the decoding goes to the worker.
    const QImage figura = QGuiApplication::clipboard()->image();
    if (figura.isNull()) {
        moldura_.mensagens.MostrarFalha(
            QStringLiteral("A área de transferência não tem uma imagem. Copie a imagem do QRCode e tente de novo."));
        return;
    }
    UsarFigura(figura);
}

void TelaNota::LerQRCodeDaCamera() {
    QString motivo;
    const QImage figura = TirarFoto(moldura_.janela.window(), motivo);
    if (figura.isNull()) {
        if (!motivo.isEmpty()) moldura_.mensagens.MostrarFalha(motivo); // an empty reason: the member cancelled
        return;
    }
    UsarFigura(figura);
}

void TelaNota::UsarFigura(const QImage &figura) {
    // The picture is already in memory, so the function ignores the error slot and only hands it
    // over.
    decodificar([figura](QString &) { return figura; });
}

void TelaNota::UsarArquivoDeFigura(const QString &caminho) {
    // A phone's photo file takes a while to read as well: on the worker too.
    decodificar([caminho](QString &erro) {
        QImageReader leitor(caminho);
        // Applies the photo's stored orientation, so a phone picture taken sideways is upright
        // before decoding.
        leitor.setAutoTransform(true);
        const QImage figura = leitor.read();
        if (figura.isNull()) erro = QStringLiteral("Não foi possível abrir a imagem: ") + leitor.errorString();
        return figura;
    });
}

// figura runs on the worker and either fills erro or returns the image; the outcome is handled
// back on the user-interface thread.
void TelaNota::decodificar(std::function<QImage(QString &erro)> figura) {
    struct Leitura {
        QStringList textos;
        QString erro;
    };
    ExecutarTroca(
        moldura_.trocas,
        [figura = std::move(figura)] {
            Leitura r;
            const QImage imagem = figura(r.erro);
            // Decoding runs only when loading gave no error.
            if (r.erro.isEmpty()) r.textos = LerQRCodes(imagem, &r.erro);
            return r;
        },
        [this](const Leitura &r) {
            // Emitted for every outcome before any message, with 0 on an error.
            Q_EMIT figuraLida(int(r.textos.size()));
            if (!r.erro.isEmpty()) {
                moldura_.mensagens.MostrarFalha(r.erro);
            } else if (r.textos.isEmpty()) {
                moldura_.mensagens.MostrarFalha(QStringLiteral("Nenhum QRCode foi encontrado na imagem."));
            } else if (r.textos.size() == 1) {
                UsarTextoQRCode(r.textos.front());
            } else {
                // Several receipts in one picture: the member picks the one to hand in.
                mnEscolherNota->clear();
                // Each code gets a menu entry named from its key when it parses, as "Nota <number>
                // – CNPJ <emitter>", or else from its first 60 characters; choosing one runs the
                // full check of UsarTextoQRCode.
                for (const QString &t : r.textos) {
                    QString erro;
                    const QString chave = ChaveDoQRCode(t, erro);
                    const QString nome =
                        chave.isEmpty()
                            ? t.left(60)
                            : QStringLiteral("Nota %1 – CNPJ %2").arg(NumeroDaChave(chave), FormataCNPJ(EmitenteDaChave(chave)));
                    connect(mnEscolherNota->addAction(nome), &QAction::triggered, this, [this, t] { UsarTextoQRCode(t); });
                }
                mnEscolherNota->popup(lbLerQRCode->mapToGlobal(QPoint(0, lbLerQRCode->height())));
                // The first entry is made active so Return picks it.
                mnEscolherNota->setActiveAction(mnEscolherNota->actions().constFirst());
            }
        },
        false); // decoding leaves the FTP connection alone
}

void TelaNota::UsarDadosSoltos(const QMimeData *dados) {
    // A picture wins over URLs and text carried with it.
    if (dados->hasImage()) {
        UsarFigura(qvariant_cast<QImage>(dados->imageData()));
        return;
    }
    // Several files, or a folder, dropped at once: the list of receipts.
    QStringList locais;
    for (const QUrl &url : dados->urls())
        if (url.isLocalFile()) locais << url.toLocalFile();
    // More than one local file, or a single folder, goes to the list; a single file falls through.
    if (locais.size() > 1 || (locais.size() == 1 && QFileInfo(locais.front()).isDir())) {
        LerVariasFiguras(locais);
        return;
    }
    // Only the first URL is used: a local file is decoded, any other URL is taken as the code's
    // text, the consumer page address.
    for (const QUrl &url : dados->urls()) {
        if (url.isLocalFile()) {
            UsarArquivoDeFigura(url.toLocalFile());
        } else {
            UsarTextoQRCode(url.toString());
        }
        return;
    }
    // Text is used only when there were no URLs at all.
    if (dados->hasText()) UsarTextoQRCode(dados->text().trimmed());
}

void TelaNota::Colar() {
    const QMimeData *dados = QGuiApplication::clipboard()->mimeData();
    // No clipboard data, or none of picture, text or URLs, ends with a message.
    if (!dados || (!dados->hasImage() && !dados->hasText() && !dados->hasUrls())) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("A área de transferência não tem o QRCode nem o endereço da nota."));
        return;
    }
    // A text typed in a box is pasted there, as always.
    if (!dados->hasImage() && qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        static_cast<QLineEdit *>(QApplication::focusWidget())->paste();
        return;
    }
    UsarDadosSoltos(dados);
}

bool TelaNota::UsarTextoQRCode(const QString &texto) {
    LimparLeitura(); // a new code: nothing of the previous receipt stays, refused or not
    QString erro;
    const QString chave = ChaveDoQRCode(texto, erro);
    // A key that parsed without error is still checked by MotivoChaveInvalida before it is kept.
    if (erro.isEmpty()) erro = MotivoChaveInvalida(chave);
    if (!erro.isEmpty()) {
        moldura_.mensagens.MostrarFalha(erro);
        return false;
    }
    // The code's text is kept as the consumer page address for LerPaginaDaNota; the key's emitter,
    // series and number show at once.
    StrQRCode = texto;
    ChaveAcesso = chave;
    mostrarChave();
    relogioDaLeitura->start();
    return true;
}

void TelaNota::LerPaginaDaNota() {
    // The old date is cleared before downloading, so a send meanwhile cannot use a previous
    // receipt's date.
    DtEmissao = QDateTime();
    relogioDaLeitura->stop();
    struct Leitura {
        DadosPaginaConsumidor dados;
        QString erro;
    };
    // Copies are taken on the user-interface thread for the worker; cancelar lets the web download
    // be stopped from outside.
    const QString endereco = StrQRCode;
    const QString chave = ChaveAcesso;
    const std::atomic<bool> *cancelar = moldura_.trocas.cancelamentoWeb();
    ExecutarTroca(
        moldura_.trocas,
        [endereco, chave, cancelar] {
            Leitura r;
            const QString pagina = BaixarPagina(endereco, r.erro, cancelar);
            // The page is read against the key, so a page of another receipt can be told apart.
            if (r.erro.isEmpty()) r.dados = LerPaginaConsumidor(pagina, chave);
            return r;
        },
        [this](const Leitura &r) {
            // Every reading ends in what the member sees: the values read, or why not and the
            // boxes to type what is missing; the key read from the code stays.
            const bool lida = r.erro.isEmpty() && r.dados.leitura == LeituraDaPagina::Lida;
            // A value counts only when its text parses above zero: "0,00" leaves the typed value
            // box shown.
            const bool temValor = lida && ValorDoTexto(r.dados.valorPago) > 0;
            const bool temData = lida && r.dados.emissao.isValid();
            if (temValor) lbValorPago->setText(r.dados.valorPago);
            if (temData) {
                DtEmissao = r.dados.emissao;
                lbDtEmissao->setText(DtEmissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            }
            // The boxes shown are exactly those for what is missing.
            pedirValores(!temValor, !temData);
            if (const QString motivo = MotivoDaLeitura(r.erro, r.dados, temValor, temData); !motivo.isEmpty())
                moldura_.mensagens.MostrarFalha(motivo);
            // When the value is missing, focus goes to its box, ready to type.
            if (!temValor) edtValorPago->setFocus(Qt::OtherFocusReason);
            // lida is true when the page was read without error, even if its value or date was
            // missing.
            Q_EMIT leituraConcluida(lida);
        },
        false); // the page comes over HTTPS: the FTP keep-alive goes on
}
