// What the back office answers to each request.
#include "Processador.h"

#include <QLocale>

namespace {

// The first line is 01 followed by the document, and the second is the message; refusals never
// carry a photo.
RespostaBackOffice Recusa(const QString &documento, const QString &mensagem) {
    return {{QStringLiteral("01") + documento, mensagem}, std::nullopt};
}

// The first line is 00 followed by the document, then any extra lines.
RespostaBackOffice Aceite(const QString &documento, const QStringList &mais = {}) {
    return {QStringList{QStringLiteral("00") + documento} + mais, std::nullopt};
}

QString NumeroBrasileiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2).remove(u'.'); }

} // namespace

// Unlike NumeroBrasileiro, this keeps the thousands grouping. For -123456, a = 123456, 1234 is
// formatted as 1.234 and the remainder is 56, giving -1.234,56; 5 gives 0,05.
QString Centavos(qint64 centavos) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return (centavos < 0 ? QStringLiteral("-") : QString()) + br.toString(a / 100) + u',' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// What takes from the balance: a usage at a partner and the discount it gave.
bool Saida(TipoLancamento tipo) { return tipo == TipoLancamento::Utilizacao || tipo == TipoLancamento::Desconto; }

// A description in its 26 places, cut between words, never inside one.
QString NoCampo(const QString &descricao) {
    constexpr int largura = 26;
    if (descricao.size() <= largura) return descricao;
    // Searching the first 27 characters keeps a word that ends exactly at place 26. When there is
    // no space after index 0, the text is cut at 26.
    const qsizetype espaco = descricao.left(largura + 1).lastIndexOf(u' ');
    return espaco > 0 ? descricao.left(espaco) : descricao.left(largura);
}

QString LinhaDeExtrato(const Lancamento &l) {
    const QString valor = (Saida(l.tipo) ? QStringLiteral("-") : QStringLiteral("+")) + Centavos(l.centavos);
    // Each line is the date (10), two spaces, the description padded to 26 and the value
    // right-aligned in 12, which makes 50 characters.
    return l.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + NoCampo(l.descricao).leftJustified(26, u' ') +
           valor.rightJustified(12, u' ');
}

Processador::Processador(Banco &banco, std::function<void(const QString &, const QString &)> avisarSMS)
    : banco_(banco), avisarSMS_(std::move(avisarSMS)) {}

// A default Vinculo, as value returns for an absent key, has an invalid time and is never recent.
// A recorded one must also be less than segundos old and come from the same machine.
bool Processador::Recente(const Vinculo &v, const QString &maquina, qint64 segundos) {
    return v.quando.isValid() && v.maquina == maquina && v.quando.secsTo(QDateTime::currentDateTime()) < segundos;
}

RespostaBackOffice Processador::responder(const PedidoLido &p, const QString &maquina) {
    // A reading error is answered before the body is looked at; a monostate body falls through to
    // the last refusal.
    if (!p.erro.isEmpty()) return Recusa(p.documento, QStringLiteral("Requisição inválida: ") + p.erro);
    if (const auto *l = std::get_if<PedidoLogin>(&p.corpo)) return login(p, *l, maquina);
    if (const auto *a = std::get_if<PedidoAmigo>(&p.corpo)) return amigo(p, *a, maquina);
    if (const auto *s = std::get_if<PedidoSMS>(&p.corpo)) return sms(*s);
    if (const auto *e = std::get_if<PedidoExtrato>(&p.corpo)) return extrato(p, *e, maquina);
    if (const auto *n = std::get_if<PedidoNota>(&p.corpo)) return nota(p, *n);
    if (const auto *v = std::get_if<PedidoAoVivo>(&p.corpo)) return aoVivo(p, *v);
    return Recusa(p.documento, QStringLiteral("Requisição inválida."));
}

RespostaBackOffice Processador::login(const PedidoLido &p, const PedidoLogin &l, const QString &maquina) {
    // Both the failure and the success first lines carry the version.
    const QString primeiraLinha = QStringLiteral("01") + p.documento + QLatin1String(versao);
    const std::optional<Membro> m = banco_.membro(l.documento);
    // An unknown document and a wrong password get the same message.
    if (!m || !banco_.senhaConfere(l.documento, l.senha))
        return {{primeiraLinha, QStringLiteral("CPF/CNPJ ou senha inválidos.")}, std::nullopt};

    // The situation line reports the consultation before this one.
    const QDateTime anterior = m->ultimaConsulta.isValid() ? m->ultimaConsulta : QDateTime::currentDateTime();
    banco_.registrarLogin(l.documento, QDateTime::currentDateTime());
    // The machine and time recorded here open the windows that extrato and the S operation check.
    loginDe_.insert(l.documento, {maquina, QDateTime::currentDateTime()});

    RespostaBackOffice r;
    r.linhas << QStringLiteral("00") + p.documento + QLatin1String(versao);
    // The fields are joined by ';', which is why the request reader refuses records containing
    // one.
    r.linhas << QStringList{m->tipo,   m->documento, m->nome,   m->sexo, m->email, m->nascimento, m->cep,    m->uf,
                            m->cidade, m->ibge,      m->bairro, m->pais, m->ddd,   m->fone,       m->numero, m->ident}
                    .join(u';');
    r.linhas << m->situacao + u';' + anterior.toString(QStringLiteral("yyyyMMdd")) + u';' + anterior.toString(QStringLiteral("HHmm"));
    for (const Parceiro &pa : banco_.parceiros())
        r.linhas << QStringList{QStringLiteral("@"),
                                pa.cnpj,
                                pa.nome,
                                NumeroBrasileiro(pa.percentual),
                                NumeroBrasileiro(pa.valorMaximo),
                                pa.rua,
                                pa.bairro,
                                pa.cidade,
                                pa.uf}
                        .join(u';');
    // The photo is sent only when the login asked for it and a photo is stored.
    if (l.foto && !m->foto.isEmpty()) r.foto = m->foto;
    return r;
}

RespostaBackOffice Processador::amigo(const PedidoLido &p, const PedidoAmigo &a, const QString &maquina) {
    const std::optional<Membro> existente = banco_.membro(a.documento);
    // Starts from the stored member, or from defaults for a new one, and overwrites the contact
    // fields from the request.
    Membro m = existente.value_or(Membro{});
    m.documento = a.documento;
    m.tipo = a.tipo;
    m.nome = a.nome;
    m.sexo = a.sexo;
    m.email = a.email;
    m.nascimento = a.nascimento;
    m.cep = a.cep;
    m.uf = a.uf;
    m.cidade = a.cidade;
    m.ibge = a.ibge;
    m.bairro = a.bairro;
    m.pais = a.pais;
    m.ddd = a.ddd;
    m.fone = a.fone;
    m.numero = a.numero;

    const QDateTime agora = QDateTime::currentDateTime();
    switch (a.operacao.unicode()) {
    case 'I': {
        if (existente) return Recusa(p.documento, QStringLiteral("Documento já cadastrado."));
        if (a.nome.isEmpty() || a.senha.isEmpty()) return Recusa(p.documento, QStringLiteral("Cadastro incompleto."));
        m.captacao = a.captacao;
        // The ident is the document's last 9 digits, zero-padded to 11: a document ending
        // 123456789 gives 00123456789.
        m.ident = QStringLiteral("%1").arg(a.documento.right(9).toLongLong() % 100000000000LL, 11, 10, QLatin1Char('0'));
        m.situacao = QStringLiteral("0");
        if (!banco_.inserirMembro(m, a.senha)) return Recusa(p.documento, QStringLiteral("Não foi possível cadastrar."));
        return Aceite(p.documento);
    }
    case 'A':
        if (!existente) return Recusa(p.documento, QStringLiteral("Cadastro não encontrado."));
        // An update needs the current password in the record.
        if (!banco_.senhaConfere(a.documento, a.senha)) return Recusa(p.documento, QStringLiteral("Senha inválida."));
        banco_.atualizarMembro(m);
        return Aceite(p.documento);
    case 's':
        // A reset needs the e-mail (ignoring case), area code and phone to match the stored
        // member.
        if (!existente || existente->email.compare(a.email, Qt::CaseInsensitive) != 0 || existente->ddd != a.ddd ||
            existente->fone != a.fone)
            return Recusa(p.documento, QStringLiteral("Dados não conferem com o cadastro."));
        banco_.definirSenha(a.documento, a.senha);
        // This must follow definirSenha, which clears the reset mark; the mark is what lets S be
        // accepted within the next hour.
        banco_.registrarPedidoDeRedefinicao(a.documento, agora);
        redefinicaoDe_.insert(a.documento, {maquina, agora});
        return Aceite(p.documento);
    case 'S': {
        // The record carries only the new password: accept it right after a login or a reset.
        if (!existente) return Recusa(p.documento, QStringLiteral("Cadastro não encontrado."));
        // ... and only from the machine of that login or reset.
        const bool recente = Recente(loginDe_.value(a.documento), maquina, 12 * 3600) ||
                             (existente->redefinicaoPedida.isValid() && Recente(redefinicaoDe_.value(a.documento), maquina, 3600));
        if (!recente) return Recusa(p.documento, QStringLiteral("Entre novamente para trocar a senha."));
        if (a.senha.isEmpty()) return Recusa(p.documento, QStringLiteral("Senha vazia."));
        banco_.definirSenha(a.documento, a.senha);
        return Aceite(p.documento);
    }
    }
    return Recusa(p.documento, QStringLiteral("Operação desconhecida."));
}

RespostaBackOffice Processador::sms(const PedidoSMS &s) {
    banco_.registrarSMS(s.fone, s.codigo);
    // The notifier is optional; the code is stored either way.
    if (avisarSMS_) avisarSMS_(s.fone, QStringLiteral("Corvalen: seu código de confirmação é ") + s.codigo);
    // The SMS answer carries no document.
    return {{QStringLiteral("00")}, std::nullopt};
}

RespostaBackOffice Processador::extrato(const PedidoLido &p, const PedidoExtrato &e, const QString &maquina) {
    if (!banco_.membro(e.documento)) return Recusa(p.documento, QStringLiteral("Cadastro não encontrado."));
    if (!Recente(loginDe_.value(e.documento), maquina, 12 * 3600))
        return Recusa(p.documento, QStringLiteral("Entre novamente para ver o demonstrativo."));
    // The summary tells one story with the entries: what came in, what went out, and the balance
    // they add up to, each entry with its sign. The figures the statement page does not show
    // (bonus, purchases apart) go as zero.
    qint64 entrou = 0, saiu = 0;
    QStringList detalhes;
    // 0809 lists only usages, while 0805 lists every other entry.
    const bool utilizacoes = p.codigo == QStringLiteral("0809");
    detalhes << (utilizacoes ? QStringLiteral("* 1Data        Parceiro                          Valor")
                             : QStringLiteral("* 1Data        Descrição                         Valor"));
    for (const Lancamento &l : banco_.lancamentos(e.documento, e.inicio, e.fim)) {
        (Saida(l.tipo) ? saiu : entrou) += l.centavos;
        if (utilizacoes != (l.tipo == TipoLancamento::Utilizacao)) continue;
        // The marker after the asterisk is 1 for a bonus and 0 otherwise.
        detalhes << QStringLiteral("* ") + (l.tipo == TipoLancamento::Bonus ? u'1' : u'0') + LinhaDeExtrato(l);
    }
    const QString resumo = QStringLiteral("R;%1;0;0;%2;%3").arg(entrou).arg(entrou - saiu).arg(saiu);
    return Aceite(p.documento, QStringList{resumo} + detalhes);
}

RespostaBackOffice Processador::nota(const PedidoLido &p, const PedidoNota &n) {
    if (!banco_.membro(n.documento)) return Recusa(p.documento, QStringLiteral("Cadastro não encontrado."));
    if (n.valorCentavos <= 0) return Recusa(p.documento, QStringLiteral("Valor da nota inválido."));
    // Issuer, series and number, 26 places in all, identify the receipt, and the store refuses a
    // key it has seen before.
    const QString chave = n.emitente + n.serie + n.numero;
    if (!banco_.registrarNota(chave, n.documento, n.emissao, n.descontoCentavos, n.valorCentavos))
        return Recusa(p.documento, QStringLiteral("Esta nota já foi informada."));
    // The programme credits 2 % of the purchase and records the discount the partner gave.
    const QDate dia = n.emissao.date();
    banco_.inserirLancamento(n.documento,
                             {dia, TipoLancamento::Bonus, QStringLiteral("Nota ") + n.numero.right(6), (n.valorCentavos * 2 + 50) / 100});
    if (n.descontoCentavos > 0)
        banco_.inserirLancamento(n.documento,
                                 {dia, TipoLancamento::Desconto, QStringLiteral("Desconto nota ") + n.numero.right(6), n.descontoCentavos});
    return Aceite(p.documento);
}

RespostaBackOffice Processador::aoVivo(const PedidoLido &p, const PedidoAoVivo &a) {
    const std::optional<Membro> m = banco_.membro(a.documento);
    // Only situation 0 grants access.
    const bool permitido = m && m->situacao == QStringLiteral("0");
    // Recorded before the checks, so unknown documents and refused members are logged too, as not
    // allowed.
    banco_.registrarAcesso(a.documento, a.mac, permitido);
    if (!m) return Recusa(p.documento, QStringLiteral("Cadastro não encontrado."));
    if (!permitido) return Recusa(p.documento, QStringLiteral("Acesso disponível apenas para amigos em dia com a mensalidade."));
    return Aceite(p.documento);
}
