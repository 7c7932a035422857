// The login transaction "0802": the member's data, summary file, partner list and photo.
#include "core/Arquivos.h"
#include "core/Configuracao.h"
#include "core/Registros.h"
#include "core/ResumoDoAmigo.h"
#include "core/Transacao.h"
#include "core/Transacoes.h"
#include "platform/Registro.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"
#include "util/Documentos.h"
#include "util/Posicoes.h"
#include "util/TextoWire.h"

#include <QFile>

namespace {

// Field `n` (from 1) of line 2, trimmed; a short line gives empty fields, never a read past its end.
QString Campo(const QStringList &campos, int n) { return campos.value(n - 1).trimmed(); }

// Field 2 is the document, already compared by LerRespostaLogin before this runs. Fields 3 to 16
// map by position, and a missing one empties its member instead of keeping the old value.
void CopiarDados(TAmigo &a, const QStringList &c) {
    a.Nome = Campo(c, 3);
    a.Sexo = Campo(c, 4);
    a.Email = Campo(c, 5);
    a.Nascimento = Campo(c, 6);
    a.CEP.Cep = Campo(c, 7);
    a.CEP.Uf = Campo(c, 8);
    a.CEP.Localidade = Campo(c, 9);
    a.CEP.Ibge = Campo(c, 10);
    a.CEP.Bairro = Campo(c, 11);
    a.Pais = Campo(c, 12);
    a.DDD = Campo(c, 13);
    a.Fone = Campo(c, 14);
    a.CEP.Numero = Campo(c, 15);
    a.Ident = Campo(c, 16);
}

void GravarResumo(const TAmigo &a, const QString &situacao) {
    // The line joins four parts with ';': the document filled to 14 and Ident to 11 with "0", the
    // first name filled to 20 with blanks, then the situation text and CRLF.
    const QString linha = Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, a.CpfCnpj) + u';' +
                          Preenche(QStringLiteral("0"), QStringLiteral("E"), 11, a.Ident) + u';' +
                          Preenche(QStringLiteral(" "), QStringLiteral("D"), 20, PrimeiroNome(a.Nome)) + u';' + situacao +
                          QStringLiteral("\r\n");
    QString erro;
    // A failed write throws ErroTransacao of kind Other with the write's message, so
    // Status::Aceito is not returned.
    if (!GravarArquivoPrivado(ArquivoDoResumo(a.CpfCnpj), ParaWire(linha), &erro)) throw ErroTransacao{NetErrorKind::Other, erro};
}

QString LerRespostaLogin(TAmigo &amigo, const QStringList &linhas, const QString &status) {
    const QString linha1 = linhas.value(0);
    const QString documento = DocumentoChave(amigo);
    amigo.Versao = Copia(linha1, 17, 6);
    if (linha1.left(2) == Status::Aceito) {
        const QStringList campos = linhas.value(1).split(u';');
        if (Campo(campos, 2) != documento) return Status::ErroNaResposta;
        CopiarDados(amigo, campos);
        GravarResumo(amigo, linhas.value(2));
        return Status::Aceito;
    }
    if (Copia(linha1, 3, 14) == documento) return linhas.value(1);
    return status;
}

} // namespace

void ConsultarAmigo(FtpClient &ftp, TAmigo &amigo, bool pedirFoto, QString &status, QString *base) {
    // The password is registered as a secret before the record that holds it is built.
    RegistrarSegredo(amigo.Senha);
    DefinicaoTransacao t;
    t.codigo = QStringLiteral("0802");
    t.registro = {RegistroLogin(amigo, pedirFoto)};
    t.erroDeixaVazio = true;
    // amigo is captured by reference, so CopiarDados fills the caller's record while
    // ExecutarTransacao runs.
    t.leitor = [&amigo](const QStringList &linhas, const QString &s) { return LerRespostaLogin(amigo, linhas, s); };
    t.copiarPara = QStringLiteral("parceiros.txt");
    status = ExecutarTransacao(ftp, t, base);
}

bool BaixarFotoLogin(FtpClient &ftp, const QString &base, const QString &destino) {
    // The session lock is held for the whole download, so no other exchange on this connection
    // interleaves with it. The mutex is recursive, so calls made under it may lock it again on
    // this thread.
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    const PrazoDaTroca prazo(ftp);
    // Binary mode keeps the PNG bytes as they are. The chain stops at the first failing step:
    // connection, the answers folder, or fetching base + ".png" within photoMaxBytes.
    ftp.setBinary(true);
    return AbrirConexao(ftp) && ftp.changeDir(Pastas::Respostas).ok &&
           Sondar(ftp, base + QStringLiteral(".png"), destino, Configuracao().photoMaxBytes);
}
