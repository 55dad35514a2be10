// SPDX-License-Identifier: GPL-3.0-or-later
// The export's cells, one by one: what a spreadsheet reads back is what the history holds.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "history/csv_cells.h"
#include "history/history_csv.h"
#include "support/table_row_printer.h"

namespace marvek::history {
namespace {

// One text and the exact bytes its cell must have. The cell is compared as encoded bytes and not
// as a QString, so a letter such as Ö has to come out as its two UTF-8 bytes, C3 96.
struct TextCell {
    const char* name;
    QString text;
    QByteArray cell;
};
MARVEK_PRINT_AS_TABLE_ROW(TextCell)

class TextCellTest : public ::testing::TestWithParam<TextCell> {};

// The buffer starts empty and is compared whole, so appendText has to write the cell alone: a
// comma or line end added by it would fail every row.
TEST_P(TextCellTest, IsWrittenSoThatASpreadsheetReadsTheText) {
    QByteArray out;
    appendText(out, GetParam().text);
    EXPECT_EQ(out, GetParam().cell);
}

// A comma, quote, CR or LF puts the cell in quotes, with quotes inside doubled. A text beginning
// with =, +, -, @, tab or CR gets an apostrophe, so that a spreadsheet does not run it as a
// formula; the same signs further in are left alone. The apostrophe goes inside the quotes: ="A"
// becomes '="A" and then "'=""A""". A NUL is written as a space, and this counts as the first
// character: NUL before =X gives a space and =X, with no apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCellTest,
    ::testing::Values(TextCell{"plain", QStringLiteral("ANNA"), "ANNA"},
                      TextCell{"empty", QString(), ""},
                      TextCell{"comma", QStringLiteral("A,B"), "\"A,B\""},
                      TextCell{"quotes", QStringLiteral("THE \"FOX\""), "\"THE \"\"FOX\"\"\""},
                      TextCell{"lone_cr", QStringLiteral("A\rB"), "\"A\rB\""},
                      TextCell{"lone_lf", QStringLiteral("A\nB"), "\"A\nB\""},
                      TextCell{"non_ascii", QStringLiteral("JÖRG ŁUKASZ 東"),
                               "J\xc3\x96RG \xc5\x81UKASZ \xe6\x9d\xb1"},
                      TextCell{"non_ascii_with_comma", QStringLiteral("Ö,"), "\"\xc3\x96,\""},
                      TextCell{"formula", QStringLiteral("=1+2"), "'=1+2"},
                      TextCell{"plus", QStringLiteral("+49"), "'+49"},
                      TextCell{"minus", QStringLiteral("-2"), "'-2"},
                      TextCell{"at", QStringLiteral("@SUM(A1)"), "'@SUM(A1)"},
                      TextCell{"tab", QStringLiteral("\tX"), "'\tX"},
                      TextCell{"leading_cr", QStringLiteral("\rX"), "\"'\rX\""},
                      TextCell{"formula_with_quote", QStringLiteral("=\"A\""), "\"'=\"\"A\"\"\""},
                      TextCell{"sign_inside", QStringLiteral("A-1=B"), "A-1=B"},
                      TextCell{"nul",
                               QString(QStringLiteral("AN")) + QChar(u'\0') + QStringLiteral("NA"),
                               "AN NA"},
                      TextCell{"nul_first", QChar(u'\0') + QStringLiteral("=X"), " =X"}),
    [](const ::testing::TestParamInfo<TextCell>& info) { return std::string(info.param.name); });

// A double and the digits expected for it, always in plain notation, never with an exponent.
struct NumberCell {
    const char* name;
    double value;
    QByteArray cell;
};
MARVEK_PRINT_AS_TABLE_ROW(NumberCell)

class NumberCellTest : public ::testing::TestWithParam<NumberCell> {};

TEST_P(NumberCellTest, IsWrittenAsTheWindowWritesNumbers) {
    QByteArray out;
    appendNumber(out, GetParam().value);
    EXPECT_EQ(out, GetParam().cell);
}

// A negative number keeps its bare minus, unlike a text that begins with one. Negative zero loses
// its sign, and what is no finite number is written as 0. The very large and the tiny values guard
// against an exponent: 1e-7 must give 0.0000001.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberCellTest,
    ::testing::Values(
        NumberCell{"whole", 12, "12"}, NumberCell{"fraction", 2.5, "2.5"},
        NumberCell{"negative_stays_a_number", -3.25, "-3.25"}, NumberCell{"zero", 0.0, "0"},
        NumberCell{"negative_zero", -0.0, "0"},
        NumberCell{"very_large", 1e21, "1000000000000000000000"},
        NumberCell{"very_large_negative", -1e21, "-1000000000000000000000"},
        NumberCell{"largest", std::numeric_limits<double>::max(),
                   "1797693134862315708145274237317043567980705675258449965989174768031572607800285"
                   "3876058955863276687817154045895351438246423432132688946418276846754670353751698"
                   "6049910576551282076245490090389328944075868508455133942304583236903222948165808"
                   "559332123348274797826204144723168738177180919299881250404026184124858368"},
        NumberCell{"tiny", 1e-7, "0.0000001"}, NumberCell{"not_a_number", std::nan(""), "0"},
        NumberCell{"infinite", std::numeric_limits<double>::infinity(), "0"}),
    [](const ::testing::TestParamInfo<NumberCell>& info) { return std::string(info.param.name); });

// Both calls write to one buffer, so the result also shows that each appends after what is there,
// and neither clears it nor puts a separator between.
TEST(WholeCellTest, NegativeWholeNumbersStayNumbers) {
    QByteArray out;
    appendWhole(out, -7);
    // The same "-2" given to appendText would get an apostrophe and be read as text; the text of a
    // number must not.
    appendNumberText(out, QStringLiteral("-2"));
    EXPECT_EQ(out, "-7-2");
}

// An average as the window shows it: two decimals at most, rounded.
struct RoundedCell {
    const char* name;
    // No value leaves the cell empty, which is not the same as a NaN: that is written as 0.
    std::optional<double> value;
    QByteArray cell;
};
MARVEK_PRINT_AS_TABLE_ROW(RoundedCell)

class RoundedCellTest : public ::testing::TestWithParam<RoundedCell> {};

TEST_P(RoundedCellTest, IsWrittenAsTheWindowShowsIt) {
    QByteArray out;
    appendRounded(out, GetParam().value);
    EXPECT_EQ(out, GetParam().cell);
}

// 2200 / 3 is 733.333... and is cut to 733.33, while 2 / 3 goes up to 0.67. Zeros at the end are
// dropped, so 12.5 is not 12.50 and 700 has no point. -0.001 rounds to zero and must lose its
// minus as well.
INSTANTIATE_TEST_SUITE_P(Averages, RoundedCellTest,
                         ::testing::Values(RoundedCell{"thirds", 2200.0 / 3, "733.33"},
                                           RoundedCell{"rounded_up", 2.0 / 3, "0.67"},
                                           RoundedCell{"whole", 700, "700"},
                                           RoundedCell{"one_decimal", 12.5, "12.5"},
                                           RoundedCell{"negative", -100.0 / 3, "-33.33"},
                                           RoundedCell{"rounds_to_zero", -0.001, "0"},
                                           RoundedCell{"none", std::nullopt, ""},
                                           RoundedCell{"not_a_number", std::nan(""), "0"}),
                         [](const ::testing::TestParamInfo<RoundedCell>& info) {
                             return std::string(info.param.name);
                         });

TEST(ScenariosCsvTest, WritesAveragesRounded) {
    ScenarioStatisticsTable table;
    // Each outcome named here becomes a column of the header, between fought and average_points,
    // and the counts in a row stand in the same order.
    table.outcomes = {QStringLiteral("VICTORY")};
    // The 2200 is the sum of the points, not their average: over 3 battles it gives the 733.33
    // expected below.
    table.rows.push_back({QStringLiteral("MARVEK I"), 24, QStringLiteral("POLAND"), 3, {3}, 2200});
    // Every line ends in CR LF, the last one too.
    EXPECT_EQ(scenariosCsv(table),
              "game,scenario_number,scenario,fought,VICTORY,average_points\r\n"
              "MARVEK I,24,POLAND,3,3,733.33\r\n");
}

}  // namespace
}  // namespace marvek::history
