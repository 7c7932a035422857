// Opening and writing the record of receipts from the screens.
#include "RegistroDeNotas.h"

#include "ui/frame/CamadaMensagem.h"

// Any warning is shown to the member, even when the store did open. A null pointer is returned
// only when opening failed, and that failure has already been shown by then.
std::unique_ptr<ArquivoDeNotas> AbrirRegistroDeNotas(CamadaMensagem &mensagens) {
    QString aviso, erro;
    auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, erro);
    if (!aviso.isEmpty()) mensagens.MostrarFalha(aviso);
    if (!arquivo) mensagens.MostrarFalha(QStringLiteral("O registro das notas deste computador não pôde ser aberto: ") + erro);
    return arquivo;
}

// The store is opened again on each call and closed when `arquivo` goes out of scope. A failed
// open was already told by AbrirRegistroDeNotas, so only a failed write is told here.
bool RegistrarNotas(CamadaMensagem &mensagens, const QList<NotaRegistrada> &notas) {
    const auto arquivo = AbrirRegistroDeNotas(mensagens);
    if (!arquivo) return false;
    QString erro;
    if (arquivo->Registrar(notas, erro)) return true;
    mensagens.MostrarFalha(FalhaAoGuardar(erro));
    return false;
}

QString FalhaAoGuardar(const QString &erro) { return QStringLiteral("Não foi possível guardar a nota neste computador: ") + erro; }
