// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "halloffame/insertion.h"
#include "hof_rows.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using testing::emptyRow;
using testing::GameRows;
using testing::HofRow;

// Checks how insertRecord works a record into the five rows of one game. The record is carried
// down from the top; where its score is strictly higher than a row's, the two change places and
// the displaced row is carried on. Each case fills one half of the table and a fixed other game
// fills the other half, then a single call is made. Afterwards all the table rows are compared,
// and so is the record array, which holds whatever was carried out at the bottom.
struct InsertionCase {
    const char* title;
    // 0 puts the case in table rows 1 to 5, 5 puts it in rows 6 to 10.
    int offset;
    GameRows before;
    HofRow record;
    GameRows after;
    HofRow carriedOut;  // what the record array holds at the end
};

MARVEK_PRINT_AS_TABLE_ROW(InsertionCase)

const GameRows emptyGame{emptyRow, emptyRow, emptyRow, emptyRow, emptyRow};
const GameRows fullTable{{{"A", "500"}, {"B", "400"}, {"C", "300"}, {"D", "200"}, {"E", "100"}}};

// In the worked example, N with 980 passes 1250 and both rows of 980, then takes row 4 from D. D
// with 610 beats the empty fifth row, which counts as 0 and is carried out. Displaced rows follow
// the same strict rule, so one that only equals the rows below it is dropped, even when it stood
// above them. In the lenient case " 700.25 points" reads as 700.25: it passes 700.5 and displaces
// " 700", which passes its equal "700 pts" and displaces "-", read as 0.
const InsertionCase insertionCases[] = {
    {"worked example: equal scores pass, the record lands above 610",
     5,
     {{{"A", "1250"}, {"B", "980"}, {"C", "980"}, {"D", "610"}, emptyRow}},
     {"N", "980"},
     {{{"A", "1250"}, {"B", "980"}, {"C", "980"}, {"N", "980"}, {"D", "610"}}},
     emptyRow},
    {"first entry into an empty table",
     0,
     emptyGame,
     {"N", "300"},
     {{{"N", "300"}, emptyRow, emptyRow, emptyRow, emptyRow}},
     emptyRow},
    {"an equal score goes below the row it equals",
     0,
     {{{"A", "700"}, {"B", "500"}, emptyRow, emptyRow, emptyRow}},
     {"N", "700"},
     {{{"A", "700"}, {"N", "700"}, {"B", "500"}, emptyRow, emptyRow}},
     emptyRow},
    {"a displaced row passes below the rows sharing its score",
     0,
     {{{"A", "500"}, {"B", "500"}, {"C", "400"}, {"D", "300"}, {"E", "200"}}},
     {"N", "600"},
     {{{"N", "600"}, {"B", "500"}, {"A", "500"}, {"C", "400"}, {"D", "300"}}},
     {"E", "200"}},
    {"a displaced row that beats no row below is the one dropped",
     5,
     {{{"A", "900"}, {"B", "800"}, {"C", "700"}, {"D", "500"}, {"E", "500"}}},
     {"N", "600"},
     {{{"A", "900"}, {"B", "800"}, {"C", "700"}, {"N", "600"}, {"E", "500"}}},
     {"D", "500"}},
    {"a displaced row passes its equal and takes the row it beats",
     0,
     {{{"A", "900"}, {"B", "800"}, {"C", "500"}, {"D", "500"}, {"E", "400"}}},
     {"N", "600"},
     {{{"A", "900"}, {"B", "800"}, {"N", "600"}, {"D", "500"}, {"C", "500"}}},
     {"E", "400"}},
    {"an empty score takes no empty row",
     0,
     {{{"A", "300"}, emptyRow, emptyRow, emptyRow, emptyRow}},
     {"N", ""},
     {{{"A", "300"}, emptyRow, emptyRow, emptyRow, emptyRow}},
     {"N", ""}},
    {"a zero score takes no empty row", 0, emptyGame, {"N", "0"}, emptyGame, {"N", "0"}},
    {"a score that is no number reads 0", 5, emptyGame, {"N", "GREAT"}, emptyGame, {"N", "GREAT"}},
    {"a negative score takes no empty row", 0, emptyGame, {"N", "-50"}, emptyGame, {"N", "-50"}},
    {"a negative score takes a row only above a lower one",
     0,
     {{{"A", "100"}, {"B", "-200"}, emptyRow, emptyRow, emptyRow}},
     {"N", "-50"},
     {{{"A", "100"}, {"N", "-50"}, emptyRow, emptyRow, emptyRow}},
     {"B", "-200"}},
    {"scores are read leniently",
     0,
     {{{"A", "700.5"}, {"B", " 700"}, {"C", "700 pts"}, {"D", "-"}, emptyRow}},
     {"N", " 700.25 points"},
     {{{"A", "700.5"}, {"N", " 700.25 points"}, {"C", "700 pts"}, {"B", " 700"}, emptyRow}},
     {"D", "-"}},
    {"a record above a full table takes the first row, the fifth leaves",
     5,
     fullTable,
     {"N", "600"},
     {{{"N", "600"}, {"A", "500"}, {"B", "400"}, {"C", "300"}, {"D", "200"}}},
     {"E", "100"}},
    {"a full table beaten by none stays as it was",
     0,
     fullTable,
     {"N", "50"},
     fullTable,
     {"N", "50"}},
};

class InsertionTest : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(InsertionTest, CarriesTheRecordDownByStrictlyHigherScore) {
    const InsertionCase& c = GetParam();
    // Holds low scores and empty rows that many of the records would beat, so a walk that strayed
    // into the other half would change it.
    const GameRows otherGame{{{"X", "9000"}, {"Y", "5"}, emptyRow, {"Z", "1"}, emptyRow}};
    HallOfFameTable table;
    putRows(table, c.offset, c.before);
    // 5 - offset is the other half: 5 for offset 0, and 0 for offset 5.
    putRows(table, 5 - c.offset, otherGame);
    TextArray record(hofColumns);
    const QList<QByteArray> recordTexts = testing::rowLines(c.record);
    for (int column = 1; column <= hofColumns; ++column)
        record(column) = QString::fromUtf8(recordTexts[column - 1]);

    insertRecord(table, record, c.offset);

    // Built with the same putRows as the input, so the two tables can differ only through
    // insertRecord.
    HallOfFameTable expected;
    putRows(expected, c.offset, c.after);
    putRows(expected, 5 - c.offset, otherGame);
    for (int row = 1; row <= hofRows; ++row)
        EXPECT_EQ(testing::rowOf(table, row), testing::rowOf(expected, row)) << "row " << row;
    // The array is used in both directions: it brings the new record in and must end with the row
    // that found no place, or with the record itself when it beat none.
    QList<QByteArray> carried;
    for (int column = 1; column <= hofColumns; ++column)
        carried.push_back(record(column).toUtf8());
    EXPECT_EQ(carried, testing::rowLines(c.carriedOut));
}

INSTANTIATE_TEST_SUITE_P(Rows, InsertionTest, ::testing::ValuesIn(insertionCases),
                         [](const ::testing::TestParamInfo<InsertionCase>& info) {
                             // gtest allows only letters, digits and underscores here, so spaces,
                             // colons and commas in the titles become underscores.
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
}  // namespace marvek
