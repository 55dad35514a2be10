// SPDX-License-Identifier: GPL-3.0-or-later
// Counts no int holds, below zero or not whole, as a hof.dat or sav.dat edited by hand has
// them, on a real hof.dat and history.db: the import of the hall of fame leaves such a row out
// and says why, and what the history recorded of such a campaign reads back within an int.

#include <QFile>
#include <limits>

#include "history_fixture.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

using history::CampaignRecord;

constexpr int intMax = std::numeric_limits<int>::max();

struct ImportCase {
    const char* name;
    // The counts of MARVEK I's first row: BAT, RET and the two MEDALS columns.
    const char* battles;
    const char* retreats;
    const char* medals;
    const char* secondMedals;
    const char* refused;  // what the import says of the row; "" when it imports it
    int expectedBattles = 0;
    int expectedRetreats = 0;
    int expectedMedals = 0;
    int expectedSecondMedals = 0;
};

MARVEK_PRINT_AS_TABLE_ROW(ImportCase)

const ImportCase importCases[] = {
    {"Huge", "99999999999", "1", "2", "-",
     "MARVEK I row 1 (GUDERIAN): BAT \"99999999999\" is more than the history can count"},
    {"OneAboveTheLargestInt", "12", "2147483648", "2", "-",
     "MARVEK I row 1 (GUDERIAN): RET \"2147483648\" is more than the history can count"},
    {"HugeMedals", "12", "1", "1e400", "99999999999",
     "MARVEK I row 1 (GUDERIAN): second MEDALS \"99999999999\" is more than the history can "
     "count"},
    {"NegativeRetreats", "12", "-4", "2", "-", "MARVEK I row 1 (GUDERIAN): RET \"-4\" is below 0"},
    {"NegativeHuge", "-99999999999", "1", "2", "-",
     "MARVEK I row 1 (GUDERIAN): BAT \"-99999999999\" is below 0"},
    {"Fraction", "2.5", "1", "2", "-", "MARVEK I row 1 (GUDERIAN): BAT \"2.5\" is no whole number"},
    {"NegativeFraction", "12", "1", "-0.5", "-",
     "MARVEK I row 1 (GUDERIAN): MEDALS \"-0.5\" is below 0"},
    // The first fault of the row is the one said.
    {"TwoFaults", "-1", "2.5", "2", "-", "MARVEK I row 1 (GUDERIAN): BAT \"-1\" is below 0"},
    // Read as the window reads a counter: no number is 0, and a number ends where its digits do.
    {"NotANumber", "nan", "inf", "-nan", "", "", 0, 0, 0, 0},
    {"AnExponentIsNoPartOfANumber", "1e999", "2E10", "3", "-", "", 1, 2, 3, 0},
    {"ExactlyTheLargestInt", "2147483647", "2147483647", "2147483647", "2147483647", "", intMax,
     intMax, intMax, intMax},
    {"WholeWrittenWithAPoint", "12.0", " 3", "2.", "-", "", 12, 3, 2, 0},
};

class ImportCountTest : public HistoryFixture, public ::testing::WithParamInterface<ImportCase> {
protected:
    void writeHallOfFame() {
        const ImportCase& c = GetParam();
        QList<QByteArray> lines(80);
        const QList<QByteArray> row{"GUDERIAN", "HARD",   "VICTORY",      c.battles,
                                    c.retreats, c.medals, c.secondMedals, "4100"};
        for (int column = 0; column < 8; ++column)
            lines[column] = row[column];
        QFile out(path(QStringLiteral("hof.dat")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (const QByteArray& line : lines)
            out.write(line + "\r\n");
    }
};

TEST_P(ImportCountTest, ARowWithACountNoCountCanBeIsLeftOutWithTheReason) {
    const ImportCase& c = GetParam();
    writeHallOfFame();
    ASSERT_FALSE(HasFatalFailure());
    restart();
    ASSERT_EQ(store().hallOfFameCampaignsToImport(), 1);
    const history::HallOfFameImport result = store().importHallOfFame();
    EXPECT_TRUE(result.written);
    const bool refused = *c.refused != '\0';
    EXPECT_EQ(result.imported, refused ? 0 : 1);
    EXPECT_EQ(result.refused,
              refused ? QStringList{QString::fromLatin1(c.refused)} : QStringList());
    // A row left out stays one not in the history, and is left out again.
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), refused ? 1 : 0);
    restart();
    const std::vector<CampaignRecord> campaigns = store().campaigns();
    if (refused) {
        EXPECT_TRUE(campaigns.empty());
        EXPECT_EQ(store().importHallOfFame().refused.size(), 1);
        return;
    }
    ASSERT_EQ(campaigns.size(), 1u);
    EXPECT_TRUE(campaigns[0].imported);
    EXPECT_EQ(campaigns[0].battles, c.expectedBattles);
    EXPECT_EQ(campaigns[0].retreats, c.expectedRetreats);
    EXPECT_EQ(campaigns[0].medals, c.expectedMedals);
    EXPECT_EQ(campaigns[0].secondMedals, c.expectedSecondMedals);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(HallOfFameRows, ImportCountTest, ::testing::ValuesIn(importCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A campaign whose counters were edited to more than an int holds, then played on: the history
// records its battles, and reads the campaign back with its counts at the largest int, never
// wrapped round to a negative count.
struct RecordedCase {
    const char* name;
    const char* bat;  // Bat and ret as the edited sav.dat gave them
    const char* ret;
    const char* med1;
    int battles;
    int retreats;
    int battlesBefore;
    int medals;  // of the battle recorded
};

MARVEK_PRINT_AS_TABLE_ROW(RecordedCase)

const RecordedCase recordedCases[] = {
    {"HugeBattles", "99999999999", "-", "-", intMax, 0, intMax, 0},
    {"HugeRetreats", "4", "99999999999", "-", 5, intMax, 4, 0},
    {"HugeMedals", "4", "-", "99999999999", 5, 0, 4, intMax},
    {"TheLargestInt", "2147483646", "-", "2147483647", intMax, 0, 2147483646, intMax},
};

class RecordedCountTest : public HistoryFixture,
                          public ::testing::WithParamInterface<RecordedCase> {};

TEST_P(RecordedCountTest, ACampaignPlayedOnFromHugeCountersReadsBackWithinAnInt) {
    const RecordedCase& c = GetParam();
    setUp(anna());
    form().Bat.setCaption(QString::fromLatin1(c.bat));
    form().ret.setCaption(QString::fromLatin1(c.ret));
    form().Med1.setCaption(QString::fromLatin1(c.med1));
    record();
    restart();
    const std::vector<CampaignRecord> campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 1u);
    EXPECT_EQ(campaigns[0].battles, c.battles);
    EXPECT_EQ(campaigns[0].retreats, c.retreats);
    EXPECT_EQ(campaigns[0].battlesBefore, c.battlesBefore);
    const std::vector<history::BattleRecord> battles = store().battles(campaigns[0].id);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].battlesBefore, c.battlesBefore);
    EXPECT_EQ(battles[0].medals, c.medals);
}

INSTANTIATE_TEST_SUITE_P(EditedCounters, RecordedCountTest, ::testing::ValuesIn(recordedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
