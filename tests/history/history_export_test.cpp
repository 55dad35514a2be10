// SPDX-License-Identifier: GPL-3.0-or-later
// The export: campaigns.csv and battles.csv, cell by cell against what the window showed, and
// scenarios.csv line by line.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>
#include <utility>

#include "form/text_rules.h"
#include "history/history_csv.h"
#include "history/scenario_statistics.h"
#include "history_fixture.h"
#include "robustness/fault_places.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

using Row = QStringList;

// RFC 4180 read back: quoted fields may hold commas, doubled quotes and line breaks; every
// record ends with CR LF.
std::vector<Row> parseCsv(const QByteArray& bytes, bool* wellFormed) {
    *wellFormed = true;
    // Decoded as UTF-8 first, so the loop walks UTF-16 units; the separators are all ASCII and
    // cannot occur inside another character.
    const QString text = QString::fromUtf8(bytes);
    std::vector<Row> rows;
    Row row;
    QString field;
    bool quoted = false;
    // One pass with one flag. Example: the cell "a,""b""" opens at its first quote, keeps the
    // comma as text, turns each doubled quote into one and closes at the last quote, which gives
    // a,"b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be tried before the single one: taken singly, its first
            // half would close the field in the middle. The extra ++i steps over the second half.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            // A quote opens a quoted field only while nothing has been read into the field;
            // further in it falls to the branch below that marks the file as malformed.
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // The last field of a record has no comma after it, so the line end must store it as
            // well as the row. The ++i passes over the LF, which would otherwise count as a stray
            // line break.
            row.append(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == u'"') {
            *wellFormed = false;
            // The stray character is kept and reading goes on, so a malformed file still yields
            // rows that a failing test can print.
            field += c;
        } else {
            field += c;
        }
    }
    // Whatever is still pending at the end belongs to a record without its CR LF, or to a quote
    // left open. Text ending in a,b leaves a in the row and b in the field, and so is not well
    // formed. Empty input passes, with no rows at all.
    if (!field.isEmpty() || !row.isEmpty() || quoted)
        *wellFormed = false;
    return rows;
}

QString countText(const QString& counter) {
    // A counter's caption is read as a number and written out again, so that the cells are
    // compared by value and not by how the window happens to write the counter.
    return numberText(lenientNumber(counter));
}

// Plays campaigns through the window and writes down, as it goes, the rows the export should hold.
// playCampaign() numbers the campaign and calls playBattle() for each battle, which adds to
// battles_; the finished campaign is then added to campaigns_. Both lists are in the order of
// play, which is the order the files are compared in. The helpers use ASSERT, which leaves only
// the helper itself, so a test must check HasFatalFailure() after calling them.
class HistoryExportTest : public HistoryFixture {
protected:
    // A battle as the window shows it, chosen and recorded.
    void playBattle(int outcomeClicks, int points) {
        // One click moves to the next scenario, so the battles of a campaign are fought at
        // successive scenarios, starting from the game's first: 24, 25, 26 for three battles of
        // MARVEK I.
        ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComLBT")));
        for (int i = 0; i < outcomeClicks; ++i)
            ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComOUT")));
        // Scenario, outcome and the old score are read before ComSBAT is clicked, as they are what
        // the click is about to record. Score, phase and counters in the row below are read after
        // it, because the row holds the standing that the battle led to.
        const QString number = form().ComLBT.caption();
        const QString scenario = form().LB.caption();
        const QString outcome = form().BOut.caption();
        const bool retreat = outcome == u"RETREAT";
        const double scoreBefore = lenientNumber(form().CSco.caption());
        ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComSBAT")));
        // The caller's points are checked against the change in the campaign score, so a wrong
        // expectation shows up here and not only as a differing cell in the file.
        EXPECT_EQ(lenientNumber(form().CSco.caption()) - scoreBefore, points) << "points";
        // A retreat takes an order number like any other battle, but its battle cell stays empty
        // and it is counted in retreats_. Battles won, retreated and won again have orders 1, 2
        // and 3 and battle counts of 2 and 1.
        ++order_;
        // Fourteen cells in the column order of battles.csv. The file has two more at its end,
        // recorded and note, which the comparison takes off first.
        battles_.push_back({QString::number(campaign_), QString::number(order_),
                            retreat ? QString() : form().Bat.caption(), number, scenario, outcome,
                            QString::number(points), form().CSco.caption(), form().war.caption(),
                            countText(form().Med1.caption()), countText(form().Med2.caption()),
                            countText(form().Ecp.caption()), countText(form().Rcp.caption()),
                            countText(form().Acp.caption())});
        (retreat ? retreats_ : battleCount_) += 1;
    }

    // From the name to ENTER HOF.
    void playCampaign(const robustness::CampaignSetup& setup,
                      const std::vector<std::pair<int, int>>& battles) {
        // Raised before use, so the first campaign is 1. The number is expected to equal the
        // campaign's id in the history, which holds because each test starts with none and plays
        // them one after another.
        ++campaign_;
        order_ = battleCount_ = retreats_ = 0;
        setUp(setup);
        for (const auto& [clicks, points] : battles)
            playBattle(clicks, points);
        end();
        // Read between end() and enter(): the outcome and final score are there only once the
        // campaign has ended, and the window has to show the campaign still.
        const Row identity{QString::number(campaign_), setup.name, form().gam.caption(),
                           form().Camp.caption(), form().Dif.caption()};
        // The column order of campaigns.csv with started, ended, note, last_battle and hidden left
        // out, which makes eleven cells. The hall of fame row is put down as 1 for every campaign;
        // the one test that compares these rows enters a single campaign of each game.
        campaigns_.push_back(identity + Row{QString::number(battleCount_),
                                            QString::number(retreats_), form().war.caption(),
                                            form().FSco.caption(), QStringLiteral("1"),
                                            QStringLiteral("entered")});
        // Last, since the row above already expects the state "entered", which the campaign
        // reaches only here.
        enter();
    }

    std::vector<Row> readCsv(const QString& dir, const QString& name) {
        QFile file(QDir(dir).filePath(name));
        // EXPECT and not ASSERT, because the function returns a value. A file that cannot be
        // opened gives no rows, so callers check the number of rows before they index into them.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        bool wellFormed = false;
        std::vector<Row> rows = parseCsv(file.readAll(), &wellFormed);
        EXPECT_TRUE(wellFormed) << name.toStdString();
        return rows;
    }

    // Runs on through the whole test, while the three counters below start again with each
    // campaign.
    qint64 campaign_ = 0;
    int order_ = 0;
    int battleCount_ = 0;
    int retreats_ = 0;
    std::vector<Row> campaigns_;  // without the dates
    std::vector<Row> battles_;    // without the time recorded
};

// An apostrophe, a comma, double quotes, a line break and letters beyond Latin-1 in one name: it
// must be quoted in the file, have its quotes doubled and survive the trip through UTF-8.
const QString awkwardName = QStringLiteral("O'Brien, \"Ace\"\nZo\u00eb \u0141\u00f3d\u017a");

TEST_F(HistoryExportTest, EachGameFromNameToEntryCellByCell) {
    playCampaign({awkwardName, QStringLiteral("MARVEK I"), QStringLiteral("STANDARD"), 1},
                 {{1, 1000}, {2, 600}, {3, 100}});
    playCampaign({QStringLiteral("\u0141ukasz"), QStringLiteral("MARVEK II"),
                  QStringLiteral("ALTERNATE"), 3},
                 {{1, 1000}, {5, 0}, {3, 400}, {2, 700}});
    ASSERT_FALSE(HasFatalFailure());

    QTemporaryDir out;
    ASSERT_TRUE(store().exportCsv(out.path()).ok());
    std::vector<Row> campaigns = readCsv(out.path(), "campaigns.csv");
    std::vector<Row> battles = readCsv(out.path(), "battles.csv");

    ASSERT_FALSE(campaigns.empty());
    EXPECT_EQ(campaigns.front().join(','),
              "campaign,player,game,type,difficulty,started,ended,battles,retreats,war_outcome,"
              "final_score,hall_of_fame_row,state,note,last_battle,hidden");
    ASSERT_FALSE(battles.empty());
    EXPECT_EQ(battles.front().join(','),
              "campaign,order,battle,scenario_number,scenario,outcome,points,campaign_score,"
              "war_phase,medals,second_medals,england,russia,usa,recorded,note");

    // One more than the battles played, for the header; the loop below therefore reads row i + 1
    // against expectation i.
    ASSERT_EQ(battles.size(), battles_.size() + 1);
    // Starts out invalid, and Qt orders an invalid time before every valid one, so the first
    // battle passes the comparison too.
    QDateTime last;
    for (size_t i = 0; i < battles_.size(); ++i) {
        Row row = battles[i + 1];
        ASSERT_EQ(row.size(), 16) << "battle " << i + 1;
        // Cells that cannot be foretold are taken off the end, the note first and then the time,
        // until the row has the same fourteen cells as the expectation. The size check above keeps
        // takeLast() from running on a short row.
        EXPECT_EQ(row.takeLast(), u"") << "no note, battle " << i + 1;
        const QDateTime recorded = QDateTime::fromString(row.takeLast(), Qt::ISODate);
        // Equal times are allowed: the file keeps whole seconds, and battles recorded by a test
        // often share one.
        EXPECT_TRUE(recorded.isValid() && recorded >= last) << "battle " << i + 1;
        last = recorded;
        EXPECT_EQ(row, battles_[i]) << "battle " << i + 1;
    }
    ASSERT_EQ(campaigns.size(), campaigns_.size() + 1);
    for (size_t i = 0; i < campaigns_.size(); ++i) {
        Row row = campaigns[i + 1];
        ASSERT_EQ(row.size(), 16) << "campaign " << i + 1;
        // From the end come off hidden, last_battle and note, in that order; what is left still
        // has started and ended in its middle.
        EXPECT_EQ(row.takeLast(), u"0") << "not hidden, campaign " << i + 1;
        const QDateTime lastBattle = QDateTime::fromString(row.takeLast(), Qt::ISODate);
        EXPECT_EQ(row.takeLast(), u"") << "no note, campaign " << i + 1;
        // Index 5 twice is no slip: once started is taken out, ended moves from 6 to 5. The eleven
        // cells left line up with campaigns_.
        const QDateTime started = QDateTime::fromString(row.takeAt(5), Qt::ISODate);
        const QDateTime ended = QDateTime::fromString(row.takeAt(5), Qt::ISODate);
        EXPECT_TRUE(started.isValid() && lastBattle.isValid() && ended.isValid() &&
                    started <= lastBattle && lastBattle <= ended);
        EXPECT_EQ(row, campaigns_[i]) << "campaign " << i + 1;
    }
    // The awkward name whole, line break and all, in the first game's campaign.
    EXPECT_EQ(campaigns[1][1], awkwardName);
}

TEST_F(HistoryExportTest, ScenariosCountEachScenarioOfEveryCampaign) {
    const robustness::CampaignSetup otto{QStringLiteral("OTTO"), QStringLiteral("MARVEK I"),
                                         QStringLiteral("STANDARD"), 1};
    playCampaign(otto, {{1, 1000}, {2, 600}, {3, 100}});
    // A second campaign of the same player starts again at POLAND. Its 600 joins the first
    // campaign's 1000, so POLAND is fought twice and averages 800, which shows that the counts go
    // across campaigns.
    playCampaign(otto, {{2, 600}});
    playCampaign(
        {QStringLiteral("ANNA"), QStringLiteral("MARVEK II"), QStringLiteral("ALTERNATE"), 3},
        {{1, 1000}, {5, 0}, {3, 400}, {2, 700}});
    ASSERT_FALSE(HasFatalFailure());
    QTemporaryDir out;
    ASSERT_TRUE(store().exportCsv(out.path()).ok());
    QFile file(QDir(out.path()).filePath(QStringLiteral("scenarios.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Split at LF only, so each line keeps its CR, which the expected texts carry too. The LF that
    // ends the last record leaves one empty piece, the final 1 in the count below. This works
    // because no scenario name holds a line break.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Every scenario of both games, fought or not, after the header; the other game's
    // outcomes empty, a retreat one of the outcomes, earning nothing.
    ASSERT_EQ(lines.size(), 1 + 30 + 23 + 1);
    const std::pair<int, const char*> expected[] = {
        {0,
         "game,scenario_number,scenario,fought,BRIL.VICTORY,MAJOR VICTORY,VICTORY,MINOR VICTORY,"
         "TAC.VICTORY,LOSS,RETREAT,average_points\r"},
        {1, "MARVEK I,24,POLAND,2,,1,,1,,0,0,800\r"},
        {2, "MARVEK I,25,WARSAW,1,,0,,1,,0,0,600\r"},
        {3, "MARVEK I,26,NORWAY,1,,0,,0,,1,0,100\r"},
        {4, "MARVEK I,27,LOW COUNTRIES,0,,0,,0,,0,0,\r"},
        {30, "MARVEK I,53,BERLIN,0,,0,,0,,0,0,\r"},
        {31, "MARVEK II,1,MADRID,1,1,,0,,0,0,0,1000\r"},
        {32, "MARVEK II,2,CIECHANOW,1,0,,0,,0,0,1,0\r"},
        {33, "MARVEK II,3,SUOMUSSAIMI,1,0,,0,,1,0,0,400\r"},
        {34, "MARVEK II,4,LILLEHAMMER,1,0,,1,,0,0,0,700\r"},
        {53, "MARVEK II,23,KONRAD,0,0,,0,,0,0,0,\r"},
    };
    for (const auto& [line, text] : expected)
        EXPECT_EQ(lines[line], text) << "line " << line;
}

// A copy of the first battle with other values, as another version of the program might have
// kept it: `values` names them o ("order"), n (scenario number), s (scenario), r (outcome) and
// p (points).
QString oddBattle(const char* values) {
    // The INSERT names no columns, so the SELECT must list them in the table's own order, with o
    // standing where "order" belongs. The inner SELECT is a single row of constants joined to the
    // battle being copied, and the WHERE keeps that to the first battle of the campaign; with two
    // campaigns in the history it would add a copy to each. "order" is quoted because it is an SQL
    // keyword.
    return QStringLiteral(
               "INSERT INTO battles SELECT campaign, o, battle, n, s, r, p, "
               "campaign_score, war_phase, medals, second_medals, england, russia, "
               "usa, recorded, battles_after, retreats_after FROM battles, "
               "(SELECT %1) WHERE \"order\" = 1")
        .arg(QLatin1String(values));
}

TEST_F(HistoryExportTest, ScenariosCountWhatTheRulesDoNotKnowToo) {
    playCampaign(
        {QStringLiteral("ANNA"), QStringLiteral("MARVEK II"), QStringLiteral("STANDARD"), 1},
        {{1, 1000}});
    ASSERT_FALSE(HasFatalFailure());
    // A battle at a scenario outside the table and one with an outcome no game has, as
    // another version of the program might have kept them.
    QStringList oddBattles;
    for (const char* battle : {"2 AS o, 99 AS n, 'ELSEWHERE' AS s, 'VICTORY' AS r, 300 AS p",
                               "3 AS o, 1 AS n, 'MADRID' AS s, 'DRAW' AS r, 50 AS p"})
        oddBattles << oddBattle(battle);
    // Written straight into the database file while the store is in use, without a restart: the
    // export has to count what the table holds at that moment.
    ASSERT_EQ(runStatements(path(QStringLiteral("history.db")), oddBattles).toStdString(), "");
    QTemporaryDir out;
    ASSERT_TRUE(store().exportCsv(out.path()).ok());
    const std::vector<Row> rows = readCsv(out.path(), "scenarios.csv");
    ASSERT_EQ(rows.size(), 1u + 23 + 1);
    // MADRID's DRAW is fought and earns its points, in no outcome's column.
    EXPECT_EQ(rows[1],
              (Row{"MARVEK II", "1", "MADRID", "2", "1", "", "0", "", "0", "0", "0", "525"}));
    // A scenario the rules do not list comes after the 23 they do, with its outcome in the usual
    // column.
    EXPECT_EQ(rows[24],
              (Row{"MARVEK II", "99", "ELSEWHERE", "1", "0", "", "1", "", "0", "0", "0", "300"}));
}

// A scenario number recorded under two names (by another version of the program, say) is
// counted under each of them, as the rules' name alone is.
TEST_F(HistoryExportTest, ScenariosCountANumberUnderEachNameItWasRecordedUnder) {
    playCampaign(
        {QStringLiteral("ANNA"), QStringLiteral("MARVEK II"), QStringLiteral("STANDARD"), 1},
        {{1, 1000}, {2, 700}});
    ASSERT_FALSE(HasFatalFailure());
    // Copies the first battle as a third one, with the same scenario number and outcome but
    // another name and 200 points.
    const QString renamed = QStringLiteral(
        "INSERT INTO battles SELECT campaign, 3, battle, 1, 'MADRID 1936', outcome, 200, "
        "campaign_score, war_phase, medals, second_medals, england, russia, usa, recorded, "
        "battles_after, retreats_after FROM battles WHERE \"order\" = 1");
    ASSERT_EQ(runStatements(path(QStringLiteral("history.db")), {renamed}).toStdString(), "");
    QTemporaryDir out;
    ASSERT_TRUE(store().exportCsv(out.path()).ok());
    const std::vector<Row> rows = readCsv(out.path(), "scenarios.csv");
    ASSERT_EQ(rows.size(), 1u + 23 + 1);
    // Still one battle at 1000. Had the number alone been the key, MADRID would show two battles
    // and an average of 600.
    EXPECT_EQ(rows[1],
              (Row{"MARVEK II", "1", "MADRID", "1", "1", "", "0", "", "0", "0", "0", "1000"}));
    EXPECT_EQ(rows[2],
              (Row{"MARVEK II", "2", "CIECHANOW", "1", "0", "", "1", "", "0", "0", "0", "700"}));
    // The second name gets a line of its own after the 23 of the rules, under the same number 1.
    EXPECT_EQ(rows[24],
              (Row{"MARVEK II", "1", "MADRID 1936", "1", "1", "", "0", "", "0", "0", "0", "200"}));
}

// The window's statistics, read in their own way, count what scenarios.csv counts from the
// battle rows, whatever those hold: after each battle another version of the program, or a
// damaged file, might have kept, both are the same to the byte.
TEST_F(HistoryExportTest, TheWindowsStatisticsCountWhatTheExportCounts) {
    playCampaign(
        {QStringLiteral("ANNA"), QStringLiteral("MARVEK II"), QStringLiteral("STANDARD"), 1},
        {{1, 1000}, {2, 700}, {3, 400}});
    ASSERT_FALSE(HasFatalFailure());
    // Values the table can hold although the window would not write them: numbers outside the
    // scenario table, far above and below it, text where a number belongs, an unknown outcome, a
    // second name for a known number, a very high order and a fraction of a point.
    const struct {
        const char* battle;  // "order" o, scenario number n, scenario s, outcome r, points p
    } odd[] = {
        {"4 AS o, 99 AS n, 'ELSEWHERE' AS s, 'VICTORY' AS r, 300 AS p"},
        {"5 AS o, 1 AS n, 'MADRID' AS s, 'DRAW' AS r, 50 AS p"},
        {"6 AS o, 2 AS n, 'CIECHANOW 1939' AS s, 'LOSS' AS r, 0 AS p"},
        {"7 AS o, 70000 AS n, 'FAR AWAY' AS s, 'VICTORY' AS r, 20 AS p"},
        {"8 AS o, 'X' AS n, 'NO NUMBER' AS s, 'LOSS' AS r, 10 AS p"},
        {"9 AS o, -3 AS n, 'BELOW' AS s, 'VICTORY' AS r, 30 AS p"},
        {"2000000 AS o, 3 AS n, 'SUOMUSSALMI' AS s, 'TAC.VICTORY' AS r, 0.25 AS p"},
    };
    // Compares two ways of counting the same battles: the tallies the store reads for the window,
    // written out as CSV, and the file the export makes. A fresh folder each time keeps an earlier
    // export from being read again.
    const auto same = [this] {
        QTemporaryDir out;
        EXPECT_TRUE(store().exportCsv(out.path()).ok());
        QFile file(QDir(out.path()).filePath(QStringLiteral("scenarios.csv")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(history::scenariosCsv(
                      history::scenarioStatistics(store().scenarioTallies(), store().campaigns()))
                      .toStdString(),
                  file.readAll().toStdString());
    };
    // Once before any odd battle is added, so that a difference in the ordinary case is not put
    // down to the first of them.
    same();
    // The battles add up: each pass keeps those of the passes before, so the last comparison
    // covers all seven beside the three that were played. The trace names the one just added.
    for (const auto& row : odd) {
        SCOPED_TRACE(row.battle);
        ASSERT_EQ(runStatements(path(QStringLiteral("history.db")), {oddBattle(row.battle)})
                      .toStdString(),
                  "");
        same();
    }
}

TEST_F(HistoryExportTest, NameWithALineBreakIsTheSameCampaignAfterARestart) {
    // After the restart the campaign is known again by what the data file gives back. If the name
    // came back changed, at its line break or its letters, the second battle would open a campaign
    // of its own and the count below would be 2.
    setUp({awkwardName, QStringLiteral("MARVEK II"), QStringLiteral("STANDARD"), 1});
    record();
    restart();
    record();
    ASSERT_EQ(store().campaigns().size(), 1u);
    EXPECT_EQ(store().campaigns().front().battles, 2);
}

TEST_F(HistoryExportTest, EmptyHistoryHasTheHeadersOnly) {
    QTemporaryDir out;
    ASSERT_TRUE(store().exportCsv(out.path()).ok());
    EXPECT_EQ(readCsv(out.path(), "campaigns.csv").size(), 1u);
    EXPECT_EQ(readCsv(out.path(), "battles.csv").size(), 1u);
    // Even the scenarios of the rules are left out: their lines appear only for a game that has a
    // campaign.
    EXPECT_EQ(readCsv(out.path(), "scenarios.csv").size(), 1u);
}

// When each campaign was ended, in campaigns.csv: the moment of its END CAMPAIGN, or of the
// ENTER HOF or DEL CAMPAIGN that ended it where none did; nothing while it is open. Its last
// battle stands beside it.
struct EndingRow {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    std::vector<const char*> steps;  // "battle", "end", "enter", "delete", "hide"
    const char* state;
    // Counted from 0 in `steps`: 1 in {"battle", "end", "enter"} is the "end".
    int endedBy;  // the step whose moment `ended` holds; -1 for none
    bool hidden = false;
};
MARVEK_PRINT_AS_TABLE_ROW(EndingRow)

class EndingMomentTest : public HistoryFixture, public ::testing::WithParamInterface<EndingRow> {};

TEST_P(EndingMomentTest, EndedIsTheMomentOfTheEnding) {
    const EndingRow& row = GetParam();
    setUp(otto());
    // One moment for each step, hiding included, so that `endedBy` can be used as its index.
    std::vector<QDateTime> moments;
    QDateTime lastBattle;
    for (const char* step : row.steps) {
        // Apart by more than the second the file writes times to.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        // A string_view compares the text; the bare pointers would compare addresses.
        const std::string_view name(step);
        if (name == "battle")
            record();
        else if (name == "end")
            end();
        else if (name == "enter")
            enter();
        else if (name == "delete")
            remove();
        else if (name == "hide") {
            // Done through the store and not the window. Hiding must set the hidden cell and leave
            // the state, the ending and the last battle as they were.
            ASSERT_TRUE(store().setCampaignHidden(store().campaigns().back().id, true));
        }
        ASSERT_FALSE(HasFatalFailure()) << step;
        // Taken after the step is done, so the time the history wrote down can only be the same or
        // earlier.
        moments.push_back(QDateTime::currentDateTime());
        if (name == "battle")
            lastBattle = moments.back();
    }
    QTemporaryDir out;
    ASSERT_TRUE(store().exportCsv(out.path()).ok());
    QFile file(QDir(out.path()).filePath(QStringLiteral("campaigns.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bool wellFormed = false;
    const std::vector<Row> rows = parseCsv(file.readAll(), &wellFormed);
    ASSERT_TRUE(wellFormed);
    ASSERT_EQ(rows.size(), 2u);
    const Row& campaign = rows[1];
    ASSERT_EQ(campaign.size(), 16);
    EXPECT_EQ(campaign[12], QLatin1String(row.state));
    // A moment read back, to the second, lies within the second before the step's end, and
    // the step before ended 1.2 s before that.
    const auto near = [](const QString& cell, const QDateTime& moment) {
        // The cell has lost its fraction of a second, up to 999 ms, and about 100 ms more are left
        // for the step itself. Example: a step recorded at 10:00:05.900 and finished at
        // 10:00:05.950 reads as 10:00:05, which is 950 ms before its moment and passes. The step
        // before finished at least 1200 ms earlier, so its time is too old to pass for this one.
        const QDateTime read = QDateTime::fromString(cell, Qt::ISODate);
        return read.isValid() && read <= moment && read.msecsTo(moment) < 1100;
    };
    // An open campaign must have an empty cell, even when it was ended once and a battle then took
    // it on again.
    if (row.endedBy < 0)
        EXPECT_EQ(campaign[6], u"");
    else
        EXPECT_TRUE(near(campaign[6], moments[static_cast<size_t>(row.endedBy)]))
            << campaign[6].toStdString();
    // Only a battle moves this time; ending, entering, deleting or hiding the campaign afterwards
    // leaves it alone.
    EXPECT_TRUE(near(campaign[14], lastBattle)) << campaign[14].toStdString();
    EXPECT_EQ(campaign[15], row.hidden ? u"1" : u"0");
}

// Two rules show in these rows: a later ENTER HOF or DEL CAMPAIGN does not replace the moment of
// an earlier END CAMPAIGN, and a battle after the end opens the campaign again and clears it.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingMomentTest,
    ::testing::Values(EndingRow{"open", {"battle", "battle"}, "open", -1},
                      EndingRow{"ended", {"battle", "end"}, "ended", 1},
                      EndingRow{"entered_after_its_end", {"battle", "end", "enter"}, "entered", 1},
                      EndingRow{"deleted_while_open", {"battle", "delete"}, "abandoned", 1},
                      EndingRow{
                          "deleted_after_its_end", {"battle", "end", "delete"}, "abandoned", 1},
                      EndingRow{"taken_on_by_a_battle", {"battle", "end", "battle"}, "open", -1},
                      EndingRow{"hidden", {"battle", "end", "hide"}, "ended", 1, true}),
    [](const ::testing::TestParamInfo<EndingRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing

namespace marvek::testing {
namespace {

// What stands at campaigns.csv before the export, and what becomes of it.
enum class Before { LinkToAFile, DanglingLink, ReadOnlyFile, Directory };
// One obstacle at the place of campaigns.csv; battles.csv has a free place in every row, so its
// absence after a refusal shows that the export stopped before putting anything there.
struct TargetRow {
    const char* name;
    Before before;
    const char* refusal;  // part of the reason, or none when the export goes through
};
MARVEK_PRINT_AS_TABLE_ROW(TargetRow)

class ExportTargetTest : public HistoryExportTest,
                         public ::testing::WithParamInterface<TargetRow> {};

TEST_P(ExportTargetTest, ReplacesTheEntryItselfOrRefusesWithTheReason) {
    const TargetRow& row = GetParam();
    setUp(anna());
    record();
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    const QString target = QDir(out.path()).filePath(QStringLiteral("campaigns.csv"));
    // In a folder of its own, so that a write which follows a link out of the export folder can be
    // told from one that replaces the link.
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("mine.txt"));
    const QByteArray kept = "the player's own file\n";
    {
        // The block closes the file, and with that flushes it, before the cases below link to it
        // or copy it.
        QFile own(outside);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly) && own.write(kept) == kept.size());
    }
    switch (row.before) {
        case Before::LinkToAFile:
            // The first argument is what the link points to, the second the link itself.
            ASSERT_TRUE(QFile::link(outside, target));
            break;
        case Before::DanglingLink:
            // "gone" is never created by the test. If it exists after the export, something was
            // written through the link.
            ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath("gone"), target));
            break;
        case Before::ReadOnlyFile:
            ASSERT_TRUE(QFile::copy(outside, target));
            // Set after the copy, which needs to write the file first.
            ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
            break;
        case Before::Directory:
            ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("campaigns.csv")));
            break;
    }

    const history::ExportResult result = store().exportCsv(out.path());

    // What lies outside the folder is never touched.
    EXPECT_EQ(contentOf(outside), kept);
    EXPECT_FALSE(QFileInfo::exists(QDir(elsewhere.path()).filePath("gone")));
    if (row.refusal) {
        EXPECT_TRUE(result.problem.contains(QLatin1String(row.refusal)))
            << result.problem.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).filePath("battles.csv")));
        // Only this case has contents to lose: the file must still hold the old bytes and still be
        // read-only, so the export may not lift the protection for a moment and forget it.
        if (row.before == Before::ReadOnlyFile) {
            EXPECT_EQ(contentOf(target), kept);
            // The owner's bits as they were: the file did not become writable.
            EXPECT_EQ(
                QFile::permissions(target) &
                    (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
                QFileDevice::ReadOwner);
        }
    } else {
        ASSERT_TRUE(result.ok()) << result.problem.toStdString();
        // The name now belongs to a plain file: the link was replaced and its target left as it
        // was.
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(readCsv(out.path(), "campaigns.csv").size(), 2u);
    }
    // Checked after success and refusal alike: no temporary file may stay behind. Hidden and
    // System are needed to list names that entryList() would otherwise leave out.
    EXPECT_EQ(QDir(out.path())
                  .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                  .filter(QStringLiteral(".part")),
              QStringList());
}

TEST_F(HistoryExportTest, AFullDiskLeavesTheOldPairAndNamesTheCause) {
    setUp(anna());
    // One battle is enough: the statement below pairs it with the numbers 2 to 300, which makes
    // 300 battles in a single campaign.
    record();
    // Battles enough that battles.csv needs pages a full disk does not have.
    ASSERT_EQ(runStatements(
                  path(QStringLiteral("history.db")),
                  {"WITH RECURSIVE n(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM n WHERE k < 300) "
                   "INSERT INTO battles SELECT campaign, k, battle, scenario_number, scenario, "
                   "outcome, points, campaign_score, war_phase, medals, second_medals, england, "
                   "russia, usa, recorded, battles_after, retreats_after FROM battles, n"})
                  .toStdString(),
              "");

    QTemporaryDir out;
    // Mounting may not be possible where the tests run; the test is then skipped with the reason,
    // not failed.
    if (const QString problem = robustness::mountTinyFilesystem(out.path(), 128);
        !problem.isEmpty())
        GTEST_SKIP() << "no tiny filesystem to fill: " << problem.toStdString();
    // Texts no export would write, so that an old file is known from a new one at a glance. They
    // are written before the disk is filled, while there is still room.
    const QByteArray oldCampaigns = "old campaigns\r\n";
    const QByteArray oldBattles = "old battles\r\n";
    for (const auto& [name, bytes] :
         {std::pair{"campaigns.csv", oldCampaigns}, std::pair{"battles.csv", oldBattles}}) {
        QFile file(QDir(out.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // Full but for one page: campaigns.csv would fit, battles.csv not.
    const QString filler = QDir(out.path()).filePath(QStringLiteral(".filler"));
    // The filler takes all the space that is left; cutting its end off then gives back exactly as
    // much as the export is to have.
    EXPECT_EQ(robustness::fillFilesystem(filler).toStdString(), "");
    QFile fill(filler);
    // The max() keeps the size from going below zero when the filler is smaller than one page of
    // 4096 bytes.
    ASSERT_TRUE(fill.resize(std::max<qint64>(0, fill.size() - 4096)));

    const history::ExportResult result = store().exportCsv(out.path());

    // The system's own wording must reach the player, whatever its capitals.
    EXPECT_TRUE(result.problem.contains(QLatin1String("No space left"), Qt::CaseInsensitive))
        << result.problem.toStdString();
    // The first file alone would have found room, yet it is not replaced either: the two change
    // together or not at all, so that campaigns and battles of different exports never stand side
    // by side.
    EXPECT_EQ(contentOf(QDir(out.path()).filePath("campaigns.csv")), oldCampaigns);
    EXPECT_EQ(contentOf(QDir(out.path()).filePath("battles.csv")), oldBattles);
    // Removed first, so that the listing shows only what the export left: the two old files, in
    // order of name, and no half-written one.
    QFile::remove(filler);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Hidden | QDir::Files),
              QStringList({"battles.csv", "campaigns.csv"}));
    // Before `out` goes out of scope and removes its folder, which could not be deleted with a
    // filesystem still mounted on it.
    robustness::unmount(out.path());
}

// Links are replaced and so have no refusal; a read-only file and a directory are refused, and the
// word given must occur in the reason shown.
INSTANTIATE_TEST_SUITE_P(
    Targets, ExportTargetTest,
    ::testing::Values(TargetRow{"link_to_a_file", Before::LinkToAFile, nullptr},
                      TargetRow{"dangling_link", Before::DanglingLink, nullptr},
                      TargetRow{"read_only_file", Before::ReadOnlyFile, "read-only"},
                      TargetRow{"directory", Before::Directory, "directory"}),
    [](const ::testing::TestParamInfo<TargetRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
