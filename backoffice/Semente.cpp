// The demo's data, made on the back office's first start.
#include "Semente.h"

#include "Fotos.h"
#include "util/Documentos.h"

#include <QColor>

namespace {

// Each check digit is computed over all the characters before it; the algorithm is
// DigitoModulo11's.
int DigitoVerificador(const QString &d) { return DigitoModulo11(d); }

// Fields that hold only ASCII are read with fromLatin1 and those that may carry accents with
// fromUtf8; the three colours feed DesenharRetrato, and a situacao other than "0" marks a member
// behind on the monthly fee.
struct MembroSemente {
    const char *documento, *senha, *nome, *sexo, *email, *nascimento, *cep, *uf, *cidade, *ibge, *bairro, *ddd, *fone, *numero, *situacao;
    QColor fundo, roupa, pele;
};

// A document longer than 11 characters is stored with tipo "2", and any other document with tipo
// "1"; the third entry is the one with situacao "1".
const MembroSemente membros[] = {
    {"52998224725", "1234", "Ana Maria Souza", "Feminino", "ana.souza@example.org", "19850412", "66010020", "PA", "Belém", "1501402",
     "Cidade Velha", "91", "987654321", "120", "0", QColor(173, 216, 230), QColor(0, 0, 128), QColor(224, 172, 105)},
    {"39053344705", "amigo10", "João Pedro Lima", "Masculino", "joao.lima@example.org", "19780923", "01001000", "SP", "São Paulo",
     "3550308", "Sé", "11", "912345678", "45", "0", QColor(240, 230, 140), QColor(0, 128, 128), QColor(141, 85, 36)},
    {"16899535009", "senha", "Conceição Ribeiro", "Feminino", "conceicao@example.org", "19620105", "40020000", "BA", "Salvador", "2927408",
     "Comércio", "71", "998877665", "7", "1", QColor(255, 228, 196), QColor(128, 0, 0), QColor(90, 56, 37)},
    {"11222333000181", "empresa", "Padaria Pão Quente Ltda", "Não declarado", "contato@paoquente.example.org", "20050301", "30130000", "MG",
     "Belo Horizonte", "3106200", "Centro", "31", "933334444", "1500", "0", QColor(245, 245, 220), QColor(139, 69, 19),
     QColor(255, 219, 172)},
    // A company with the alphanumeric CNPJ issued since July 2026 (12.ABC.345/01DE-35).
    {"12ABC34501DE35", "novo2026", "Oficina Nova Era Ltda", "Não declarado", "contato@novaera.example.org", "20260715", "69005070", "AM",
     "Manaus", "1302603", "Centro", "92", "934567890", "210", "0", QColor(230, 240, 250), QColor(0, 0, 128), QColor(255, 219, 172)},
};

// base is the 8-character CNPJ root, percentual the discount percent, maximo the cap per purchase
// in reais, and ramo the line of business put into the description.
struct ParceiroSemente {
    const char *base, *nome, *rua, *bairro, *cidade, *uf;
    double percentual, maximo;
    const char *ramo;
};

// Semear picks a partner for each generated usage by its index in this array, so adding, removing
// or reordering entries changes which partner every usage and discount line names.
const ParceiroSemente parceiros[] = {
    {"10452371", "Farmácia Boa Saúde", "Av. Presidente Vargas, 640", "Campina", "Belém", "PA", 10, 150, "medicamentos e perfumaria"},
    {"20981634", "Supermercado Ver-o-Peso", "Rua Boulevard Castilhos França, 27", "Campina", "Belém", "PA", 5, 300, "supermercado"},
    {"31870422", "Açaí da Praça", "Praça Batista Campos, 12", "Batista Campos", "Belém", "PA", 12, 60, "lanchonete"},
    {"42765193", "Livraria Pena Verde", "Rua Augusta, 1508", "Consolação", "São Paulo", "SP", 15, 200, "livros e papelaria"},
    {"53614288", "Ótica Bom Olhar", "Rua 25 de Março, 880", "Centro", "São Paulo", "SP", 20, 500, "ótica"},
    {"64529017", "Academia Corpo em Forma", "Av. Paulista, 2100", "Bela Vista", "São Paulo", "SP", 25, 120, "academia"},
    {"75438560", "Pizzaria Forno de Lenha", "Rua Teodoro Sampaio, 310", "Pinheiros", "São Paulo", "SP", 10, 80, "restaurante"},
    {"86327194", "Restaurante Sabor Baiano", "Largo do Pelourinho, 5", "Pelourinho", "Salvador", "BA", 10, 100, "restaurante"},
    {"97216835", "Farmácia do Povo", "Av. Sete de Setembro, 1200", "Vitória", "Salvador", "BA", 8, 150, "medicamentos"},
    {"18105426", "Loja Tecido Fino", "Rua Chile, 21", "Centro", "Salvador", "BA", 12, 250, "tecidos"},
    {"29094671", "Café Mineiro", "Rua da Bahia, 1148", "Centro", "Belo Horizonte", "MG", 10, 50, "cafeteria"},
    {"30983218", "Pet Shop Amigo Bicho", "Av. Afonso Pena, 3000", "Funcionários", "Belo Horizonte", "MG", 15, 150, "pet shop"},
    {"41872593", "Auto Peças Estrada Real", "Av. Amazonas, 5800", "Gameleira", "Belo Horizonte", "MG", 7, 400, "auto peças"},
    {"52761049", "Sorveteria Polo Norte", "Av. Beira Mar, 3120", "Meireles", "Fortaleza", "CE", 10, 40, "sorveteria"},
    {"63650187", "Mercadinho Jangada", "Rua Dragão do Mar, 81", "Praia de Iracema", "Fortaleza", "CE", 5, 200, "mercado"},
    {"74549628", "Clínica Sorriso", "Av. Santos Dumont, 2626", "Aldeota", "Fortaleza", "CE", 20, 600, "odontologia"},
    {"85438276", "Padaria Rio Antigo", "Rua do Ouvidor, 50", "Centro", "Rio de Janeiro", "RJ", 10, 60, "padaria"},
    {"96327813", "Bicicletaria Pedal Carioca", "Rua Visconde de Pirajá, 444", "Ipanema", "Rio de Janeiro", "RJ", 12, 350, "bicicletas"},
    {"17216354", "Farmácia Guanabara", "Rua Voluntários da Pátria, 190", "Botafogo", "Rio de Janeiro", "RJ", 10, 150, "medicamentos"},
    {"28105973", "Churrascaria Pampa", "Av. Ipiranga, 6681", "Partenon", "Porto Alegre", "RS", 10, 120, "churrascaria"},
    {"39094512", "Livraria do Guaíba", "Rua dos Andradas, 1444", "Centro Histórico", "Porto Alegre", "RS", 15, 200, "livros"},
    {"40983167", "Erva-Mate Querência", "Av. Borges de Medeiros, 700", "Centro Histórico", "Porto Alegre", "RS", 8, 70, "empório"},
    {"51872704", "Moda Curitibana", "Rua XV de Novembro, 300", "Centro", "Curitiba", "PR", 15, 300, "vestuário"},
    {"62761345", "Ervanário Araucária", "Rua Marechal Deodoro, 630", "Centro", "Curitiba", "PR", 10, 90, "produtos naturais"},
    {"73650881", "Tapiocaria Recife Antigo", "Rua do Bom Jesus, 183", "Recife", "Recife", "PE", 10, 40, "lanchonete"},
    {"84549426", "Ótica Boa Vista", "Rua da Imperatriz, 227", "Boa Vista", "Recife", "PE", 18, 450, "ótica"},
    {"95438062", "Supermercado Planalto", "SCS Quadra 2, Bloco C", "Asa Sul", "Brasília", "DF", 5, 300, "supermercado"},
    {"16327608", "Papelaria Esplanada", "SCLN 302, Bloco B", "Asa Norte", "Brasília", "DF", 12, 150, "papelaria"},
    {"27216247", "Peixaria Rio Negro", "Rua dos Barés, 46", "Centro", "Manaus", "AM", 8, 200, "peixaria"},
    {"38105886", "Artesanato Floripa", "Rua Felipe Schmidt, 515", "Centro", "Florianópolis", "SC", 15, 180, "artesanato"},
    {"49094420", "Farmácia Goiana", "Av. Goiás, 1001", "Setor Central", "Goiânia", "GO", 10, 150, "medicamentos"},
    // A partner with an alphanumeric CNPJ.
    {"A1B2C3D4", "Mercearia Alfa Numérica", "Rua Ferreira Pena, 92", "Centro", "Manaus", "AM", 7, 120, "mercearia"},
};

} // namespace

// The branch "0001" is appended, then the first check digit is computed over those 12 characters
// and appended, then the second is computed over all 13, giving 14 characters.
QString CnpjValido(const QString &raiz) {
    QString d = raiz + QStringLiteral("0001");
    d += QString::number(DigitoVerificador(d));
    d += QString::number(DigitoVerificador(d));
    return d;
}

// The list follows the seed order. The document stays as written, without the zero padding Semear
// applies. Each description gets the overdue suffix whenever situacao is not "0".
QList<MembroDeDemonstracao> MembrosDeDemonstracao() {
    QList<MembroDeDemonstracao> r;
    for (const MembroSemente &m : membros)
        r << MembroDeDemonstracao{QString::fromLatin1(m.documento), QString::fromUtf8(m.senha),
                                  QString::fromUtf8(m.nome) + (QString::fromLatin1(m.situacao) == QStringLiteral("0")
                                                                   ? QString()
                                                                   : QStringLiteral(" (mensalidade em atraso)"))};
    return r;
}

// Partners are inserted before members, so the partner names used by the generated lines already
// exist in the store.
void Semear(Banco &banco, const QDate &hoje) {
    for (const ParceiroSemente &p : parceiros)
        banco.inserirParceiro({CnpjValido(QString::fromLatin1(p.base)), QString::fromUtf8(p.nome), p.percentual, p.maximo,
                               QString::fromUtf8(p.rua), QString::fromUtf8(p.bairro), QString::fromUtf8(p.cidade), QString::fromUtf8(p.uf),
                               QStringLiteral("Parceiro do programa Amigo Velmora no ramo de %1. Desconto de %2% para amigos, "
                                              "limitado a R$ %3 por compra. Apresente a carteirinha no caixa.")
                                   .arg(QString::fromUtf8(p.ramo))
                                   .arg(p.percentual, 0, 'f', 0)
                                   .arg(p.maximo, 0, 'f', 2)
                                   .replace(u'.', u',')});

    // n is the member's position in the seed. It gives the ident and shifts the days and the
    // partner chosen for each month.
    int n = 0;
    for (const MembroSemente &s : membros) {
        Membro m;
        // Documents are padded to 14 characters, so an 11-character CPF gets three leading zeros.
        // tipo is decided from the length before padding.
        m.documento = QString::fromLatin1(s.documento).rightJustified(14, u'0');
        m.tipo = QString::fromLatin1(s.documento).size() > 11 ? QStringLiteral("2") : QStringLiteral("1");
        m.nome = QString::fromUtf8(s.nome);
        m.sexo = QString::fromUtf8(s.sexo);
        m.email = QString::fromUtf8(s.email);
        m.nascimento = QString::fromLatin1(s.nascimento);
        m.cep = QString::fromLatin1(s.cep);
        m.uf = QString::fromLatin1(s.uf);
        m.cidade = QString::fromUtf8(s.cidade);
        m.ibge = QString::fromLatin1(s.ibge);
        m.bairro = QString::fromUtf8(s.bairro);
        m.pais = QStringLiteral("55");
        m.ddd = QString::fromLatin1(s.ddd);
        m.fone = QString::fromLatin1(s.fone);
        m.numero = QString::fromLatin1(s.numero);
        // ident is 1001 + n as 11 zero-padded digits, so the first member gets "00000001001".
        m.ident = QStringLiteral("%1").arg(1001 + n, 11, 10, QLatin1Char('0'));
        m.situacao = QString::fromLatin1(s.situacao);
        m.foto = DesenharRetrato(s.fundo, s.roupa, s.pele);
        banco.inserirMembro(m, QString::fromUtf8(s.senha));

        // A year of monthly credits, usages at partners and a bonus now and then.
        for (int mes = 12; mes >= 0; --mes) {
            // Each month's day moves back by (n*3 + mes) % 20 days. For n = 1 and mes = 12 that is
            // 15 days before the same day a year ago; for n = 0 and mes = 0 it is today.
            const QDate dia = hoje.addMonths(-mes).addDays(-(n * 3 + mes) % 20);
            if (dia > hoje) continue;
            // The monthly credit is always 4990, in the same cent units the other amounts use.
            banco.inserirLancamento(m.documento, {dia, TipoLancamento::Credito,
                                                  QStringLiteral("Mensalidade ") + dia.toString(QStringLiteral("MM/yyyy")), 4990});
            // For n = 1 and mes = 12 the index is (84 + 5) % 32 = 25, the 26th partner, whose
            // percentual is 18.
            const ParceiroSemente &p = parceiros[(mes * 7 + n * 5) % std::size(parceiros)];
            // gasto runs from 1500 to 7400 in steps of 100. For n = 1 and mes = 12, (444 + 11) %
            // 60 = 35, so gasto = 5000.
            const qint64 gasto = 1500 + ((mes * 37 + n * 11) % 60) * 100;
            // The usage falls five days after the credit but is clamped to today, so no line lands
            // in the future.
            banco.inserirLancamento(
                m.documento, {dia.addDays(5) > hoje ? hoje : dia.addDays(5), TipoLancamento::Utilizacao, QString::fromUtf8(p.nome), gasto});
            banco.inserirLancamento(m.documento,
                                    {dia.addDays(5) > hoje ? hoje : dia.addDays(5), TipoLancamento::Desconto,
                                     QStringLiteral("Desconto ") + QString::fromUtf8(p.nome), qint64(gasto * p.percentual / 100)});
            // A bonus comes at mes 12, 9, 6, 3 and 0, so five per member, ten days after the
            // credit and clamped to today.
            if (mes % 3 == 0)
                banco.inserirLancamento(m.documento, {dia.addDays(10) > hoje ? hoje : dia.addDays(10), TipoLancamento::Bonus,
                                                      QStringLiteral("Bônus fidelidade"), 1000});
        }
        ++n;
    }
}
