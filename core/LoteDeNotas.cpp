// The rows of a pile of receipts and the rules each row goes by.
#include "LoteDeNotas.h"

#include "core/ChaveNota.h"
#include "core/Parceiros.h"
#include "util/Caminhos.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <QFile>

// Only the items are used: a list cut short by a bad number gives the partners read before it.
// When two items share a CNPJ, the first one keeps it; items without a CNPJ are skipped.
ParceirosPorCnpj ParceirosDoArquivo(const QByteArray &parceirosTxt) {
    ParceirosPorCnpj porCnpj;
    for (const ItemParceiro &item : LerParceiros(parceirosTxt).itens) {
        const QString cnpj = SoDocumento(item.CpfCnpj());
        if (!cnpj.isEmpty() && !porCnpj.contains(cnpj)) porCnpj.insert(cnpj, item.Parceiro());
    }
    return porCnpj;
}

// A missing or unreadable file gives no partners, so every good key becomes NaoParceira.
ParceirosPorCnpj ParceirosDaPastaDeTrabalho() {
    QFile arquivo(CaminhoArquivo(QStringLiteral("parceiros.txt")));
    return arquivo.open(QIODevice::ReadOnly) ? ParceirosDoArquivo(arquivo.readAll()) : ParceirosPorCnpj();
}

// The key is checked first; a bad one is never added to `jaNaLista`. Emitter and partner are
// filled before the repeat test, so a repeated row still shows them, and any good key, partner or
// not, is registered. Example: the same non-partner key twice gives NaoParceira, then Repetida.
NotaDoLote NotaDoCodigo(const QString &origem, const QString &codigo, const ParceirosPorCnpj &parceiros, QSet<QString> &jaNaLista) {
    NotaDoLote nota;
    nota.origem = origem;
    nota.codigo = codigo;
    QString erro;
    const QString chave = ChaveDoQRCode(codigo, erro);
    if (erro.isEmpty()) erro = MotivoChaveInvalida(chave);
    if (!erro.isEmpty()) {
        nota.situacao = SituacaoDaNota::NaoENota;
        nota.detalhe = erro;
        return nota;
    }
    nota.chave = chave;
    nota.emitente = EmitenteDaChave(chave);
    nota.parceiro = parceiros.value(nota.emitente);
    if (jaNaLista.contains(chave)) {
        nota.situacao = SituacaoDaNota::Repetida;
        return nota;
    }
    jaNaLista.insert(chave);
    if (nota.parceiro.isEmpty()) {
        nota.situacao = SituacaoDaNota::NaoParceira;
        return nota;
    }
    nota.situacao = SituacaoDaNota::PrecisaValor; // until the page is read
    return nota;
}

// An empty `erro` means the picture opened but held no code, which TextoDaSituacao words
// differently.
NotaDoLote FiguraSemCodigo(const QString &origem, const QString &erro) {
    NotaDoLote nota;
    nota.origem = origem;
    nota.situacao = SituacaoDaNota::SemCodigo;
    nota.detalhe = erro;
    return nota;
}

// Fetched at most once per row: `paginaLida` stays set even after a failed fetch.
bool PrecisaDaPagina(const NotaDoLote &nota) { return nota.situacao == SituacaoDaNota::PrecisaValor && !nota.paginaLida; }

// Marked read before anything else, so a failure is not fetched again.
void CompletarComPagina(NotaDoLote &nota, const DadosPaginaConsumidor &dados, const QString &erro) {
    nota.paginaLida = true;
    if (!erro.isEmpty()) {
        nota.detalhe = erro;
    } else if (dados.leitura != LeituraDaPagina::Lida) {
        nota.detalhe = dados.leitura == LeituraDaPagina::Verificacao ? QStringLiteral("o portal pediu a verificação de um navegador")
                       : dados.leitura == LeituraDaPagina::OutraNota ? QStringLiteral("a página não é desta nota")
                                                                     : QStringLiteral("a página não tem os dados da nota");
    } else {
        const double valor = ValorDoTexto(dados.valorPago);
        // A value of zero or none leaves whatever the row already had, such as a value the member
        // typed.
        if (valor > 0) nota.valor = valor;
        if (dados.emissao.isValid()) nota.emissao = dados.emissao;
        // Set only when something is still missing, without clearing an earlier detail.
        if (!nota.valor || !nota.emissao.isValid()) nota.detalhe = QStringLiteral("a página não trouxe tudo");
    }
    Conferir(nota);
}

// Only rows the member can still complete change state; sent, refused, repeated or non-partner
// rows keep theirs. Example: value 10 with discount 12 stays PrecisaValor.
void Conferir(NotaDoLote &nota) {
    if (nota.situacao != SituacaoDaNota::Pronta && nota.situacao != SituacaoDaNota::PrecisaValor) return;
    const bool valorAceito = nota.valor && *nota.valor > 0 && nota.desconto <= *nota.valor;
    nota.situacao = valorAceito && nota.emissao.isValid() ? SituacaoDaNota::Pronta : SituacaoDaNota::PrecisaValor;
}

QString TextoDaSituacao(const NotaDoLote &nota) {
    switch (nota.situacao) {
    case SituacaoDaNota::Pronta: return QStringLiteral("pronta para enviar");
    // Names the first need in the order Conferir tests them: value, then discount, then date.
    case SituacaoDaNota::PrecisaValor:
        if (!nota.valor) return QStringLiteral("precisa do valor");
        if (nota.desconto > *nota.valor) return QStringLiteral("desconto maior que o valor");
        return QStringLiteral("precisa da data");
    case SituacaoDaNota::NaoENota: return QStringLiteral("não é nota fiscal de consumidor");
    case SituacaoDaNota::SemCodigo:
        return nota.detalhe.isEmpty() ? QStringLiteral("nenhum QRCode na imagem") : QStringLiteral("imagem ilegível: ") + nota.detalhe;
    case SituacaoDaNota::Repetida: return QStringLiteral("já está na lista");
    case SituacaoDaNota::NaoParceira: return QStringLiteral("emitente não é parceiro");
    case SituacaoDaNota::Enviando: return QStringLiteral("enviando…");
    case SituacaoDaNota::Recebida: return QStringLiteral("enviada e recebida");
    case SituacaoDaNota::Recusada: return QStringLiteral("recusada: ") + nota.detalhe;
    case SituacaoDaNota::NaoEnviada: return QStringLiteral("não enviada: ") + nota.detalhe;
    case SituacaoDaNota::SemResposta: return QStringLiteral("sem resposta: confira no Demonstrativo se foi creditada");
    case SituacaoDaNota::Guardada: return QStringLiteral("guardada para enviar depois");
    }
    // Reached only for a value outside the enumeration.
    return {};
}
