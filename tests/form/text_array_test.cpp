// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "form/text_array.h"

namespace marvek {
namespace {

QString blank(int) {
    return QStringLiteral("0");
}

TEST(TextArray, LinesNotChangedAreWrittenBackAsTheyWereRead) {
    TextArray slots(3);
    const QByteArray latin1("M\xfcLLER", 6);  // not UTF-8: shown as Latin-1
    slots.load({latin1, "PLAIN"}, &blank);
    EXPECT_EQ(slots(1), QString::fromLatin1(latin1));
    EXPECT_EQ(slots(3), u"0");
    slots(2) = QStringLiteral("M\u00dcLLER");
    EXPECT_EQ(slots.lines(), (QList<QByteArray>{latin1, "M\xc3\x9cLLER", "0"}));
}

TEST(TextArray, ALoneCarriageReturnReadsAsTheBlankItIsWrittenAs) {
    TextArray slots(2);
    slots.load({"\r1",
                "A\x0b"
                "B"},
               &blank);
    EXPECT_EQ(slots(1), u" 1");
    EXPECT_EQ(slots(2), u"A B");
    const QList<QByteArray> written = slots.lines();
    // Only CR ends a line for some readers; other control bytes are carried as they were.
    EXPECT_EQ(written, (QList<QByteArray>{" 1",
                                          "A\x0b"
                                          "B"}));

    TextArray reread(2);
    reread.load(written, &blank);
    EXPECT_EQ(reread(1), slots(1));
    EXPECT_EQ(reread(2), slots(2));
}

// A control character inside a line reads as a blank, and the line is still written back as
// it was read while its text is unchanged.
TEST(TextArray, ControlCharactersReadAsBlanksAndAreCarriedBack) {
    struct Row {
        QByteArray line;
        QString shown;
    };
    const Row rows[] = {
        {QByteArray("ANNA\0BERG", 9), QStringLiteral("ANNA BERG")},
        {QByteArray("MARVEK\0I", 8), QStringLiteral("MARVEK I")},
        {QByteArray("\0\0", 2), QStringLiteral("  ")},
        {"A\tB\x1b"
         "C\x7f",
         QStringLiteral("A B C ")},
        {"M\xc2\x85X", QStringLiteral("M X")},  // a C1 control in UTF-8
        {"\x85"
         "\xfc",
         QStringLiteral(" \u00fc")},  // not UTF-8: Latin-1, a C1 control too
        {"A\x0b"
         "B",
         QStringLiteral("A B")},
    };
    for (const Row& row : rows) {
        TextArray slots(1);
        slots.load({row.line}, &blank);
        EXPECT_EQ(slots(1), row.shown) << row.line.toHex().toStdString();
        EXPECT_EQ(slots.lines(), QList<QByteArray>{row.line}) << row.line.toHex().toStdString();
    }
}

TEST(TextArray, ALineBreakTypedIntoASlotIsWrittenAsABlank) {
    TextArray slots(1);
    slots.load({}, &blank);
    slots(1) = QStringLiteral("ANNA\nBERG\u2028X");
    EXPECT_EQ(slots.lines(), (QList<QByteArray>{"ANNA BERG X"}));
}

}  // namespace
}  // namespace marvek
