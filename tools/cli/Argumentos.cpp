// The command line of corvalen-cli.
#include "Argumentos.h"

#include <QCommandLineParser>
#include <QHash>

namespace {

// Especificacao describes one command. Each required option takes a value and must be given, each
// optional option takes a value, and each flag takes none. posicional, when not empty, names the
// single positional argument the command requires.
struct Especificacao {
    QString descricao;
    QStringList obrigatorias;
    QStringList opcionais;
    QStringList sinalizadores;
    QString posicional; // the one argument's name, or none
};

// Nomes turns a list of Latin-1 literals into a QStringList, in the same order.
QStringList Nomes(std::initializer_list<const char *> nomes) {
    QStringList s;
    for (const char *n : nomes) s << QString::fromLatin1(n);
    return s;
}

// Comandos returns a function-local static table, built on first use and keyed by the exact
// command name. LerArgumentos builds each command's parser from it and AjudaDoComando prints its
// help from it. Order inside each list sets the order in which options appear in help and are
// checked.
const QHash<QString, Especificacao> &Comandos() {
    static const QHash<QString, Especificacao> c{
        {QStringLiteral("login"),
         {QStringLiteral("ConsultarAmigo: o login do amigo."), Nomes({"doc"}), Nomes({"senha"}), Nomes({"foto"}), {}}},
        {QStringLiteral("gravar"),
         {QStringLiteral("GravarAmigo: grava o cadastro do amigo."),
          Nomes({"op", "doc"}),
          Nomes({"tipo", "nome", "sexo", "email", "nascimento", "cep", "uf", "cidade", "ibge", "bairro", "pais", "ddd", "fone", "numero",
                 "senha", "captacao"}),
          {},
          {}}},
        {QStringLiteral("sms"), {QStringLiteral("EnviarCodigoSMS: envia o código do cadastro."), Nomes({"fone", "codigo"}), {}, {}, {}}},
        {QStringLiteral("extrato"),
         {QStringLiteral("ConsultarExtrato: o extrato."), Nomes({"doc", "inicio", "fim"}), Nomes({"email", "ddd", "fone"}), {}, {}}},
        {QStringLiteral("utilizacoes"),
         {QStringLiteral("ConsultarUtilizacoes: as utilizações."),
          Nomes({"doc", "inicio", "fim"}),
          Nomes({"email", "ddd", "fone"}),
          {},
          {}}},
        {QStringLiteral("nota"),
         {QStringLiteral("EnviarNota: entrega uma nota fiscal."), Nomes({"doc", "chave", "emissao", "desconto", "valor"}), {}, {}, {}}},
        {QStringLiteral("aovivo"), {QStringLiteral("ConsultarAoVivo: a transmissão ao vivo."), Nomes({"doc"}), Nomes({"mac"}), {}, {}}},
        {QStringLiteral("informacoes"), {QStringLiteral("BaixarInformacoes: os textos do programa."), {}, {}, {}, {}}},
        {QStringLiteral("arquivo"), {QStringLiteral("BaixarArquivo: um arquivo da pasta pública."), {}, {}, {}, QStringLiteral("NOME")}},
        {QStringLiteral("versao"), {QStringLiteral("VerificarVersao: a versão mais nova publicada."), {}, {}, {}, {}}},
        {QStringLiteral("cep"), {QStringLiteral("ConsultarCEP: um CEP ou um endereço."), {}, {}, {}, QStringLiteral("TEXTO")}},
        {QStringLiteral("email"),
         {QStringLiteral("EnviarEmail: uma mensagem aos atendentes (--linha uma vez por linha)."),
          Nomes({"assunto", "para"}),
          Nomes({"anexo", "linha"}),
          {},
          {}}},
    };
    return c;
}

} // namespace

// Uso is a fixed text, not generated from Comandos, so a change to the table needs the matching
// line changed here by hand. LerArgumentos returns it when --help comes without a command.
QString Uso() {
    return QStringLiteral("uso: corvalen-cli [--config ARQUIVO] [--workdir PASTA] COMANDO [OPÇÕES]\n"
                          "     corvalen-cli COMANDO --help | --help | --version\n"
                          "  login       --doc D [--senha -] [--foto]\n"
                          "  gravar      --op I|A|S|s --doc D [--tipo --nome --sexo --email --nascimento --cep --uf\n"
                          "              --cidade --ibge --bairro --pais --ddd --fone --numero --senha --captacao]\n"
                          "  sms         --fone F --codigo C\n"
                          "  extrato     --doc D [--email --ddd --fone] --inicio aaaammdd --fim aaaammdd\n"
                          "  utilizacoes (como extrato)\n"
                          "  nota        --doc D --chave K --emissao aaaammddhhmmss --desconto R --valor R\n"
                          "  aovivo      --doc D [--mac M]\n"
                          "  informacoes\n"
                          "  arquivo     NOME\n"
                          "  versao\n"
                          "  cep         TEXTO\n"
                          "  email       --assunto S --para P [--anexo A] [--linha L]...\n"
                          "\n"
                          "As opções aceitam \"--nome valor\" ou \"--nome=valor\"; \"--\" encerra as opções.\n"
                          "D é um CPF ou CNPJ válido, com ou sem pontuação.\n"
                          "Senhas: \"--senha -\" lê a senha da entrada padrão (sem mostrá-la num terminal); sem\n"
                          "--senha, vale a variável de ambiente CORVALEN_SENHA. Uma senha escrita na própria linha\n"
                          "de comando fica visível a todos os usuários desta máquina.\n"
                          "Saída: 0 aceito, 1 recusado, 2 erro de uso, de configuração ou de saída, 3 servidor fora\n"
                          "de alcance ou sem resposta a tempo. Na saída padrão, um objeto JSON (veja o manual).\n");
}

namespace {

// A command's own help: its line of use, what it does and each option's part.
QString AjudaDoComando(const QString &nome, const Especificacao &e) {
    // The usage line lists required options, then optional ones, then flags, then the positional
    // name, following the table order in each group.
    QString linha = QStringLiteral("uso: corvalen-cli ") + nome;
    for (const QString &o : e.obrigatorias) linha += QStringLiteral(" --%1 VALOR").arg(o);
    for (const QString &o : e.opcionais) linha += QStringLiteral(" [--%1 VALOR]").arg(o);
    for (const QString &o : e.sinalizadores) linha += QStringLiteral(" [--%1]").arg(o);
    if (!e.posicional.isEmpty()) linha += u' ' + e.posicional;
    QString texto = linha + QStringLiteral("\n") + e.descricao + QStringLiteral("\n\n");
    for (const QString &o : e.obrigatorias) texto += QStringLiteral("  --%1 VALOR   (obrigatória)\n").arg(o);
    for (const QString &o : e.opcionais) texto += QStringLiteral("  --%1 VALOR   (opcional)\n").arg(o);
    for (const QString &o : e.sinalizadores) texto += QStringLiteral("  --%1   (sinalizador)\n").arg(o);
    if (!e.posicional.isEmpty()) texto += QStringLiteral("  %1   (obrigatório)\n").arg(e.posicional);
    // The -h/--help line is always appended, because the command parser built in LerArgumentos
    // always accepts that option.
    return texto + QStringLiteral("  -h, --help   esta ajuda\n");
}

} // namespace

// Parsing runs in two passes. The first parser reads only --config, --workdir, --help and
// --version before the command word. The second parser is built from that command's entry in
// Comandos and reads the rest. Failure returns nullopt with erro set. An early exit returns an
// Argumentos with versao or ajuda set. Otherwise it fills comando, opcoes, linhas and posicionais.
std::optional<Argumentos> LerArgumentos(const QStringList &args, QString &erro) {
    Argumentos a;
    QCommandLineParser geral;
    // After the first positional argument, everything else is treated as positional. So "--doc"
    // after the command word reaches resto instead of being rejected as an unknown global option.
    geral.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("O arquivo de configuração."), QStringLiteral("ARQUIVO"));
    const QCommandLineOption workdir(QStringLiteral("workdir"), QStringLiteral("A pasta de trabalho."), QStringLiteral("PASTA"));
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Esta ajuda."));
    const QCommandLineOption versao({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("A versão."));
    geral.addOptions({config, workdir, ajuda, versao});
    // QCommandLineParser::parse treats the first element as the program name, so a name is put in
    // front of the real arguments.
    if (!geral.parse(QStringList{QStringLiteral("corvalen-cli")} + args)) {
        erro = geral.errorText();
        return std::nullopt;
    }
    a.config = geral.value(config);
    a.workdir = geral.value(workdir);
    a.versao = geral.isSet(versao);
    const QStringList resto = geral.positionalArguments();
    // --version wins over everything else: it returns before the command word is looked at, even
    // when that word is unknown.
    if (a.versao) return a;
    if (resto.isEmpty()) {
        // --help alone gives the general usage. With no command and no --help, the call fails.
        if (geral.isSet(ajuda)) {
            a.ajuda = Uso();
            return a;
        }
        erro = QStringLiteral("nenhum comando dado");
        return std::nullopt;
    }

    a.comando = resto.front();
    const auto e = Comandos().constFind(a.comando);
    if (e == Comandos().constEnd()) {
        erro = QStringLiteral("comando desconhecido: ") + a.comando;
        return std::nullopt;
    }
    QCommandLineParser proprio;
    // Required and optional options are registered with a value name, so each expects a value.
    // Flags are registered without one.
    for (const QString &o : e->obrigatorias) proprio.addOption({o, QStringLiteral("(obrigatória)"), QStringLiteral("VALOR")});
    for (const QString &o : e->opcionais) proprio.addOption({o, QStringLiteral("(opcional)"), QStringLiteral("VALOR")});
    for (const QString &o : e->sinalizadores) proprio.addOption({o, QStringLiteral("(sinalizador)")});
    // Each command gets its own -h/--help, so "login --help" parses instead of failing on an
    // unknown option.
    const QCommandLineOption ajudaDoComando({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Esta ajuda."));
    proprio.addOption(ajudaDoComando);
    if (!e->posicional.isEmpty()) proprio.addPositionalArgument(e->posicional, QStringLiteral("(obrigatório)"));
    // The command's parser gets a program name followed by everything after the command word.
    if (!proprio.parse(QStringList{QStringLiteral("corvalen-cli ") + a.comando} + resto.mid(1))) {
        erro = a.comando + QStringLiteral(": ") + proprio.errorText();
        return std::nullopt;
    }
    // A --help before the command word also gives that command's help, so "--help login" and
    // "login --help" both show it. The check runs before required options are enforced, so help
    // works without them.
    if (proprio.isSet(ajudaDoComando) || geral.isSet(ajuda)) {
        a.ajuda = AjudaDoComando(a.comando, *e);
        return a;
    }
    // Required options are checked in table order, and only the first missing one is reported.
    for (const QString &o : e->obrigatorias) {
        if (!proprio.isSet(o)) {
            erro = a.comando + QStringLiteral(": --") + o + QStringLiteral(" é obrigatória");
            return std::nullopt;
        }
        a.opcoes.insert(o, proprio.value(o));
    }
    for (const QString &o : e->opcionais) {
        if (!proprio.isSet(o)) continue;
        // --linha may repeat, and values() keeps every occurrence in order. For any other option,
        // value() returns the last occurrence.
        if (o == QStringLiteral("linha")) a.linhas = proprio.values(o);
        else a.opcoes.insert(o, proprio.value(o));
    }
    for (const QString &o : e->sinalizadores)
        if (proprio.isSet(o)) a.opcoes.insert(o, QString());
    a.posicionais = proprio.positionalArguments();
    // A command whose table entry names a positional argument must get exactly one. Any other
    // command must get none, so "arquivo a b" and "versao x" both fail.
    if (a.posicionais.size() != (e->posicional.isEmpty() ? 0 : 1)) {
        erro =
            a.comando + (e->posicional.isEmpty() ? QStringLiteral(": não aceita argumentos") : QStringLiteral(": precisa de um argumento"));
        return std::nullopt;
    }
    return a;
}
