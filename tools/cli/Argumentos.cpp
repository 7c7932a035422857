// The command line of corvalen-cli.
#include "Argumentos.h"

#include <QHash>
#include <QSet>

namespace {

struct Especificacao {
    QSet<QString> obrigatorias;
    QSet<QString> opcionais;
    QSet<QString> sinalizadores;
    int posicionais = 0;
};

QSet<QString> Conjunto(std::initializer_list<const char *> nomes) {
    QSet<QString> s;
    for (const char *n : nomes) s.insert(QString::fromLatin1(n));
    return s;
}

const QHash<QString, Especificacao> &Comandos() {
    static const QHash<QString, Especificacao> c{
        {QStringLiteral("login"), {Conjunto({"doc"}), Conjunto({"senha"}), Conjunto({"foto"})}},
        {QStringLiteral("gravar"),
         {Conjunto({"op", "doc"}),
          Conjunto({"tipo", "nome", "sexo", "email", "nascimento", "cep", "uf", "cidade", "ibge", "bairro", "pais", "ddd", "fone", "numero",
                    "senha", "captacao"}),
          {}}},
        {QStringLiteral("sms"), {Conjunto({"fone", "codigo"}), {}, {}}},
        {QStringLiteral("extrato"), {Conjunto({"doc", "inicio", "fim"}), Conjunto({"email", "ddd", "fone"}), {}}},
        {QStringLiteral("utilizacoes"), {Conjunto({"doc", "inicio", "fim"}), Conjunto({"email", "ddd", "fone"}), {}}},
        {QStringLiteral("nota"), {Conjunto({"doc", "chave", "emissao", "desconto", "valor"}), {}, {}}},
        {QStringLiteral("aovivo"), {Conjunto({"doc"}), Conjunto({"mac"}), {}}},
        {QStringLiteral("informacoes"), {}},
        {QStringLiteral("arquivo"), {{}, {}, {}, 1}},
        {QStringLiteral("versao"), {}},
        {QStringLiteral("cep"), {{}, {}, {}, 1}},
        {QStringLiteral("email"), {Conjunto({"assunto", "para"}), Conjunto({"anexo", "linha"}), {}}},
    };
    return c;
}

} // namespace

QString Uso() {
    return QStringLiteral("usage: corvalen-cli [--config FILE] [--workdir DIR] COMMAND [OPTIONS]\n"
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
                          "Passwords: \"--senha -\" reads the password from standard input; without --senha the\n"
                          "environment variable CORVALEN_SENHA is used. A password typed on the command line itself\n"
                          "is visible to every user of this machine.\n");
}

std::optional<Argumentos> LerArgumentos(const QStringList &args, QString &erro) {
    Argumentos a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--"))) {
            if (a.comando.isEmpty()) a.comando = arg;
            else a.posicionais << arg;
            continue;
        }
        const QString nome = arg.mid(2);
        const bool sinalizador = !a.comando.isEmpty() && Comandos().value(a.comando).sinalizadores.contains(nome);
        if (sinalizador) {
            a.opcoes.insert(nome, QString());
            continue;
        }
        if (i + 1 >= args.size()) {
            erro = QStringLiteral("option --") + nome + QStringLiteral(" needs a value");
            return std::nullopt;
        }
        const QString valor = args.at(++i);
        if (a.comando.isEmpty() && nome == QStringLiteral("config")) a.config = valor;
        else if (a.comando.isEmpty() && nome == QStringLiteral("workdir")) a.workdir = valor;
        else if (a.comando.isEmpty()) {
            erro = QStringLiteral("unknown option --") + nome;
            return std::nullopt;
        } else if (nome == QStringLiteral("linha")) a.linhas << valor;
        else a.opcoes.insert(nome, valor);
    }
    if (a.comando.isEmpty()) {
        erro = QStringLiteral("no command given");
        return std::nullopt;
    }
    return a;
}

bool ValidarArgumentos(const Argumentos &a, QString &erro) {
    const auto e = Comandos().constFind(a.comando);
    if (e == Comandos().constEnd()) {
        erro = QStringLiteral("unknown command ") + a.comando;
        return false;
    }
    for (const QString &o : e->obrigatorias)
        if (!a.opcoes.contains(o)) {
            erro = a.comando + QStringLiteral(": --") + o + QStringLiteral(" is required");
            return false;
        }
    for (auto it = a.opcoes.constBegin(); it != a.opcoes.constEnd(); ++it)
        if (!e->obrigatorias.contains(it.key()) && !e->opcionais.contains(it.key()) && !e->sinalizadores.contains(it.key())) {
            erro = a.comando + QStringLiteral(": unknown option --") + it.key();
            return false;
        }
    if (!a.linhas.isEmpty() && !e->opcionais.contains(QStringLiteral("linha"))) {
        erro = a.comando + QStringLiteral(": unknown option --linha");
        return false;
    }
    if (a.posicionais.size() != e->posicionais) {
        erro = a.comando + (e->posicionais ? QStringLiteral(": needs one argument") : QStringLiteral(": takes no argument"));
        return false;
    }
    return true;
}
