// Runs one corvalen-cli command against the configured servers.
#include "Comandos.h"

#include "core/Amigo.h"
#include "core/Atualizacao.h"
#include "core/Cep.h"
#include "core/Configuracao.h"
#include "core/Email.h"
#include "core/PastaPublica.h"
#include "core/Registros.h"
#include "core/ResumoDoAmigo.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "util/Caminhos.h"
#include "util/Documentos.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTextStream>

#include <cstdio>

#include <functional>

#include <termios.h>
#include <unistd.h>

namespace {

// Thrown by the helpers below and by Executar for a bad command line. Only ExecutarComando catches
// it, turning it into exit status 2.
struct ErroDeUso {
    QString texto;
};

// Each TCEP field goes under its own name. Used both inside a member's JSON and for the cep
// command's answer.
QJsonObject CepJson(const TCEP &c) {
    return {{QStringLiteral("Bairro"), c.Bairro},
            {QStringLiteral("Cep"), c.Cep},
            {QStringLiteral("Complemento"), c.Complemento},
            {QStringLiteral("Ddd"), c.Ddd},
            {QStringLiteral("Gia"), c.Gia},
            {QStringLiteral("Ibge"), c.Ibge},
            {QStringLiteral("Localidade"), c.Localidade},
            {QStringLiteral("Logradouro"), c.Logradouro},
            {QStringLiteral("Siafi"), c.Siafi},
            {QStringLiteral("Uf"), c.Uf},
            {QStringLiteral("Numero"), c.Numero}};
}

// Every field of the record; the password is left out of anything printed.
QJsonObject AmigoJson(const TAmigo &a) {
    // SenhaOperador becomes "****" when set and an empty string when not, so the output tells
    // whether one exists without showing it. Senha is not included at all.
    return {{QStringLiteral("Ident"), a.Ident},
            {QStringLiteral("Tipo"), a.Tipo},
            {QStringLiteral("CpfCnpj"), a.CpfCnpj},
            {QStringLiteral("Operador"), a.Operador},
            {QStringLiteral("Nome"), a.Nome},
            {QStringLiteral("Sobrenome"), a.Sobrenome},
            {QStringLiteral("Sexo"), a.Sexo},
            {QStringLiteral("Nascimento"), a.Nascimento},
            {QStringLiteral("Pais"), a.Pais},
            {QStringLiteral("DDD"), a.DDD},
            {QStringLiteral("Fone"), a.Fone},
            {QStringLiteral("Email"), a.Email},
            {QStringLiteral("CEP"), CepJson(a.CEP)},
            {QStringLiteral("SenhaOperador"), a.SenhaOperador.isEmpty() ? QString() : QStringLiteral("****")},
            {QStringLiteral("Percentual"), a.Percentual},
            {QStringLiteral("ValorMax"), a.ValorMax},
            {QStringLiteral("Versao"), a.Versao},
            {QStringLiteral("ExigeNota"), a.ExigeNota},
            {QStringLiteral("CodCaptacao"), a.CodCaptacao},
            {QStringLiteral("Status"), a.Status},
            {QStringLiteral("DHConsulta"), a.DHConsulta}};
}

// A missing option reads as an empty text, which never parses, so every date option used here is
// in effect required.
QDateTime Data(const Argumentos &a, const char *opcao, const char *formato) {
    const QString texto = a.opcoes.value(QString::fromLatin1(opcao));
    const QDateTime d = QDateTime::fromString(texto, QString::fromLatin1(formato));
    if (!d.isValid())
        throw ErroDeUso{
            // The format is shown with Portuguese letters: "yyyyMMdd" becomes "aaaaMMdd", then
            // "aaaammdd", and "yyyyMMddHHmmss" ends as "aaaammddhhmmss" after toLower.
            QStringLiteral("--%1: \"%2\" não é uma data no formato %3")
                .arg(QLatin1String(opcao), texto,
                     QString::fromLatin1(formato).replace(u'y', u'a').replace(QStringLiteral("MM"), QStringLiteral("mm")).toLower())};
    return d;
}

double Valor(const Argumentos &a, const char *opcao) {
    const QString texto = a.opcoes.value(QString::fromLatin1(opcao));
    bool ok = false;
    // The replace works on a copy, so the error message below quotes what was typed; "12,50" is
    // read as 12.5. An absent option is empty and fails to parse.
    const double v = QString(texto).replace(u',', u'.').toDouble(&ok);
    if (!ok || !ValorTransmissivel(v))
        throw ErroDeUso{QStringLiteral("--%1: \"%2\" não é um valor entre 0 e 999999999,99").arg(QLatin1String(opcao), texto)};
    return v;
}

// A line of standard input; typed at a terminal, it is not shown.
QString LerSenha() {
    // Echo is touched only when standard input is a terminal; piped input gets no prompt and is
    // read as a plain line.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios antes{};
    if (terminal && ::tcgetattr(STDIN_FILENO, &antes) == 0) {
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        // Echo off before the prompt: turning it off flushes what is pending, which after the
        // prompt could be the password itself, typed (or pasted) at once.
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem);
        // The prompt goes to stderr so stdout carries nothing but the JSON result.
        std::fputs("Senha: ", stderr);
        std::fflush(stderr);
    }
    QTextStream entrada(stdin);
    const QString senha = entrada.readLine();
    // The saved settings are put back, and a newline is written because the Enter that ended the
    // password was not echoed.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        std::fputs("\n", stderr);
    }
    return senha;
}

// The member as the command line describes it, over the record's initial values.
TAmigo Membro(const Argumentos &a) {
    TAmigo m;
    // Fields that no option names keep the values IniciarAmigo gives, with the configured
    // placeholder e-mail passed in.
    IniciarAmigo(m, Configuracao().placeholderEmail);
    const QString doc = SoDocumento(a.opcoes.value(QStringLiteral("doc")));
    // Nothing goes out for a document the client itself would refuse.
    if (a.opcoes.contains(QStringLiteral("doc")) && !(doc.size() == 11 ? ValidaCPF(doc) : doc.size() == 14 && ValidaCNPJ(doc)))
        throw ErroDeUso{QStringLiteral("--doc: \"%1\" não é um CPF nem um CNPJ válido").arg(a.opcoes.value(QStringLiteral("doc")))};
    if (!doc.isEmpty()) {
        m.CpfCnpj = doc;
        // More than 11 characters gives type "2", otherwise "1". An explicit --tipo, applied by
        // the table below, overrides this.
        m.Tipo = doc.size() > 11 ? QStringLiteral("2") : QStringLiteral("1");
    }
    // Each option name is paired with the field it fills. Only options present are copied, so
    // absent ones leave the initial values, and a present but empty option clears its field.
    const std::pair<const char *, QString *> campos[] = {
        {"tipo", &m.Tipo},
        {"nome", &m.Nome},
        {"sexo", &m.Sexo},
        {"email", &m.Email},
        {"nascimento", &m.Nascimento},
        {"cep", &m.CEP.Cep},
        {"uf", &m.CEP.Uf},
        {"cidade", &m.CEP.Localidade},
        {"ibge", &m.CEP.Ibge},
        {"bairro", &m.CEP.Bairro},
        {"pais", &m.Pais},
        {"ddd", &m.DDD},
        {"fone", &m.Fone},
        {"numero", &m.CEP.Numero},
        {"senha", &m.Senha},
        {"captacao", &m.CodCaptacao},
    };
    for (const auto &[opcao, campo] : campos)
        if (a.opcoes.contains(QString::fromLatin1(opcao))) *campo = a.opcoes.value(QString::fromLatin1(opcao));
    // A password on the command line is seen by every user of the machine: "-" reads it from
    // standard input, and without the option it may come from the environment.
    if (a.opcoes.value(QStringLiteral("senha")) == QStringLiteral("-")) {
        // The "-" that the table copied into Senha is replaced by the line read.
        m.Senha = LerSenha();
    } else if (!a.opcoes.contains(QStringLiteral("senha")) && qEnvironmentVariableIsSet("CORVALEN_SENHA")) {
        m.Senha = qEnvironmentVariable("CORVALEN_SENHA");
    }
    return m;
}

// The raw status serves as both codigo and mensagem, so main's error text falls back to it. The
// member is added only when a pointer is passed.
Resultado ComStatus(const QString &status, bool aceito, const TAmigo *amigo = nullptr) {
    Resultado r;
    r.saida = aceito ? 0 : 1;
    r.codigo = status;
    r.mensagem = status;
    r.json.insert(QStringLiteral("status"), status);
    if (amigo) r.json.insert(QStringLiteral("amigo"), AmigoJson(*amigo));
    return r;
}

// Here status is a JSON boolean and codigo stays null, so main's test for a string status with no
// code, which marks a server out of reach, never fires for these commands.
Resultado ComResposta(bool resposta) {
    Resultado r;
    r.saida = resposta ? 0 : 1;
    r.json.insert(QStringLiteral("status"), resposta);
    return r;
}

// Each call opens its own FtpClient with the transaction options, and only the exact status "00"
// is accepted.
Resultado Transacao(const std::function<void(FtpClient &, QString &)> &executar, const TAmigo *amigo) {
    FtpClient ftp(OpcoesFtpTransacoes());
    QString status;
    executar(ftp, status);
    return ComStatus(status, status == QStringLiteral("00"), amigo);
}

// Commands are matched by exact name in turn. Each branch builds what it needs from the options
// and returns its own result; an unmatched name is a usage error.
Resultado Executar(const Argumentos &a) {
    const QString &c = a.comando;
    if (c == QStringLiteral("login")) {
        TAmigo m = Membro(a);
        // Checked after Membro, so a password from standard input or from CORVALEN_SENHA already
        // counts.
        if (m.Senha.isEmpty()) throw ErroDeUso{QStringLiteral("login: falta a senha (--senha -, ou CORVALEN_SENHA)")};
        const bool foto = a.opcoes.contains(QStringLiteral("foto"));
        FtpClient ftp(OpcoesFtpTransacoes());
        QString status, base;
        ConsultarAmigo(ftp, m, foto, status, &base);
        // Only an accepted login has a member to print: a refusal or a failure prints none of the
        // record's initial values as if the back office had sent them.
        Resultado r = ComStatus(status, status == Status::Aceito, status == Status::Aceito ? &m : nullptr);
        // The photo is fetched only on acceptance, from the base ConsultarAmigo returned, into the
        // file ArquivoDaFoto names for the member's document.
        if (foto && status == Status::Aceito) r.json.insert(QStringLiteral("foto"), BaixarFotoLogin(ftp, base, ArquivoDaFoto(m.CpfCnpj)));
        return r;
    }
    if (c == QStringLiteral("gravar")) {
        const QString op = a.opcoes.value(QStringLiteral("op"));
        // Exactly one character, one of I, A, S or s; the case of s matters, and op.front() passes
        // it on unchanged.
        if (op.size() != 1 || !QStringLiteral("IASs").contains(op)) throw ErroDeUso{QStringLiteral("--op: deve ser I, A, S ou s")};
        TAmigo m = Membro(a);
        // The lambda captures by reference; Transacao calls it before returning, so op and m are
        // still alive when it runs.
        return Transacao([&](FtpClient &f, QString &s) { GravarAmigo(f, op.front(), m, s); }, &m);
    }
    if (c == QStringLiteral("sms")) {
        FtpClient ftp(OpcoesFtpTransacoes());
        QString status;
        EnviarCodigoSMS(ftp, a.opcoes.value(QStringLiteral("fone")), a.opcoes.value(QStringLiteral("codigo")), status);
        // Unlike the other transactions, any status that begins with "00" counts as accepted.
        return ComStatus(status, status.startsWith(QStringLiteral("00")));
    }
    if (c == QStringLiteral("extrato") || c == QStringLiteral("utilizacoes")) {
        TAmigo m = Membro(a);
        const QDateTime inicio = Data(a, "inicio", "yyyyMMdd"), fim = Data(a, "fim", "yyyyMMdd");
        const auto consulta = c == QStringLiteral("extrato") ? ConsultarExtrato : ConsultarUtilizacoes;
        return Transacao(
            [&](FtpClient &f, QString &s) { consulta(f, m, QStringLiteral("00000000000000"), inicio, fim, QStringLiteral("00000"), s); },
            &m);
    }
    if (c == QStringLiteral("nota")) {
        TAmigo m = Membro(a);
        const QString chave = a.opcoes.value(QStringLiteral("chave"));
        const QDateTime emissao = Data(a, "emissao", "yyyyMMddHHmmss");
        const double desconto = Valor(a, "desconto"), valor = Valor(a, "valor");
        return Transacao([&](FtpClient &f, QString &s) { EnviarNota(f, m, chave, emissao, desconto, valor, s); }, &m);
    }
    if (c == QStringLiteral("aovivo")) {
        const TAmigo m = Membro(a);
        // When --mac is given, it replaces the address EnderecoMACAtual returns.
        const QString mac = a.opcoes.contains(QStringLiteral("mac")) ? a.opcoes.value(QStringLiteral("mac")) : EnderecoMACAtual();
        // Only the document is sent, so no member is printed.
        return Transacao([&](FtpClient &f, QString &s) { ConsultarAoVivo(f, m.CpfCnpj, mac, s); }, nullptr);
    }
    if (c == QStringLiteral("informacoes")) return Transacao([](FtpClient &f, QString &s) { BaixarInformacoes(f, s); }, nullptr);
    if (c == QStringLiteral("arquivo")) {
        FtpClient ftp(OpcoesFtpTransacoes());
        // Uses the first positional argument, which the parser is relied on to supply for this
        // command. The command is accepted only when the file was actually downloaded.
        return ComResposta(BaixarArquivo(ftp, a.posicionais.front()) == ArquivoPublicado::Baixado);
    }
    if (c == QStringLiteral("versao")) {
        FtpClient ftp(OpcoesFtpVersoes());
        const QString atual = NomeExecutavel(VersaoDoPrograma());
        QString erro;
        // Uses the versions server's options, not the transaction ones; the routine reports
        // trouble through erro.
        const QString nova = VerificarVersao(ftp, MascaraVersoes(), atual, Configuracao().versionsFolder(), &erro);
        // The name VerificarVersao returned becomes the status, accepted when erro stays empty;
        // nova tells whether it is newer than the running build.
        Resultado r = ComStatus(nova, erro.isEmpty());
        r.json.insert(QStringLiteral("nova"), VersaoMaisNova(nova, atual));
        r.mensagem = erro;
        return r;
    }
    if (c == QStringLiteral("cep")) {
        QString erro;
        // No FtpClient is used here, and the cep object appears only when one came back.
        const std::optional<TCEP> cep = ConsultarCEP(a.posicionais.front(), erro);
        Resultado r = ComResposta(cep.has_value());
        if (cep) r.json.insert(QStringLiteral("cep"), CepJson(*cep));
        r.mensagem = erro;
        return r;
    }
    if (c == QStringLiteral("email")) {
        QString aviso;
        const bool enviado =
            EnviarEmail(a.opcoes.value(QStringLiteral("assunto")), a.opcoes.value(QStringLiteral("para")),
                        a.opcoes.value(QStringLiteral("anexo")), a.linhas, [&](const QString &, const QString &texto) { aviso = texto; });
        Resultado r = ComResposta(enviado);
        r.mensagem = aviso;
        return r;
    }
    throw ErroDeUso{QStringLiteral("comando desconhecido: ") + c};
}

} // namespace

// Only usage errors are caught; an exception of any other type leaves this function.
Resultado ExecutarComando(const Argumentos &a) {
    try {
        return Executar(a);
    } catch (const ErroDeUso &e) {
        Resultado r;
        // Exit 2 with the text in erro and an empty json; main then prints the usage and no JSON.
        r.saida = 2;
        r.erro = e.texto;
        return r;
    }
}
