// Reading a pile of receipt pictures on a worker.
#include "LeituraDeLote.h"

#include "LeitorQRCode.h"
#include "core/PaginaConsumidor.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QThread>

// Paths that are not folders pass through unchecked. From a folder only readable files matching
// these patterns are taken, sorted by name, and subfolders are not entered.
QStringList ArquivosDeFiguras(const QStringList &caminhos) {
    static const QStringList figuras{QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                     QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.webp"),
                                     QStringLiteral("*.PNG"), QStringLiteral("*.JPG"), QStringLiteral("*.JPEG")};
    QStringList arquivos;
    for (const QString &caminho : caminhos) {
        if (!QFileInfo(caminho).isDir()) {
            arquivos << caminho;
            continue;
        }
        const QDir pasta(caminho);
        for (const QString &nome : pasta.entryList(figuras, QDir::Files | QDir::Readable, QDir::Name)) arquivos << pasta.filePath(nome);
    }
    return arquivos;
}

LeituraDeLote::LeituraDeLote(const QStringList &arquivos, const ParceirosPorCnpj &parceiros, const QSet<QString> &jaNaLista, QObject *pai)
    : QObject(pai), arquivos_(arquivos), parceiros_(parceiros), jaNaLista_(jaNaLista) {}

// The worker checks the flag between pictures and hands it to BaixarPagina. The wait therefore
// lasts only until the current step notices it.
LeituraDeLote::~LeituraDeLote() {
    Cancelar();
    if (trabalho_) trabalho_->wait();
}

// The flag is shared with the worker through its own copy of the pointer, so it outlives this
// object if needed.
void LeituraDeLote::Cancelar() { cancelar_->store(true); }

// The worker captures copies of the lists and the flag and never reads this object's members. Its
// results are posted back with this object as context and a queued connection, so both signals are
// emitted on this object's thread.
void LeituraDeLote::Iniciar() {
    trabalho_ = QThread::create([this, arquivos = arquivos_, parceiros = parceiros_, jaNaLista = jaNaLista_,
                                 cancelar = cancelar_]() mutable {
        int lidas = 0;
        for (const QString &arquivo : arquivos) {
            if (cancelar->load()) break;
            const QString origem = QFileInfo(arquivo).fileName();
            QList<NotaDoLote> notas;
            QImageReader leitor(arquivo);
            leitor.setAutoTransform(true); // a phone's photo, upright
            const QImage figura = leitor.read();
            QString erro;
            // An unreadable file gives no codes and the image reader's error. Either way, an empty
            // list becomes a single FiguraSemCodigo row carrying the reason.
            const QStringList codigos = figura.isNull() ? QStringList() : LerQRCodes(figura, &erro);
            if (figura.isNull()) erro = leitor.errorString();
            for (const QString &codigo : codigos) notas << NotaDoCodigo(origem, codigo, parceiros, jaNaLista);
            if (codigos.isEmpty()) notas << FiguraSemCodigo(origem, erro);
            // Each partner receipt's page, as the single reading fetches it (hosts, checks, limits).
            for (NotaDoLote &nota : notas) {
                // After a cancel the remaining page downloads are skipped, but this picture's rows
                // are still reported. The outer loop stops before the next picture.
                if (cancelar->load() || !PrecisaDaPagina(nota)) continue;
                QString erroDaPagina;
                const QString pagina = BaixarPagina(nota.codigo, erroDaPagina, cancelar.get());
                // When the download fails, empty page data is passed together with its error.
                CompletarComPagina(nota, erroDaPagina.isEmpty() ? LerPaginaConsumidor(pagina, nota.chave) : DadosPaginaConsumidor(),
                                   erroDaPagina);
            }
            ++lidas;
            // `notas` is captured by value, so the queued call carries its own copy to the
            // receiving thread.
            QMetaObject::invokeMethod(
                this, [this, lidas, total = int(arquivos.size()), notas] { Q_EMIT figuraLida(lidas, total, notas); }, Qt::QueuedConnection);
        }
        // Read after the loop, so a cancel that arrived after the last picture also reports as
        // cancelled.
        const bool cancelada = cancelar->load();
        QMetaObject::invokeMethod(
            this, [this, cancelada] { Q_EMIT concluida(cancelada); }, Qt::QueuedConnection);
    });
    trabalho_->setParent(this);
    trabalho_->start();
}
