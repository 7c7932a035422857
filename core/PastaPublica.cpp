// Plain files the back office publishes in its public folder.
#include "PastaPublica.h"

#include "core/Arquivos.h"
#include "core/Status.h"
#include "core/Transacao.h"
#include "util/Caminhos.h"

QStringList ArquivosInformacao() {
    return {QStringLiteral("infoamigo.txt"), QStringLiteral("infoprom.txt"), QStringLiteral("infoparc.txt"),
            QStringLiteral("infopriv.txt")};
}

namespace {

// A failure of the connection itself, not the server's answer to a request.
bool FalhaDaConexao(NetErrorKind tipo) {
    return tipo == NetErrorKind::Reset || tipo == NetErrorKind::ClosedByServer || tipo == NetErrorKind::Timeout;
}

// Runs `passos` on the connection. One that was already open and fails as a connection (the
// server dropped it while it sat idle) is opened anew and `passos` run once more.
template <typename Passos>
void NaConexaoViva(FtpClient &ftp, Passos passos) {
    const bool reaproveitada = ftp.connected();
    if (!AbrirConexao(ftp)) throw ErroTransacao{NetErrorKind::Other, Status::ErroDesconhecido};
    try {
        passos();
    } catch (const ErroTransacao &e) {
        if (!reaproveitada || !FalhaDaConexao(e.tipo) || ftp.cancelled()) throw;
        ftp.disconnect();
        if (!AbrirConexao(ftp)) throw;
        passos();
    }
}

} // namespace

void BaixarInformacoes(FtpClient &ftp, QString &status) {
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    const PrazoDaTroca prazo(ftp);
    status = Status::ErroDesconhecido;
    ftp.setBinary(true);
    try {
        NaConexaoViva(ftp, [&ftp] {
            Exigir(ftp.changeDir(Pastas::Publica));
            for (const QString &nome : ArquivosInformacao()) Exigir(ftp.download(nome, CaminhoArquivo(nome)));
        });
        status = Status::Aceito;
    } catch (const ErroTransacao &e) {
        status = e.texto;
        if (e.tipo == NetErrorKind::Reset) {
            ftp.disconnect();
            status = Status::ServidorInacessivel;
        }
    }
}

ArquivoPublicado BaixarArquivo(FtpClient &ftp, const QString &nome) {
    if (!NomeSimples(nome)) return ArquivoPublicado::Ausente;
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    const PrazoDaTroca prazo(ftp);
    const QString local = CaminhoArquivo(nome);
    ftp.setBinary(true);
    try {
        NaConexaoViva(ftp, [&ftp, &nome, &local] {
            Exigir(ftp.changeDir(Pastas::Publica));
            Exigir(ftp.download(nome, local));
        });
        return TamanhoArquivo(local) > 0 ? ArquivoPublicado::Baixado : ArquivoPublicado::Ausente;
    } catch (const ErroTransacao &e) {
        if (e.tipo == NetErrorKind::Reset) ftp.disconnect();
        // The server answered (no such file): the connection stands. Otherwise it failed.
        return e.tipo == NetErrorKind::Other && ftp.connected() ? ArquivoPublicado::Ausente : ArquivoPublicado::Falhou;
    }
}
