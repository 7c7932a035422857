// The command line of corvalen-cli.
#include "Argumentos.h"

#include <QCommandLineParser>
#include <QHash>

namespace {

struct Especificacao {
    QString descricao;
    QStringList obrigatorias;
    QStringList opcionais;
    QStringList sinalizadores;
    QString posicional; // the one argument's name, or none
};

QStringList Nomes(std::initializer_list<const char *> nomes) {
    QStringList s;
    for (const char *n : nomes) s << QString::fromLatin1(n);
    return s;
}

const QHash<QString, Especificacao> &Comandos() {
    static const QHash<QString, Especificacao> c{
        {QStringLiteral("login"),
         {QStringLiteral("ConsultarAmigo: the member's login."), Nomes({"doc"}), Nomes({"senha"}), Nomes({"foto"}), {}}},
        {QStringLiteral("gravar"),
         {QStringLiteral("GravarAmigo: writes the member's record."),
          Nomes({"op", "doc"}),
          Nomes({"tipo", "nome", "sexo", "email", "nascimento", "cep", "uf", "cidade", "ibge", "bairro", "pais", "ddd", "fone", "numero",
                 "senha", "captacao"}),
          {},
          {}}},
        {QStringLiteral("sms"), {QStringLiteral("EnviarCodigoSMS: sends the registration code."), Nomes({"fone", "codigo"}), {}, {}, {}}},
        {QStringLiteral("extrato"),
         {QStringLiteral("ConsultarExtrato: the statement."), Nomes({"doc", "inicio", "fim"}), Nomes({"email", "ddd", "fone"}), {}, {}}},
        {QStringLiteral("utilizacoes"),
         {QStringLiteral("ConsultarUtilizacoes: the uses."), Nomes({"doc", "inicio", "fim"}), Nomes({"email", "ddd", "fone"}), {}, {}}},
        {QStringLiteral("nota"),
         {QStringLiteral("EnviarNota: hands in a receipt."), Nomes({"doc", "chave", "emissao", "desconto", "valor"}), {}, {}, {}}},
        {QStringLiteral("aovivo"), {QStringLiteral("ConsultarAoVivo: the live broadcast."), Nomes({"doc"}), Nomes({"mac"}), {}, {}}},
        {QStringLiteral("informacoes"), {QStringLiteral("BaixarInformacoes: the programme's texts."), {}, {}, {}, {}}},
        {QStringLiteral("arquivo"), {QStringLiteral("BaixarArquivo: one file of the public folder."), {}, {}, {}, QStringLiteral("NAME")}},
        {QStringLiteral("versao"), {QStringLiteral("VerificarVersao: the newest version published."), {}, {}, {}, {}}},
        {QStringLiteral("cep"), {QStringLiteral("ConsultarCEP: a postal code or an address."), {}, {}, {}, QStringLiteral("TEXT")}},
        {QStringLiteral("email"),
         {QStringLiteral("EnviarEmail: a message to the agents (--linha once per line)."),
          Nomes({"assunto", "para"}),
          Nomes({"anexo", "linha"}),
          {},
          {}}},
    };
    return c;
}

} // namespace

QString Uso() {
    return QStringLiteral("usage: corvalen-cli [--config FILE] [--workdir DIR] COMMAND [OPTIONS]\n"
                          "       corvalen-cli COMMAND --help | --help | --version\n"
                          "  login       --doc D [--senha -] [--foto]\n"
                          "  gravar      --op I|A|S|s --doc D [--tipo --nome --sexo --email --nascimento --cep --uf\n"
                          "              --cidade --ibge --bairro --pais --ddd --fone --numero --senha --captacao]\n"
                          "  sms         --fone F --codigo C\n"
                          "  extrato     --doc D [--email --ddd --fone] --inicio yyyymmdd --fim yyyymmdd\n"
                          "  utilizacoes (as extrato)\n"
                          "  nota        --doc D --chave K --emissao yyyymmddhhmmss --desconto R --valor R\n"
                          "  aovivo      --doc D [--mac M]\n"
                          "  informacoes\n"
                          "  arquivo     NAME\n"
                          "  versao\n"
                          "  cep         TEXT\n"
                          "  email       --assunto S --para P [--anexo F] [--linha L]...\n"
                          "\n"
                          "Options take \"--name value\" or \"--name=value\"; \"--\" ends the options.\n"
                          "Passwords: \"--senha -\" reads the password from standard input (not echoed at a\n"
                          "terminal); without --senha the environment variable CORVALEN_SENHA is used. A password\n"
                          "typed on the command line itself is visible to every user of this machine.\n"
                          "Exit status: 0 accepted, 1 refused, 2 usage, settings or output error, 3 a server out of\n"
                          "reach or that did not answer in time. Standard output: one JSON object (see the README).\n");
}

std::optional<Argumentos> LerArgumentos(const QStringList &args, QString &erro) {
    Argumentos a;
    QCommandLineParser geral;
    geral.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("The settings file."), QStringLiteral("FILE"));
    const QCommandLineOption workdir(QStringLiteral("workdir"), QStringLiteral("The working folder."), QStringLiteral("DIR"));
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This help."));
    const QCommandLineOption versao({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("The version."));
    geral.addOptions({config, workdir, ajuda, versao});
    if (!geral.parse(QStringList{QStringLiteral("corvalen-cli")} + args)) {
        erro = geral.errorText();
        return std::nullopt;
    }
    a.config = geral.value(config);
    a.workdir = geral.value(workdir);
    a.versao = geral.isSet(versao);
    const QStringList resto = geral.positionalArguments();
    if (a.versao) return a;
    if (resto.isEmpty()) {
        if (geral.isSet(ajuda)) {
            a.ajuda = Uso();
            return a;
        }
        erro = QStringLiteral("no command given");
        return std::nullopt;
    }

    a.comando = resto.front();
    const auto e = Comandos().constFind(a.comando);
    if (e == Comandos().constEnd()) {
        erro = QStringLiteral("unknown command ") + a.comando;
        return std::nullopt;
    }
    QCommandLineParser proprio;
    proprio.setApplicationDescription(e->descricao);
    for (const QString &o : e->obrigatorias) proprio.addOption({o, QStringLiteral("(required)"), QStringLiteral("VALUE")});
    for (const QString &o : e->opcionais) proprio.addOption({o, QStringLiteral("(optional)"), QStringLiteral("VALUE")});
    for (const QString &o : e->sinalizadores) proprio.addOption({o, QStringLiteral("(flag)")});
    const QCommandLineOption ajudaDoComando({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This help."));
    proprio.addOption(ajudaDoComando);
    if (!e->posicional.isEmpty()) proprio.addPositionalArgument(e->posicional, QStringLiteral("(required)"));
    if (!proprio.parse(QStringList{QStringLiteral("corvalen-cli ") + a.comando} + resto.mid(1))) {
        erro = a.comando + QStringLiteral(": ") + proprio.errorText();
        return std::nullopt;
    }
    if (proprio.isSet(ajudaDoComando) || geral.isSet(ajuda)) {
        a.ajuda = proprio.helpText();
        return a;
    }
    for (const QString &o : e->obrigatorias) {
        if (!proprio.isSet(o)) {
            erro = a.comando + QStringLiteral(": --") + o + QStringLiteral(" is required");
            return std::nullopt;
        }
        a.opcoes.insert(o, proprio.value(o));
    }
    for (const QString &o : e->opcionais) {
        if (!proprio.isSet(o)) continue;
        if (o == QStringLiteral("linha")) a.linhas = proprio.values(o);
        else a.opcoes.insert(o, proprio.value(o));
    }
    for (const QString &o : e->sinalizadores)
        if (proprio.isSet(o)) a.opcoes.insert(o, QString());
    a.posicionais = proprio.positionalArguments();
    if (a.posicionais.size() != (e->posicional.isEmpty() ? 0 : 1)) {
        erro = a.comando + (e->posicional.isEmpty() ? QStringLiteral(": takes no argument") : QStringLiteral(": needs one argument"));
        return std::nullopt;
    }
    return a;
}
