// Windows-1252 on the wire, both directions.
#include "util/TextoWire.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoWire, AccentsAndTheEuroRoundTrip) {
    const QString texto = QStringLiteral("Belém – São João € ç Ÿ");
    // ParaWire encodes to Windows-1252 and DeWire decodes it. Each character here maps to a single
    // byte, so decoding gives the same text back.
    const QByteArray bytes = ParaWire(texto);
    EXPECT_EQ(bytes, QByteArray("Bel\xe9m \x96 S\xe3o Jo\xe3o \x80 \xe7 \x9f"));
    EXPECT_EQ(DeWire(bytes), texto);
}

TEST(TextoWire, OneQuestionMarkPerMissingCharacter) {
    // The emoji is two UTF-16 units yet becomes a single '?', and 'ł' has no byte, so it also
    // becomes a single '?'.
    EXPECT_EQ(ParaWire(QStringLiteral("a😀b€ł")), QByteArray("a?b\x80?"));
    // A decomposed accent is one character, so it keeps fixed widths.
    EXPECT_EQ(ParaWire(QStringLiteral("e\u0301")), QByteArray("\xe9"));
    EXPECT_EQ(NoCodigoDaWire(QStringLiteral("x😀y")).size(), 3);
}

TEST(TextoWire, EveryByteDecodesAndEncodesBack) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(char(b));
    // Decoding all 256 bytes and encoding them again must give the same 256 bytes in order.
    EXPECT_EQ(ParaWire(DeWire(todos)), todos);
}

TEST(TextoWire, LinesEndedEitherWay) {
    // Both CRLF and LF end a line. An empty line in the middle is kept, a final terminator adds no
    // empty line, and empty input gives no lines.
    EXPECT_EQ(LinhasDaWire("00\r\nabc\r\n\r\nx"), (QStringList{"00", "abc", "", "x"}));
    EXPECT_EQ(LinhasDaWire("00\nabc\n"), (QStringList{"00", "abc"}));
    EXPECT_TRUE(LinhasDaWire("").isEmpty());
}

} // namespace
