// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "form/text_rules.h"

namespace marvek {
namespace {

struct LenientCase {
    const char* text;
    double value;
};

TEST(TextRules, LenientNumberReadsTheLeadingNumber) {
    // Blanks before the number are skipped but a tab is not, and a sign must touch its number, so
    // "- 3" gives 0. Reading stops at the first character that does not fit: "12 34" gives 12 and
    // "1e5" gives 1, as exponents are not read.
    const LenientCase cases[] = {
        {"", 0},     {"-", 0},  {" 12abc", 12}, {"-2.5", -2.5},   {"1.50", 1.5}, {"LB", 0},
        {"  +7", 7}, {"3.", 3}, {".5", 0.5},    {"-.25x", -0.25}, {"12 34", 12}, {"1e5", 1},
        {"- 3", 0},  {"0", 0},  {"256", 256},   {"\t5", 0},       {"--5", 0},    {"2000000", 2e6},
    };
    for (const LenientCase& c : cases) {
        EXPECT_EQ(lenientNumber(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    }
}

// The toolkit takes the user's locale at start-up; a decimal comma there must not change how
// the decimal point of a field is read.
TEST(TextRules, NumbersReadTheSameUnderALocaleWithADecimalComma) {
    // Kept as a copy, because a later setlocale call may overwrite the string it returned here.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "ru_RU.UTF-8", "C.UTF-8@comma"}) {
        // A locale that is not installed gives null and changes nothing; one that is installed
        // still has to prove its comma.
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale) {
        // The last name that worked may still be in force without a comma, so the old locale is
        // put back before the skip leaves the test.
        std::setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // All four results are taken under the comma locale and compared only after it is undone.
    const double lenient = lenientNumber(QStringLiteral("2.5"));
    const double negative = lenientNumber(QStringLiteral(" -.25x"));
    const std::optional<double> strict = strictNumber(QStringLiteral("12.5"));
    const QString written = numberText(3164.0625);
    std::setlocale(LC_NUMERIC, before.c_str());

    EXPECT_EQ(lenient, 2.5);
    EXPECT_EQ(negative, -0.25);
    EXPECT_EQ(strict, 12.5);
    EXPECT_EQ(written, u"3164.0625");
}

TEST(TextRules, LenientNumberOfAnUnrepresentableNumberIsZero) {
    // 400 nines lie beyond the largest double, about 1.8e308; the result must be 0, not infinity.
    EXPECT_EQ(lenientNumber(QString(400, u'9')), 0.0);
}

TEST(TextRules, StrictNumberNeedsTheWholeText) {
    EXPECT_EQ(strictNumber(QStringLiteral("256")), 256.0);
    EXPECT_EQ(strictNumber(QStringLiteral(" 0 ")), 0.0);
    EXPECT_FALSE(strictNumber(QStringLiteral("")).has_value());
    EXPECT_FALSE(strictNumber(QStringLiteral("12abc")).has_value());
    EXPECT_FALSE(strictNumber(QStringLiteral("-")).has_value());
    EXPECT_EQ(strictWholeOrZero(QStringLiteral("256")), 256);
    // A fraction is refused, not cut: 2.5 gives 0, not 2.
    EXPECT_EQ(strictWholeOrZero(QStringLiteral("2.5")), 0);
    EXPECT_EQ(strictWholeOrZero(QStringLiteral("x")), 0);
}

struct NumberTextCase {
    double value;
    const char* text;
};

TEST(TextRules, NumberTextIsTheShortestDecimalForm) {
    // Negative zero loses its sign, 1e21 is written out without an exponent, and infinity and NaN
    // become "0".
    const NumberTextCase cases[] = {
        {23, "23"},
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2.5, "-2.5"},
        {3539, "3539"},
        {3164.0625, "3164.0625"},
        {0.1, "0.1"},
        {1e21, "1000000000000000000000"},
        {-13, "-13"},
        {std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const NumberTextCase& c : cases) {
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(TextRules, WholePartRoundsDown) {
    // Rounding goes towards minus infinity: -2.5 gives -3, where a plain cast to int would give
    // -2.
    EXPECT_EQ(wholePart(-2.5), -3);
    EXPECT_EQ(wholePart(-12.5), -13);
    EXPECT_EQ(wholePart(3539.06), 3539);
    EXPECT_EQ(wholePart(7), 7);
}

}  // namespace
}  // namespace marvek
