// The login transaction: the member's data, the summary file, the partner list, the photo.
#include "Transacoes.h"

#include "core/Transacao.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/QtPrinters.h"
#include "util/TextoWire.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The member's 14-character document. Every answer below echoes it at positions 2 to 15 of its
// first line, right after the two-character result code, so a version starts at position 16.
const QString documento = QStringLiteral("00052998224725");

// A full accepted answer, in order: the header with code "00", the echo and the version; the "1;"
// record, split on ";" in the order the first test checks, whose name has a trailing space that
// the record drops; a summary line; one "@" partner line; and a last line that is no partner but
// is still kept in parceiros.txt.
QStringList RespostaCompleta() {
    return {QStringLiteral("00") + documento + QStringLiteral("v1.3.0"),
            QStringLiteral("1;") + documento +
                QStringLiteral(
                    ";Ana Maria Souza ;Feminino;ana@example.org;19850412;66010020;PA;Belém;1501402;Campina;55;91;987654321;123;4711"),
            QStringLiteral("0;20240105;1355"), QStringLiteral("@;11222333000181;Farmácia Boa Saúde;10,00;150,00;Rua A;Centro;Belém;PA"),
            QStringLiteral("linha que não é de parceiro")};
}

// Answers every request with the same lines, with no delay, plus the photo bytes when given. The
// lambda captures by value, so it does not depend on the caller's arguments staying alive.
BackOfficeDouble::Roteiro Responder(const QStringList &linhas, std::optional<QByteArray> foto = {}) {
    return [=](const PedidoRecebido &) { return RespostaRoteirizada{Resposta(linhas), 0, foto, 0}; };
}

TEST(Login, AcceptedFillsTheRecordSummaryAndPartnerList) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder(RespostaCompleta()));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    // false asks for no photo, so no .png may appear.
    ConsultarAmigo(*ftp, a, false, status);
    ASSERT_EQ(status, Status::Aceito);

    EXPECT_EQ(a.Versao, QStringLiteral("v1.3.0"));
    EXPECT_EQ(a.Nome, QStringLiteral("Ana Maria Souza"));
    EXPECT_EQ(a.Sexo, QStringLiteral("Feminino"));
    EXPECT_EQ(a.Email, QStringLiteral("ana@example.org"));
    EXPECT_EQ(a.Nascimento, QStringLiteral("19850412"));
    EXPECT_EQ(a.CEP.Cep, QStringLiteral("66010020"));
    EXPECT_EQ(a.CEP.Uf, QStringLiteral("PA"));
    EXPECT_EQ(a.CEP.Localidade, QStringLiteral("Belém"));
    EXPECT_EQ(a.CEP.Ibge, QStringLiteral("1501402"));
    EXPECT_EQ(a.CEP.Bairro, QStringLiteral("Campina"));
    EXPECT_EQ(a.Pais, QStringLiteral("55"));
    EXPECT_EQ(a.DDD, QStringLiteral("91"));
    EXPECT_EQ(a.Fone, QStringLiteral("987654321"));
    EXPECT_EQ(a.CEP.Numero, QStringLiteral("123"));
    EXPECT_EQ(a.Ident, QStringLiteral("4711"));

    // The file is named after the document without its three leading zeros. Its record: the
    // document, Ident "4711" padded with zeros to 11 digits, the first word of the name padded to
    // 20 places, then the three fields of "0;20240105;1355", ending in CR LF.
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("52998224725.txt"))),
              QByteArray("00052998224725;00000004711;Ana                 ;0;20240105;1355\r\n"));
    // The whole answer, in the local text convention of an ASCII transfer.
    EXPECT_EQ(LinhasDaWire(ReadAll(env.workFile(QStringLiteral("parceiros.txt")))), RespostaCompleta());
    EXPECT_FALSE(QFileInfo::exists(env.workFile(QStringLiteral("52998224725.png"))));
}

// Both answers carry a version, yet the member's name and Ident must stay as they were, and no
// summary file may be written.
TEST(Login, AnswersThatMustNotChangeTheRecord) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    struct {
        QStringList resposta;
        QString status;
    } casos[] = {
        // Success code, but the data belongs to another member.
        {{QStringLiteral("00") + documento + QStringLiteral("v2"), QStringLiteral("1;00011122233344;Outro Nome")}, Status::ErroNaResposta},
        // A refusal for this member.
        {{QStringLiteral("01") + documento + QStringLiteral("v3"), QStringLiteral("Senha inválida")}, QStringLiteral("Senha inválida")},
    };
    for (const auto &c : casos) {
        BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder(c.resposta));
        auto ftp = env.newClient();
        TAmigo a = MembroDeTeste();
        QString status;
        ConsultarAmigo(*ftp, a, false, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(a.Nome, QStringLiteral("Ana Maria Souza"));
        EXPECT_EQ(a.Ident, QStringLiteral("00000000000000"));
        // mid(16, 6) on "00"+documento+"v2" gives just "v2", because the line ends there; the
        // refusal gives "v3".
        EXPECT_EQ(a.Versao, c.resposta.first().mid(16, 6)); // taken whatever the result
        EXPECT_FALSE(QFileInfo::exists(env.workFile(QStringLiteral("52998224725.txt"))));
        EXPECT_EQ(LinhasDaWire(ReadAll(env.workFile(QStringLiteral("parceiros.txt")))), c.resposta);
    }
}

TEST(Login, ShortAnswersReadWhatIsThere) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    // No line 3, and line 2 stops after the e-mail: the missing fields are empty.
    BackOfficeDouble backOffice(
        env.ftp().requests(), env.ftp().responses(),
        Responder({QStringLiteral("00") + documento, QStringLiteral("1;") + documento + QStringLiteral(";Zé;M;ze@example.org")}));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    ConsultarAmigo(*ftp, a, false, status);
    EXPECT_EQ(status, Status::Aceito);
    EXPECT_EQ(a.Nome, QStringLiteral("Zé"));
    EXPECT_EQ(a.Email, QStringLiteral("ze@example.org"));
    EXPECT_EQ(a.Nascimento, QString());
    EXPECT_EQ(a.Ident, QString());
    // The header is only "00" plus the 14-character document, so nothing is left at position 16.
    EXPECT_EQ(a.Versao, QString());
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("52998224725.txt"))),
              QByteArray("00052998224725;00000000000;Z\xe9                  ;\r\n"));
}

TEST(Login, PhotoIsFetchedApartWhenAskedFor) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    // Holds CR LF, 0x1A, NUL and 0xFF, which any text conversion would alter; the explicit length
    // of 24 keeps the bytes after the NUL.
    const QByteArray png("\x89PNG\r\n\x1a\n-foto-de-teste-\x00\xff", 24);
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder(RespostaCompleta(), png));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status, base;
    // true asks for the photo; base receives the base name of the request file, which the back
    // office records too.
    ConsultarAmigo(*ftp, a, true, status, &base);
    EXPECT_EQ(status, Status::Aceito);
    ASSERT_EQ(backOffice.pedidos().size(), 1u);
    // Asking for the photo ends the request's second line with "*".
    EXPECT_EQ(backOffice.pedidos()[0].linhas.value(1).right(1), QStringLiteral("*"));
    EXPECT_EQ(base, backOffice.pedidos()[0].base);
    // On a connection of its own, as the screens do it.
    auto outra = env.newClient();
    EXPECT_TRUE(BaixarFotoLogin(*outra, base, env.workFile(QStringLiteral("52998224725.png"))));
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("52998224725.png"))), png); // binary, byte for byte
    EXPECT_TRUE(outra->binary());
}

TEST(Login, AMissingPhotoNeitherSlowsTheLoginNorLeavesAFile) {
    const int intervalo = 60;
    // Sets the polling interval to 60 ms, so the bound below allows 240 ms over the plain login.
    NetEnvironment env(intervalo);
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder(RespostaCompleta()));
    auto ftp = env.newClient();
    auto tempo = [&](bool foto, QString *base) {
        TAmigo a = MembroDeTeste();
        QString status;
        QElapsedTimer relogio;
        relogio.start();
        ConsultarAmigo(*ftp, a, foto, status, base);
        EXPECT_EQ(status, Status::Aceito);
        return relogio.elapsed();
    };
    QString base;
    // The first call asks for no photo; the second asks for one the back office never has, since
    // Responder got none.
    const qint64 sem = tempo(false, nullptr), com = tempo(true, &base);
    EXPECT_LT(com, sem + 4 * intervalo) << "without " << sem << " ms, with " << com << " ms";
    // A photo left by an earlier run must survive a download that finds nothing.
    WriteAll(env.workFile(QStringLiteral("52998224725.png")), "foto anterior");
    EXPECT_FALSE(BaixarFotoLogin(*ftp, base, env.workFile(QStringLiteral("52998224725.png"))));
    EXPECT_EQ(ReadAll(env.workFile(QStringLiteral("52998224725.png"))), QByteArray("foto anterior"));
}

} // namespace
