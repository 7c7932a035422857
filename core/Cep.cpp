// The postal-code lookup in the public address service.
#include "Cep.h"

#include "core/Configuracao.h"
#include "platform/HttpClient.h"
#include "util/Documentos.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Turns the transport error into the name shown after "Erro: "; Reset and ClosedByServer share one
// name, every other kind gives ErroRede.
QString NomeDoErro(NetErrorKind kind) {
    switch (kind) {
    case NetErrorKind::Certificate: return QStringLiteral("ErroCertificado");
    case NetErrorKind::Timeout: return QStringLiteral("ErroTempoEsgotado");
    case NetErrorKind::TooLarge: return QStringLiteral("ErroTamanho");
    case NetErrorKind::Reset:
    case NetErrorKind::ClosedByServer: return QStringLiteral("ErroConexao");
    default: return QStringLiteral("ErroRede");
    }
}

// Members copied by name into the record's fields; others are ignored.
TCEP DeJson(const QJsonObject &o) {
    TCEP c;
    // Pointers to members let one loop fill all ten fields; a member that is missing or of another
    // JSON type leaves its field empty.
    const std::pair<const char *, QString TCEP::*> campos[] = {
        {"cep", &TCEP::Cep},
        {"logradouro", &TCEP::Logradouro},
        {"complemento", &TCEP::Complemento},
        {"bairro", &TCEP::Bairro},
        {"localidade", &TCEP::Localidade},
        {"uf", &TCEP::Uf},
        {"ibge", &TCEP::Ibge},
        {"gia", &TCEP::Gia},
        {"ddd", &TCEP::Ddd},
        {"siafi", &TCEP::Siafi},
    };
    for (const auto &[nome, campo] : campos) {
        const QJsonValue v = o.value(QLatin1String(nome));
        // A number is written without decimals, so 1234 becomes "1234", not "1234.0".
        if (v.isString()) c.*campo = v.toString();
        else if (v.isDouble()) c.*campo = QString::number(v.toDouble(), 'f', 0);
    }
    return c;
}

const QString naoEncontrado = QStringLiteral("CEP não encontrado.");

} // namespace

std::optional<TCEP> ConsultarCEP(const QString &texto, QString &erro, const std::atomic<bool> *cancelar) {
    // Cleared first so a success leaves no earlier message in the caller's string.
    erro.clear();
    const Settings &s = Configuracao();
    HttpOptions opcoes = OpcoesHttp(s.cepTimeoutMs);
    opcoes.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"}, {"Accept-Charset", "utf-8, *;q=0.8"}};
    opcoes.maxTls = TlsVersion::V1_2;
    opcoes.cancel = cancelar;

    const HttpResponse r = HttpGet(s.cepBaseUrl + QStringLiteral("/ws/") + SoNumeros(texto) + QStringLiteral("/json"), opcoes);
    if (!r.result.ok) {
        erro = QStringLiteral("Erro: ") + NomeDoErro(r.result.kind) + QStringLiteral(" - ") + r.result.text;
        return std::nullopt;
    }
    // The service says 400 for a code of the wrong shape and {"erro": true} for one it does not
    // know; neither is an address, and an empty record must never stand for one.
    if (r.status == 400 || r.status == 404) {
        erro = naoEncontrado;
        return std::nullopt;
    }
    if (r.status != 200) {
        erro = QStringLiteral("Erro: ErroServidor - o serviço de CEP respondeu %1").arg(r.status);
        return std::nullopt;
    }

    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &falha);
    if (!doc.isObject()) {
        erro = QStringLiteral("Erro: ErroJSON - ") +
               (falha.error != QJsonParseError::NoError ? falha.errorString() : QStringLiteral("a resposta não é um objeto JSON"));
        return std::nullopt;
    }
    const QJsonObject objeto = doc.object();
    const QJsonValue recusa = objeto.value(QLatin1String("erro"));
    // The refusal is accepted as a JSON true or as the string "true".
    if (recusa.toBool() || recusa.toString() == QLatin1String("true")) {
        erro = naoEncontrado;
        return std::nullopt;
    }
    TCEP endereco = DeJson(objeto);
    // A reply whose cep does not give eight digits is treated as not found, so an object lacking
    // the field never passes as an address.
    if (SoNumeros(endereco.Cep).size() != 8) {
        erro = naoEncontrado;
        return std::nullopt;
    }
    return endereco;
}

ResultadoCEP ConsultarEndereco(const QString &texto, const std::atomic<bool> *cancelar) {
    ResultadoCEP r;
    // Packs ConsultarCEP's two outputs into one value: endereco is empty whenever erro holds the
    // reason.
    r.endereco = ConsultarCEP(texto, r.erro, cancelar);
    return r;
}
