// Request records laid out to the character, checked against the back office's layouts.
#include "core/Registros.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Pads with blanks up to the width but never cuts, so a text longer than its field makes the
// expected record longer and the size check fails.
QString L(const char *texto, int largura) { return QString::fromUtf8(texto).leftJustified(largura, u' '); }

// A member whose values each exercise a formatting rule: leading blanks in the name, punctuated
// CEP, accented letters, a long sex text and an 11-digit CPF in a 14-wide field.
TAmigo Membro() {
    TAmigo a;
    // Called first so that any field not set below holds its starting value.
    IniciarAmigo(a, QString());
    a.Tipo = QStringLiteral("1");
    a.CpfCnpj = QStringLiteral("52998224725");
    a.Nome = QStringLiteral("  José da Conceição");
    a.Sexo = QStringLiteral("Não declarado");
    a.Email = QStringLiteral("jose@example.org");
    a.Nascimento = QStringLiteral("19850412");
    a.CEP.Cep = QStringLiteral("66.010-020");
    a.CEP.Uf = QStringLiteral("PA");
    a.CEP.Localidade = QStringLiteral("Belém");
    a.CEP.Ibge = QStringLiteral("1501402");
    a.CEP.Bairro = QStringLiteral("Campina");
    a.Pais = QStringLiteral("55");
    a.DDD = QStringLiteral("91");
    a.Fone = QStringLiteral("987654321");
    a.CEP.Numero = QStringLiteral("12A");
    a.Senha = QStringLiteral("s3nha");
    a.CodCaptacao = QStringLiteral("AMIGO2024");
    return a;
}

TEST(Registros, MemberDataRecord) {
    // The CPF is padded with zeros on the left to 14 and the name trimmed and padded to 60. "Não
    // declarado" becomes its first letter "N", the CEP loses its punctuation, and DDD and phone
    // are joined into 11 digits.
    const QString esperado = QStringLiteral("A1") + QStringLiteral("00052998224725") + L("José da Conceição", 60) + QStringLiteral("N") +
                             L("jose@example.org", 60) + QStringLiteral("19850412") + QStringLiteral("66010020") + QStringLiteral("PA") +
                             L("Belém", 40) + QStringLiteral("1501402") + L("Campina", 30) + QStringLiteral("55") +
                             QStringLiteral("91987654321") + L("12A", 6) + L("s3nha", 8) + L("AMIGO2024", 20);
    // 2+14+60+1+60+8+8+2+40+7+30+2+11+6+8+20 = 279. This gives the offsets used below: name 16,
    // sex 76, CEP 145, IBGE 195, phone 234.
    ASSERT_EQ(esperado.size(), 279);
    EXPECT_EQ(RegistroAmigo(u'A', Membro()), esperado);
}

TEST(Registros, MemberDataFieldRules) {
    TAmigo a = Membro();
    // A lowercase letter for the record type is passed through. The fields here are checked at the
    // offsets worked out above.
    a.Nome = QString(70, u'x');              // cut to 60
    a.CEP.Cep = QStringLiteral("0");         // eight zeros
    a.CEP.Ibge = QStringLiteral("00000000"); // seven of its eight zeros
    a.Sexo = QStringLiteral("F");
    a.DDD = QStringLiteral("91");
    a.Fone = QStringLiteral("987654321");
    const QString r = RegistroAmigo(u's', a);
    EXPECT_EQ(r.size(), 279);
    EXPECT_EQ(r.mid(16, 60), QString(60, u'x'));
    EXPECT_EQ(r.mid(76, 1), QStringLiteral("F"));
    EXPECT_EQ(r.mid(145, 8), QStringLiteral("00000000"));
    EXPECT_EQ(r.mid(195, 7), QStringLiteral("0000000"));
    EXPECT_EQ(r.mid(234, 11), QStringLiteral("91987654321"));
}

TEST(Registros, LoginRecord) {
    TAmigo a = Membro();
    a.Senha = QStringLiteral("abcdefghij");
    // CPF to 14, password cut or padded to 8, then one flag character: "*" for true, a blank for
    // false.
    EXPECT_EQ(RegistroLogin(a, true), QStringLiteral("00052998224725abcdefgh*"));
    a.Senha = QStringLiteral("ab  ");
    EXPECT_EQ(RegistroLogin(a, false), QStringLiteral("00052998224725ab       "));
}

TEST(Registros, StatementRecord) {
    TAmigo a = Membro();
    a.Email.clear();
    // The phone field takes 55 + 91 + the first nine of these eleven digits: 5591919876543. The
    // dates keep only yyyyMMdd, and the empty email gives 60 blanks.
    a.Fone = QStringLiteral("91987654321"); // eleven digits: its first nine
    const QString r =
        RegistroExtrato(QDateTime(QDate(2023, 3, 1), QTime(23, 59)), QDateTime(QDate(2024, 2, 29), QTime(0, 1)), a, QString(), QString());
    // The two empty strings become 14 and 5 zeros: 16+14+60+13+14+5 = 122.
    EXPECT_EQ(r, QStringLiteral("2023030120240229") + QStringLiteral("00052998224725") + QString(60, u' ') +
                     QStringLiteral("5591919876543") + QStringLiteral("00000000000000") + QStringLiteral("00000"));
    EXPECT_EQ(r.size(), 122);
}

TEST(Registros, ReceiptRecord) {
    // The record takes the emitter (places 7 to 20), series and number from this key, not from the
    // member.
    const QString chave = QStringLiteral("15240211222333000181650010000012341000012345");
    ASSERT_EQ(chave.size(), 44);
    // The date becomes yyyyMMddHHmmss and the amounts become cents, 11 wide with leading zeros:
    // 1.00 is 00000000100.
    const QString r = RegistroNota(Membro(), chave, QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7)), 1.00, 12.34);
    // The discount comes before the invoice value.
    EXPECT_EQ(r, QStringLiteral("00052998224725") + QStringLiteral("11222333000181") + QStringLiteral("001") + QStringLiteral("000001234") +
                     QStringLiteral("20240203090507") + QStringLiteral("00000000100") + QStringLiteral("00000001234"));
    // Amounts are taken to the nearest cent.
    EXPECT_EQ(RegistroNota(Membro(), chave, QDateTime::currentDateTime(), 0.005, 0.1 + 0.2).right(22),
              QStringLiteral("0000000000100000000030"));
}

TEST(Registros, LiveAccessAndSmsRecords) {
    EXPECT_EQ(RegistroAoVivo(QStringLiteral("52998224725"), QStringLiteral("0A-1B-2C-3D-4E-5F")),
              QStringLiteral("000529982247250A-1B-2C-3D-4E-5F"));
    // CPF to 14, then a 17-wide field that is all blanks when the second argument is empty.
    EXPECT_EQ(RegistroAoVivo(QStringLiteral("52998224725"), QString()), QStringLiteral("00052998224725") + QString(17, u' '));
    EXPECT_EQ(RegistroSMS(QStringLiteral("5591987654321"), QStringLiteral("0427")),
              (QStringList{QStringLiteral("55919876543210427"), QString()}));
}

TEST(Registros, HeaderPositions) {
    const QString h = CabecalhoPedido(QStringLiteral("0805"), QStringLiteral("12345678901"), QDateTime(QDate(2024, 7, 9), QTime(8, 42, 5)));
    // "0805" padded to 8 with zeros, then the 11 digits, two blanks and yyyyMMddHHmmss: 8+11+2+14
    // = 35.
    EXPECT_EQ(h, QStringLiteral("0000080512345678901  20240709084205"));
    EXPECT_EQ(h.size(), 35);
    EXPECT_EQ(h.mid(31, 2), QStringLiteral("42")); // positions 32-33: the minute
}

TEST(Registros, RequestFileBytes) {
    TAmigo a = Membro();
    // The CR LF becomes two blanks, so the record stays one line of 279 characters instead of
    // splitting the file.
    a.CEP.Bairro = QStringLiteral("Cidade\r\nVelha"); // a line break inside a field stays inside it
    const QByteArray bytes = ConteudoPedido(QStringLiteral("0000080112345678901  20240709084205"), {RegistroAmigo(u'I', a)});
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 3); // two lines and the final break
    EXPECT_TRUE(linhas[0].endsWith('\r'));
    EXPECT_TRUE(linhas[1].endsWith('\r'));
    // The CR stays on each piece because the split is on LF only.
    EXPECT_EQ(linhas[1].size(), 279 + 1);
    EXPECT_TRUE(linhas[1].contains("Cidade  Velha"));
    EXPECT_TRUE(linhas[1].contains("Jos\xe9 da Concei\xe7\xe3o")); // Windows-1252
    EXPECT_TRUE(linhas[1].contains("Bel\xe9m"));

    const QByteArray sms = ConteudoPedido(QStringLiteral("h"), {QStringLiteral("55919876543210427"), QString()});
    // Every line, the empty one included, ends with CR LF.
    EXPECT_EQ(sms, QByteArray("h\r\n55919876543210427\r\n\r\n"));
}

TEST(Registros, CharactersOutsideTheCodePageKeepTheWidth) {
    TAmigo a = Membro();
    a.Nome = QStringLiteral("Ana 😀 Łucja");
    const QString r = RegistroAmigo(u'A', a);
    EXPECT_EQ(r.size(), 279);
    // Each character the code page lacks becomes one "?". The emoji is two UTF-16 units yet gives
    // a single "?", so the name stays 60 wide.
    EXPECT_EQ(r.mid(16, 12), QStringLiteral("Ana ? ?ucja "));
}

// Found by fuzzing: a sex whose first character the conversion to the code page turns into two
// (U+FB31 decomposes) shifted every field after it by one.
TEST(Registros, ALetterThatBecomesTwoOnTheWayKeepsTheWidth) {
    TAmigo a = Membro();
    // U+FB31 becomes two characters when converted. Only one "?" may land in the one-character
    // field, or the email and every later field would move right.
    a.Sexo = QStringLiteral("\uFB31\u001F");
    const QString r = RegistroAmigo(u'A', a);
    EXPECT_EQ(r.size(), 279);
    EXPECT_EQ(r.mid(76, 1), QStringLiteral("?"));
    EXPECT_EQ(r.mid(77, 16), QStringLiteral("jose@example.org"));
}

} // namespace
