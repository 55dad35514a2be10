// SPDX-License-Identifier: GPL-3.0-or-later
// The "CAMPAIGN HISTORY" window on real widgets, opened from the real main window: Ctrl+H and
// the context menu, the running campaign's chart and battles, following the history as it
// changes, the sortable campaign table, Esc and the close button, and the files it saves.

#include <QAbstractItemModel>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedBarSeries>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <memory>

#include "history/history_store.h"
#include "history_view_fixture.h"
#include "history_window/history_settings.h"
#include "plain_history.h"
#include "robustness/fault_places.h"
#include "support/qt_printers.h"

// Readable failures: GoogleTest finds this through the Qt types' namespace.
inline void PrintTo(const QPointF& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace marvek::testing {
namespace {

using history::BattleRecord;
using history::CampaignRecord;
using history::CampaignState;

// Exercises the history window from opening to closing: a test starts the program, gives it a
// history, opens the window with its keys, and reads back table cells, chart series, labels, kept
// settings and written files. The history is either sampleHistory(), a plain object that a test
// alters before calling historyChanged(), or the real store, filled by pressing the main window's
// buttons. The window may catch up after the call returns, so many checks wait with qWaitFor or
// process events first. restart() stands for the program's next run, which finds the settings of
// the one before. Answers to dialogs are set up before the click that opens them.
QDateTime at(int day, int hour) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
}

// The day is a day of March and must be valid for it; both start and end fall on it. The filter
// test reads it back from the Started column to tell which campaigns are shown, so there the day
// has to equal the id.
CampaignRecord campaign(qint64 id, const char* player, const char* game, int day,
                        std::optional<double> finalScore, CampaignState state) {
    CampaignRecord c;
    c.id = id;
    c.player = QString::fromUtf8(player);
    c.game = QString::fromLatin1(game);
    c.type = QStringLiteral("STANDARD");
    c.difficulty = QStringLiteral("HARD");
    c.started = at(day, 10);
    c.ended = at(day, 18);
    c.finalScore = finalScore;
    c.state = state;
    // A war outcome goes with a final score; a campaign still open has neither.
    if (finalScore)
        c.warOutcome = QStringLiteral("VICTORY");
    return c;
}

BattleRecord battle(qint64 campaignId, int order, const char* outcome, double points,
                    double score) {
    return plainBattle(campaignId, order, outcome, points, score);
}

// Two campaigns of each game. The first has two battles, the fourth is running with two battles
// and a retreat between them, and the second and third have none, which the tests of the plain "No
// battle" line rely on. The scores are chosen so that sorting them as numbers changes the order.
PlainHistory sampleHistory() {
    PlainHistory h;
    h.campaigns = {campaign(1, "E.V.MANSTEIN", "MARVEK I", 1, 6120, CampaignState::Entered),
                   campaign(2, "W.MODEL", "MARVEK I", 2, 4385, CampaignState::Ended),
                   campaign(3, "E.ROMMEL", "MARVEK II", 3, 3675, CampaignState::Entered),
                   campaign(4, "H.HOTH", "MARVEK II", 4, std::nullopt, CampaignState::Open)};
    // Three rows but two battles: the retreat is counted apart.
    h.campaigns[3].battles = 2;
    h.campaigns[3].retreats = 1;
    h.battles = {battle(1, 1, "VICTORY", 300, 300), battle(1, 2, "LOSS", -50, 250),
                 battle(4, 1, "MAJOR VICTORY", 400, 400), battle(4, 2, "RETREAT", 0, 400),
                 battle(4, 3, "TAC.VICTORY", 150, 550)};
    // As Bat has them: a retreat leaves the battle count as it was.
    h.battles[3].battle.clear();
    // The row's place in the campaign is 3 and its battle number 2, because the retreat took no
    // number. The chart goes by the number and puts this battle at 4.
    h.battles[4].battle = QStringLiteral("2");
    h.running = 4;
    return h;
}

// Helpers for reading the window as the player sees it: cells through the model the view shows, so
// after sorting and filtering, and clicks sent to the views' viewports at places worked out from
// their layout.
class HistoryWindowTest : public HistoryViewFixture {
protected:
    // The access refers to the caller's history, so rows added to it later are what the window
    // reads after historyChanged().
    MainWindow& startWith(PlainHistory& history) {
        MainWindow& main = start();
        main.setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
        return main;
    }
    // The window opened on `history`, in a program started with it.
    QWidget* openOn(PlainHistory& history) {
        startWith(history);
        return openWithKeys();
    }
    // The texts of one column of a table, top to bottom as shown.
    static QStringList column(QTableView* table, int column) {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, column).data().toString();
        return texts;
    }
    // Columns are looked up by heading, so the tests do not depend on the order of the columns.
    // When the heading is missing the failure is recorded and column 0 returned, which keeps the
    // caller running with a valid index.
    static int headingColumn(QTableView* table, const char* heading) {
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            if (table->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(heading))
                return c;
        }
        ADD_FAILURE() << "no column " << heading;
        return 0;
    }
    static QList<QPointF> chartScores(QWidget* history) {
        QChart* chart = part<QChartView>(history, "scoreChart")->chart();
        // The first line series is the score. Bars and the retreats' scatter marks are series of
        // other classes, which the cast passes over.
        for (QAbstractSeries* series : chart->series()) {
            if (auto* line = qobject_cast<QLineSeries*>(series))
                return line->points();
        }
        ADD_FAILURE() << "no score line";
        return {};
    }
    static void clickHeading(QTableView* table, int column) {
        QHeaderView* header = table->horizontalHeader();
        // The middle of the heading is clicked, since a press near its edge would start a resize
        // and not a sort. The position is taken in the viewport's coordinates, which take
        // scrolling into account.
        const QPoint middle(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    }
    // Clicks the row's first cell where it is drawn, so the row must be scrolled into view for the
    // click to land.
    static void clickRow(QTableView* table, int row) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, 0)).center());
    }
};

TEST_F(HistoryWindowTest, CtrlHShowsTheRunningCampaignAndFollowsIt) {
    PlainHistory history = sampleHistory();
    startWith(history);
    // Taken before the window opens and compared after it has been read: showing the history must
    // leave the main window's form as it was.
    const FormSnapshot before = form().snapshot();
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), u"CAMPAIGN HISTORY");
    // A window of its own that is not modal, so the player can go on recording battles in the main
    // window while it is open.
    EXPECT_TRUE(shown->isWindow());
    EXPECT_FALSE(shown->isModal());

    auto* battles = part<QTableView>(shown, "battleTable");
    EXPECT_EQ(column(battles, headingColumn(battles, "Outcome")),
              (QStringList{"MAJOR VICTORY", "RETREAT", "TAC.VICTORY"}));
    // Battle n stands at 2n along the axis, a retreat after it at 2n + 1.
    EXPECT_EQ(chartScores(shown), (QList<QPointF>{{2, 400}, {3, 400}, {4, 550}}));
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    EXPECT_EQ(campaigns->currentIndex().siblingAtColumn(0).data().toString(), u"H.HOTH");
    // The average is taken over campaigns that have a final score: (6120 + 4385) / 2 = 5252.5 for
    // the first game. The second game's running campaign counts among the two shown but not in its
    // average, which stays 3675.
    EXPECT_EQ(part<QLabel>(shown, "gameSummaries")->text(),
              u"MARVEK I: 2 of 2 campaigns shown; 2 with a final score: best 6120, average 5252.5\n"
              u"MARVEK II: 2 of 2 campaigns shown; 1 with a final score: best 3675, average 3675");
    EXPECT_EQ(form().snapshot(), before);

    // The next battle is shown as soon as the history has it.
    history.battles.push_back(battle(4, 4, "LOSS", -20, 530));
    // As the fourth row with a retreat among those before it, this is battle 3, so its point is
    // expected at 2 x 3 = 6.
    history.battles.back().battle = QStringLiteral("3");
    window().historyChanged();
    // The wait comes first, because the chart and the table are compared next and must both have
    // the new row.
    EXPECT_TRUE(QTest::qWaitFor([battles] { return battles->model()->rowCount() == 4; }));
    EXPECT_EQ(chartScores(shown).last(), QPointF(6, 530));
    // A new campaign begins: the window follows it.
    history.campaigns.push_back(campaign(5, "F.PAULUS", "MARVEK II", 5, {}, CampaignState::Open));
    history.battles.push_back(battle(5, 1, "VICTORY", 250, 250));
    // The window was showing the running campaign, so it moves on when another becomes the running
    // one. A campaign the player picked by a click stays, as a later test shows.
    history.running = 5;
    window().historyChanged();
    // The chosen row is compared by its player's name and not by its number, since a new campaign
    // can change the rows.
    EXPECT_TRUE(QTest::qWaitFor([campaigns] {
        return campaigns->currentIndex().siblingAtColumn(0).data().toString() == u"F.PAULUS";
    }));
    EXPECT_EQ(chartScores(shown), (QList<QPointF>{{2, 250}}));
}

TEST_F(HistoryWindowTest, CtrlZAndCtrlYInTheHistoryWindowUndoAndRedoTheMainWindowsAction) {
    startWithStore();
    typeName(QStringLiteral("K.ARNSBERG"));
    // ComGAM is pressed twice to get to the second game; the other buttons once each.
    for (const char* button : {"ComGAM", "ComGAM", "ComCAMP", "ComDIF"})
        click(QString::fromLatin1(button));
    recordBattle();
    recordBattle();
    // The state with both battles recorded, which each redo below has to restore exactly.
    const FormSnapshot recorded = form().snapshot();
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* battles = part<QTableView>(shown, "battleTable");
    ASSERT_EQ(battles->model()->rowCount(), 2);
    shown->activateWindow();
    // Shortcuts go to the active window, so the test stops here if the history window did not
    // become it.
    ASSERT_TRUE(QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }));

    // The key is sent to the table and not to the window itself: the table must let it through.
    // The form changes at once, while the table follows after a wait.
    QTest::keyClick(battles, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(form().snapshot(), recorded);
    EXPECT_TRUE(QTest::qWaitFor([battles] { return battles->model()->rowCount() == 1; }));
    // Both ways of writing redo are tried. The undo at the end of each round gives the next round
    // a step to put back.
    for (const QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        QTest::keySequence(shown, QKeySequence(redo));
        EXPECT_EQ(form().snapshot(), recorded);
        EXPECT_TRUE(QTest::qWaitFor([battles] { return battles->model()->rowCount() == 2; }));
        QTest::keyClick(battles, Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HistoryWindowTest, FollowsTheProgramsHistoryThroughOkAndUndoAndExportsIt) {
    startWithStore();
    typeName(QStringLiteral("K.ARNSBERG"));
    for (const char* button : {"ComGAM", "ComGAM", "ComCAMP", "ComDIF"})
        click(QString::fromLatin1(button));
    recordBattle();
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* battles = part<QTableView>(shown, "battleTable");
    const int score = headingColumn(battles, "Score");
    // The expected score is read from the main window's own label, so the test needs no knowledge
    // of how a battle is scored.
    EXPECT_EQ(column(battles, score), QStringList{shownText("CSco")});

    // OK in the main window, with the history open beside it.
    recordBattle();
    EXPECT_TRUE(QTest::qWaitFor([battles] { return battles->model()->rowCount() == 2; }));
    EXPECT_EQ(column(battles, score).last(), shownText("CSco"));
    EXPECT_EQ(chartScores(shown).size(), 2);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    EXPECT_EQ(column(campaigns, headingColumn(campaigns, "Player")), QStringList{"K.ARNSBERG"});
    EXPECT_EQ(column(campaigns, headingColumn(campaigns, "Battles")), QStringList{"2"});

    // The undo is made in the main window this time, with the history window open beside it as a
    // mere onlooker.
    activateMainWindow();
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([battles] { return battles->model()->rowCount() == 1; }));
    EXPECT_EQ(column(battles, score), QStringList{shownText("CSco")});

    const QString folder = path(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder is given to the dialog in advance; the click on the button then runs through to
    // the end of the export.
    answerFileDialog(folder);
    QTest::mouseClick(part<QPushButton>(shown, "exportCsv"), Qt::LeftButton);
    QFile campaignsCsv(QDir(folder).filePath(QStringLiteral("campaigns.csv")));
    QFile battlesCsv(QDir(folder).filePath(QStringLiteral("battles.csv")));
    ASSERT_TRUE(campaignsCsv.open(QIODevice::ReadOnly));
    ASSERT_TRUE(battlesCsv.open(QIODevice::ReadOnly));
    // The player's name stands once in campaigns.csv, since both battles belonged to one campaign.
    // The undone battle must be missing from battles.csv as well as from the table.
    EXPECT_EQ(campaignsCsv.readAll().count("K.ARNSBERG"), 1);
    EXPECT_EQ(battlesCsv.readAll().count("\r\n"), 2);  // the header and the one battle left
    EXPECT_TRUE(part<QLabel>(shown, "historyStatus")->text().contains(QStringLiteral("Wrote")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HistoryWindowTest, InAFolderThatCannotBeWrittenItStillShowsTheHistory) {
    startWithStore();
    typeName(QStringLiteral("K.ARNSBERG"));
    for (const char* button : {"ComGAM", "ComGAM", "ComCAMP", "ComDIF"})
        click(QString::fromLatin1(button));
    recordBattle();
    recordBattle();
    // The program ends, and history.db is the whole history.
    restart();
    store_.reset();
    // SQLite removes its write-ahead file when the last connection closes cleanly. Were it still
    // there, part of the history could lie in it, and a folder made read-only would be a different
    // case from the one tested.
    ASSERT_FALSE(QFile::exists(path(QStringLiteral("history.db-wal"))));
    // The helper returns a text when it could not do its work, for instance for lack of rights;
    // the test is then skipped and not failed.
    if (const QString problem = robustness::makeReadOnly(path(QString())); !problem.isEmpty())
        GTEST_SKIP() << "cannot make the folder read-only: " << problem.toStdString();
    // Restores the folder in a destructor, so that it happens also when an assertion below leaves
    // the test early; the temporary folder could not be deleted otherwise.
    const struct Writable {
        QString folder;
        // The store still reads there: the mount is then let go once it closes.
        ~Writable() {
            if (!robustness::makeWritable(folder).isEmpty())
                robustness::unmount(folder);
        }
    } writable{path(QString())};

    // A second start over the same folder, which opens the store again, now without being able to
    // write there.
    startWithStore();
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    EXPECT_EQ(column(campaigns, headingColumn(campaigns, "Player")), QStringList{"K.ARNSBERG"});
    // The two battles are checked both as the campaign's count and as rows of the battle table,
    // which shows that reading works for more than the list of campaigns.
    EXPECT_EQ(column(campaigns, headingColumn(campaigns, "Battles")), QStringList{"2"});
    EXPECT_EQ(part<QTableView>(shown, "battleTable")->model()->rowCount(), 2);
}

// After an action the window reads again only the campaigns it can have changed: through a
// campaign abandoned, a new one begun, and both taken back and done again, the open window shows
// every campaign as a whole read of the history does.
TEST_F(HistoryWindowTest, FollowsEachActionAsAWholeReadShowsTheHistory) {
    startWithStore();
    typeName(QStringLiteral("K.ARNSBERG"));
    for (const char* button : {"ComGAM", "ComCAMP", "ComDIF"})
        click(QString::fromLatin1(button));
    recordBattle();
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    // Every campaign shown, abandoned and replaced ones too.
    QTest::mouseClick(part<QCheckBox>(shown, "showSetAside"), Qt::LeftButton);
    // Players, battle counts and states are strung together as one list, in the same order as
    // wholeRead builds its own. The states are put in lower case, so that the window's capital
    // letters do not count as a difference.
    const auto rows = [campaigns] {
        QStringList texts;
        for (const char* heading : {"Player", "Battles"})
            texts << column(campaigns, headingColumn(campaigns, heading));
        for (const QString& state : column(campaigns, headingColumn(campaigns, "State")))
            texts << state.toLower();
        return texts;
    };
    // Reads the store afresh on each call and knows nothing of the window, which makes it the
    // measure for what the window has pieced together from partial reads.
    const auto wholeRead = [this] {
        QStringList players, battles, states;
        for (const CampaignRecord& campaign : store_->campaigns()) {
            players << campaign.player;
            battles << QString::number(campaign.battles);
            states << history::stateName(campaign.state);
        }
        return players + battles + states;
    };
    // Both lists are built again at every try, so the wait ends when window and store agree,
    // whichever of them was behind. On failure both are printed with the name of the action.
    const auto agrees = [&](const char* after) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == wholeRead(); }))
            << after << ": the window shows " << rows().join(u',').toStdString() << ", the history "
            << wholeRead().join(u',').toStdString();
    };
    // The main window is made active before each key, so that the undo and redo go through its own
    // shortcuts and the history window only follows.
    const auto key = [this](Qt::Key pressed) {
        activateMainWindow();
        QTest::keyClick(&window(), pressed, Qt::ControlModifier);
    };
    // The table is sorted by when each campaign began: the same order as the history's.
    dialogs().answer(true);
    // Asks before it deletes, hence the answer given above. The campaign stays in the history as
    // set aside, which is why the box showing such campaigns was ticked earlier.
    click(QStringLiteral("ComDELCAR"));
    agrees("DEL CAMPAIGN");
    typeName(QStringLiteral("H.HOTH"));
    for (const char* button : {"ComGAM", "ComCAMP", "ComDIF"})
        click(QString::fromLatin1(button));
    recordBattle();
    agrees("a new campaign's first battle");
    recordBattle();
    agrees("its second battle");
    // Three steps lie on the undo side above the first campaign's battle: the deletion and the new
    // campaign's two battles. They are taken back newest first, so the last undo brings the
    // deleted campaign back to life.
    for (int step = 0; step < 3; ++step) {
        key(Qt::Key_Z);
        agrees("an undo");
    }
    // The same three are done again in their first order, and the window is compared after each,
    // not just at the end, so a difference that a later step would cover up is still seen.
    for (int step = 0; step < 3; ++step) {
        key(Qt::Key_Y);
        agrees("a redo");
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HistoryWindowTest, SaysBesideTheBattlesWhatWasNotRecorded) {
    PlainHistory history = sampleHistory();
    // The messages are kept by campaign id; 4 is the running campaign, which the window shows on
    // opening.
    history.notRecorded[4] = {QStringLiteral("battle 2 not recorded")};
    startWith(history);
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* line = part<QLabel>(shown, "gapsLine");
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("battle 2 not recorded"));

    history.notRecorded.clear();
    window().historyChanged();
    // With the messages gone the line itself must go, and not stay as an empty strip.
    EXPECT_TRUE(QTest::qWaitFor([line] { return !line->isVisible(); }));
}

TEST_F(HistoryWindowTest, ChartMarksEachOutcomeInItsOwnColour) {
    PlainHistory history = sampleHistory();
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    QStringList outcomes;
    // A set keeps equal colours once, so two outcomes drawn in the same colour would give a size
    // of 1 below.
    QSet<QRgb> colours;
    for (QAbstractSeries* series : part<QChartView>(shown, "scoreChart")->chart()->series()) {
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            // A set has a value for each place from 0 up to the last battle's. The last battle is
            // number 2 and stands at 4, so there are five places, including the retreat's at 3.
            for (QBarSet* set : bars->barSets()) {
                outcomes << set->label();
                colours << set->color().rgb();
                // Each battle's points stand in its outcome's set alone, at its place.
                EXPECT_EQ(set->count(), 5);
            }
        }
    }
    // Outcomes the campaign does not have get no set, and the retreat, which brought no points,
    // has no bar either.
    EXPECT_EQ(outcomes, (QStringList{"MAJOR VICTORY", "TAC.VICTORY"}));
    EXPECT_EQ(colours.size(), 2);
    // The retreat is a mark of its own on the score line, between battles 1 and 2.
    QStringList marks;
    for (QAbstractSeries* series : part<QChartView>(shown, "scoreChart")->chart()->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            marks << scatter->name();
            EXPECT_EQ(scatter->points(), (QList<QPointF>{{3, 400}}));
            // The retreat's mark must be visible: a scatter series in a transparent colour would
            // pass the check of its points and show nothing.
            EXPECT_NE(scatter->color(), QColor(Qt::transparent));
        }
    }
    EXPECT_EQ(marks, QStringList{"RETREAT"});
}

TEST_F(HistoryWindowTest, ChartLabelsLongCampaignsAndSharesOneGrid) {
    PlainHistory history = sampleHistory();
    // Sixty battles with a loss now and then, and an empty campaign at the end.
    history.battles.clear();
    double score = 0;
    for (int n = 1; n <= 60; ++n) {
        // Battles 7, 14 and so on up to 56 are lost, eight in all, so the score ends at 52 x 120 -
        // 8 x 40 = 5920. The score itself stays above zero while single points go down to -40,
        // which forces the score axis to leave room below zero for the sake of the points.
        const bool lost = n % 7 == 0;
        score += lost ? -40 : 120;
        history.battles.push_back(battle(4, n, lost ? "LOSS" : "VICTORY", lost ? -40 : 120, score));
    }
    startWith(history);
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    QChart* chart = part<QChartView>(shown, "scoreChart")->chart();
    const auto bottom = chart->axes(Qt::Horizontal);
    // Asserted before first() is called, which needs a list that is not empty.
    ASSERT_EQ(bottom.size(), 1);
    auto* battles = qobject_cast<QCategoryAxis*>(bottom.first());
    ASSERT_NE(battles, nullptr);
    // Sixty battles by fives would need twelve labels, so each tenth is labelled.
    EXPECT_EQ(battles->categoriesLabels(), (QStringList{"10", "20", "30", "40", "50", "60"}));
    // One grid: the score axis draws it, the points axis's ticks fall on its lines.
    const auto values = chart->axes(Qt::Vertical);
    ASSERT_EQ(values.size(), 2);
    // The score axis comes first and the points axis second; the checks below depend on that
    // order.
    auto* scoreAxis = qobject_cast<QValueAxis*>(values[0]);
    auto* pointsAxis = qobject_cast<QValueAxis*>(values[1]);
    ASSERT_TRUE(scoreAxis && pointsAxis);
    // If more than one axis drew its grid, lines that differ by a rounding would show as double.
    // Equal tick counts make the points axis's ticks fall on the score axis's lines.
    EXPECT_TRUE(scoreAxis->isGridLineVisible());
    EXPECT_FALSE(pointsAxis->isGridLineVisible());
    EXPECT_FALSE(battles->isGridLineVisible());
    EXPECT_EQ(scoreAxis->tickCount(), pointsAxis->tickCount());
    // The zero lines meet: the same share of each axis lies below zero.
    EXPECT_DOUBLE_EQ(scoreAxis->min() / (scoreAxis->max() - scoreAxis->min()),
                     pointsAxis->min() / (pointsAxis->max() - pointsAxis->min()));
    // With two scales side by side the colour of the numbers is what tells them apart.
    EXPECT_NE(scoreAxis->labelsColor(), pointsAxis->labelsColor());

    // A campaign without battles, and no campaign at all, show a plain line, not axes.
    clickRow(part<QTableView>(shown, "campaignTable"), 0);
    auto* plain = part<QLabel>(shown, "noBattles");
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(part<QChartView>(shown, "scoreChart")->isVisible());
    // The running campaign is reset together with the rows, so that the history does not name a
    // campaign it no longer has.
    history.campaigns.clear();
    history.battles.clear();
    history.running.reset();
    window().historyChanged();
    EXPECT_TRUE(QTest::qWaitFor([plain] { return plain->text() == u"No campaign recorded yet"; }));
    EXPECT_TRUE(plain->isVisible());
}

TEST_F(HistoryWindowTest, TheNewestBattlesOfALongCampaignAreShownWholeAtTheBottom) {
    PlainHistory history = sampleHistory();
    history.battles.clear();
    for (int n = 1; n <= 60; ++n)
        history.battles.push_back(battle(4, n, "VICTORY", 100, 100.0 * n));
    // Only the newest battle has a long scenario, so the column fits it only if the last row is
    // measured too and not just the first ones.
    history.battles.back().scenario = QStringLiteral("THE LAST SCENARIO OF A LONG CAMPAIGN");
    startWith(history);
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* battles = part<QTableView>(shown, "battleTable");
    const int scenario = headingColumn(battles, "Scenario");
    // The index is looked up at each call, because the table has grown by one row the second time
    // and the newest battle is another one.
    const auto newestShownWhole = [battles, scenario] {
        const QModelIndex newest =
            battles->model()->index(battles->model()->rowCount() - 1, scenario);
        // In view from top to bottom, and not cut at its end.
        const QRect place = battles->visualRect(newest);
        // The row must lie wholly inside the viewport, and the column must be at least as wide as
        // the view's own hint for the cell, or the name would end in an ellipsis.
        return place.top() >= 0 && place.bottom() < battles->viewport()->height() &&
               battles->columnWidth(scenario) >= battles->sizeHintForIndex(newest).width();
    };
    EXPECT_TRUE(newestShownWhole());
    // An "OK" brings a battle with a longer name still.
    history.battles.push_back(battle(4, 61, "VICTORY", 100, 6100));
    history.battles.back().scenario =
        QStringLiteral("THE VERY LAST SCENARIO OF A LONG LONG CAMPAIGN");
    window().historyChanged();
    // The row has to be in the table before its place is measured; otherwise the check would pass
    // on the old last row.
    EXPECT_TRUE(QTest::qWaitFor([battles] { return battles->model()->rowCount() == 61; }));
    EXPECT_TRUE(newestShownWhole());
}

TEST_F(HistoryWindowTest, DifficultySortsInItsOrderAndPrestigeAsANumber) {
    PlainHistory history = sampleHistory();
    // Odd ids get a word in the first game, even ids a number in the second, in mixed order, so
    // that an order by id or by game would not pass for the right one.
    const char* difficulties[] = {"HARD", "100", "EASY", "25", "NORMAL", "300"};
    history.campaigns.clear();
    for (qint64 id = 1; id <= 6; ++id) {
        history.campaigns.push_back(campaign(id, "P", id % 2 ? "MARVEK I" : "MARVEK II",
                                             static_cast<int>(id), {}, CampaignState::Ended));
        history.campaigns.back().difficulty = QLatin1String(difficulties[id - 1]);
    }
    startWith(history);
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    const int difficulty = headingColumn(campaigns, "Difficulty");
    // Sorted upwards, the words come first in their own order, EASY, NORMAL, HARD, and then the
    // numbers by value. As texts "100" would stand before "25" and "HARD" before "NORMAL".
    clickHeading(campaigns, difficulty);
    EXPECT_EQ(column(campaigns, difficulty),
              (QStringList{"EASY", "NORMAL", "HARD", "25", "100", "300"}));
    // The heading tells a screen reader which way it is sorted.
    EXPECT_EQ(campaigns->model()
                  ->headerData(difficulty, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                  .toString(),
              u"sorted ascending");
    // A second click on the same heading turns the order round, and its description for screen
    // readers must turn with it.
    clickHeading(campaigns, difficulty);
    EXPECT_EQ(campaigns->model()
                  ->headerData(difficulty, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                  .toString(),
              u"sorted descending");
    // The next column's heading is not the one sorted by and must offer no description at all.
    EXPECT_FALSE(campaigns->model()
                     ->headerData(difficulty + 1, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                     .isValid());
}

TEST_F(HistoryWindowTest, KeepsItsPlaceSortAndSelectedCampaignAndFitsTheScreen) {
    PlainHistory history = sampleHistory();
    // Seventy-six more campaigns make the table longer than its view. The remainder by 28 plus 1
    // keeps the day between 1 and 28, a valid date for each of them.
    for (qint64 id = 5; id <= 80; ++id)
        history.campaigns.push_back(campaign(id, "P", "MARVEK I", static_cast<int>(id % 28) + 1,
                                             100, CampaignState::Ended));
    startWith(history);
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    const QRect screen = shown->screen()->availableGeometry();
    // The frame is checked, title bar and borders included, not just the window's contents.
    EXPECT_TRUE(screen.contains(shown->frameGeometry())) << shown->frameGeometry().x();
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    // Two clicks on one heading: the first sorts upwards, the second downwards.
    clickHeading(campaigns, headingColumn(campaigns, "Player"));
    clickHeading(campaigns, headingColumn(campaigns, "Player"));
    shown->move(screen.topLeft() + QPoint(10, 20));
    shown->resize(780, 560);
    // The running campaign, H.HOTH, is last by player downwards: kept in view when smaller
    // (at this width the filter takes two lines).
    shown->resize(780, 440);
    // The resize takes effect in the layout when its events are handled; without this the row's
    // place would be measured in the old layout.
    QApplication::processEvents();
    // It is enough that part of the chosen row is in view. visualRect gives a place outside the
    // viewport for a row scrolled away, and the two rectangles then do not meet.
    EXPECT_TRUE(
        campaigns->viewport()->rect().intersects(campaigns->visualRect(campaigns->currentIndex())));
    shown->close();

    restart().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
    QWidget* again = openWithKeys();
    ASSERT_NE(again, nullptr);
    // The position was set with move() and is compared with pos(), which both include the frame,
    // while size() leaves it out like resize() does.
    EXPECT_EQ(again->pos(), screen.topLeft() + QPoint(10, 20));
    EXPECT_EQ(again->size(), QSize(780, 440));
    campaigns = part<QTableView>(again, "campaignTable");
    EXPECT_EQ(campaigns->horizontalHeader()->sortIndicatorSection(),
              headingColumn(campaigns, "Player"));
    // The order is kept along with the column: coming back sorted by player but upwards would fail
    // here.
    EXPECT_EQ(campaigns->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QApplication::processEvents();
    EXPECT_TRUE(
        campaigns->viewport()->rect().intersects(campaigns->visualRect(campaigns->currentIndex())));
    again->close();

    // A size kept from a larger screen, or a place off this one, is brought back whole.
    const history_view::ProgramSettings settings;
    // Written straight into the settings under the window's own keys, as if left by a larger
    // screen. No screen of that size is needed for the test.
    settings->setValue("historyWindow/size", QSize(5000, 4000));
    settings->setValue("historyWindow/position", QPoint(-3000, 9000));
    // Puts the values into the settings' storage before the next start reads them.
    settings->sync();
    restart().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
    again = openWithKeys();
    ASSERT_NE(again, nullptr);
    QApplication::processEvents();
    // Both cases are covered by one check: a size larger than the screen must have been cut down
    // and a place outside it moved back.
    EXPECT_TRUE(screen.contains(again->frameGeometry()));
}

// The player's drags: the handle between the chart and the campaigns, and the edge of a
// column's heading. Each is kept at the next reading of the history, opening and run.
TEST_F(HistoryWindowTest, KeepsTheSplitAndTheColumnWidthsThePlayerGave) {
    PlainHistory history = sampleHistory();
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    auto* split = part<QSplitter>(shown, "historySplit");
    QWidget* handle = split->handle(1);
    const QPoint grip = handle->rect().center();
    // The height of the upper part before the drag. Pulling the handle down by 60 must add just
    // that much to it.
    const int above = split->sizes().front();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    // Press, move and release are sent one by one, since a drag is seen only when the mouse moves
    // with the button held.
    QTest::mouseMove(handle, grip + QPoint(0, 60));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 60));
    const QList<int> sizes = split->sizes();
    EXPECT_EQ(sizes.front(), above + 60);

    // A heading's right edge dragged 40 pixels on, in both tables.
    const auto widen = [](QTableView* table, int column) {
        // Takes hold of the last pixel belonging to the section, hence the -1, where Qt's header
        // offers its resize grip, and returns the width the drag led to.
        QHeaderView* header = table->horizontalHeader();
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        const QPoint from(edge, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(header->viewport(), from + QPoint(40, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                            from + QPoint(40, 0));
        return header->sectionSize(column);
    };
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    auto* battles = part<QTableView>(shown, "battleTable");
    const int players = headingColumn(campaigns, "Player");
    const int scenarios = headingColumn(battles, "Scenario");
    // The width the window itself chose for the contents. The column must end exactly 40 pixels
    // wider, so the window must not fit it again after the drag.
    const int fitted = campaigns->columnWidth(players);
    const int player = widen(campaigns, players);
    const int scenario = widen(battles, scenarios);
    EXPECT_EQ(player, fitted + 40);

    // Another campaign's battles, and the history read whole again: the widths stay.
    clickRow(campaigns, 0);
    history.battles.push_back(battle(4, 4, "LOSS", -20, 530));
    // Reading the history again with a new row is the moment at which columns would be fitted to
    // their contents; a width the player gave has to outlast it.
    window().historyChanged();
    QApplication::processEvents();
    EXPECT_EQ(campaigns->columnWidth(players), player);
    EXPECT_EQ(battles->columnWidth(scenarios), scenario);
    shown->close();

    restart().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
    QWidget* again = openWithKeys();
    ASSERT_NE(again, nullptr);
    QApplication::processEvents();
    // The whole list is compared, so both parts of the split must have come back and not just the
    // upper one.
    EXPECT_EQ(part<QSplitter>(again, "historySplit")->sizes(), sizes);
    EXPECT_EQ(part<QTableView>(again, "campaignTable")->columnWidth(players), player);
    EXPECT_EQ(part<QTableView>(again, "battleTable")->columnWidth(scenarios), scenario);
}

TEST_F(HistoryWindowTest, EnterPressesTheButtonsAndTheFocusRingFollowsTheKeyboard) {
    PlainHistory history = sampleHistory();
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    // The chart comes before its battles in the tab order, and shows a ring when reached.
    auto* chart = part<QChartView>(shown, "scoreChart");
    EXPECT_TRUE(chart->accessibleDescription().contains(QStringLiteral("Battles table")));
    // Focus is given with the reason a Tab key would give, since the ring is for those who move by
    // keyboard.
    chart->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    auto* ring = part<QWidget>(shown, "focusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    // The chart may lie inside other widgets, so its corner is mapped to the window, the
    // coordinates in which the ring is placed. The ring lies 2 pixels outside the chart on each
    // side, cut off at the window's edge.
    const QRect around(chart->mapTo(shown, QPoint(0, 0)), chart->size());
    EXPECT_EQ(ring->geometry(), around.adjusted(-2, -2, 2, 2).intersected(shown->rect()));
    // Shows that the chart does not keep the Tab key to itself and that the battle table is next.
    QTest::keyClick(chart, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), part<QTableView>(shown, "battleTable"));

    auto* close = part<QPushButton>(shown, "closeHistory");
    close->setFocus(Qt::TabFocusReason);
    // Return on a focused button is not a press by Qt's default, outside of dialogs with a default
    // button; the window has to see to it.
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(HistoryWindowTest, ExportStartsInTheDataFolderAndAsksBeforeReplacing) {
    PlainHistory history = sampleHistory();
    int exports = 0;
    history.dataFolder = path(QString());
    auto access =
        std::make_unique<PlainHistoryAccess>(history, HistoryAccess::Capability::ExportsCsv);
    // Stands in for the real export: counts the calls and writes one small file, so that there is
    // something to replace the next time. An empty text reports success, any other is the problem.
    access->writeCsv = [&exports](const QString& folder, const history::CampaignShown&) {
        ++exports;
        QFile file(QDir(folder).filePath(QStringLiteral("campaigns.csv")));
        return file.open(QIODevice::WriteOnly) && file.write("new") == 3 ? QString()
                                                                         : QStringLiteral("no");
    };
    start().setHistoryAccess(std::move(access));
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    const QString folder = path(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString startedIn;
    answerFileDialog(folder, &startedIn);
    QTest::mouseClick(part<QPushButton>(shown, "exportCsv"), Qt::LeftButton);
    // Compared as folders and not as texts, so that a slash at the end makes no difference.
    EXPECT_EQ(QDir(startedIn), QDir(path(QString())));
    EXPECT_EQ(exports, 1);

    // The files are there now: No keeps them, Yes replaces them.
    for (const auto& [answer, expected] :
         {std::pair{QMessageBox::No, 1}, std::pair{QMessageBox::Yes, 2}}) {
        // The order of the two answers matters: No leaves the count at 1, and Yes then raises it
        // to 2. The question must be asked in both rounds, since the file from the first export is
        // still there.
        QString question;
        answerFileDialog(folder);
        // Two dialogs come one after the other, first the one for the folder and then the
        // question, and both answers are laid ready before the click.
        answerMessageBox(answer, &question);
        QTest::mouseClick(part<QPushButton>(shown, "exportCsv"), Qt::LeftButton);
        EXPECT_EQ(question, QStringLiteral("campaigns.csv is already in %1. Replace?")
                                .arg(QDir::toNativeSeparators(folder)))
            << expected;
        EXPECT_EQ(exports, expected);
    }
}

TEST_F(HistoryWindowTest, CampaignTableSortsAndSelectingOneShowsItsBattles) {
    PlainHistory history = sampleHistory();
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    const int players = headingColumn(campaigns, "Player");
    const int scores = headingColumn(campaigns, "Final score");
    EXPECT_EQ(column(campaigns, players),
              (QStringList{"E.V.MANSTEIN", "W.MODEL", "E.ROMMEL", "H.HOTH"}));

    // Scores sort as numbers, not as texts ("6120" < "3675" < "4385" as text is wrong too).
    clickHeading(campaigns, scores);
    // The running campaign has no final score and sorts below the numbers: first upwards and last
    // downwards.
    const QStringList ascending = column(campaigns, scores);
    clickHeading(campaigns, scores);
    const QStringList descending = column(campaigns, scores);
    EXPECT_EQ(ascending, (QStringList{"", "3675", "4385", "6120"}));
    EXPECT_EQ(descending, (QStringList{"6120", "4385", "3675", ""}));
    // The sort choice and the headings are two ways to one setting, so a click on a heading must
    // show in the box.
    EXPECT_EQ(part<QComboBox>(shown, "sortChoice")->currentText(), u"Final score");

    // A click on the best campaign, of the first game, shows its battles and chart.
    clickRow(campaigns, 0);
    auto* battles = part<QTableView>(shown, "battleTable");
    EXPECT_EQ(column(battles, headingColumn(battles, "Outcome")), (QStringList{"VICTORY", "LOSS"}));
    EXPECT_EQ(chartScores(shown), (QList<QPointF>{{2, 300}, {4, 250}}));
    // The chosen campaign stays while the running one goes on.
    history.battles.push_back(battle(4, 4, "LOSS", -20, 530));
    window().historyChanged();
    // There is nothing to wait for, as nothing should change; handling the pending events gives a
    // wrong change the chance to happen before the check.
    QApplication::processEvents();
    EXPECT_EQ(battles->model()->rowCount(), 2);

    // With the keyboard: the next row down, then sorted by player through the sort choice.
    campaigns->setFocus();
    // From row 0 in the downward order of scores the next row is 4385, a campaign without battles.
    QTest::keyClick(campaigns, Qt::Key_Down);
    EXPECT_EQ(campaigns->currentIndex().siblingAtColumn(players).data().toString(), u"W.MODEL");
    EXPECT_EQ(battles->model()->rowCount(), 0);
    // A campaign without battles says so in place of the chart.
    auto* noBattles = part<QLabel>(shown, "noBattles");
    EXPECT_TRUE(noBattles->isVisible());
    EXPECT_EQ(noBattles->text(), u"No battle recorded for W.MODEL (MARVEK I, STANDARD, HARD)");
    auto* sortChoice = part<QComboBox>(shown, "sortChoice");
    sortChoice->setFocus();
    // Home goes to the first entry of the box, which sorts by player; the names are expected
    // upwards, although the last sort was downwards.
    QTest::keyClick(sortChoice, Qt::Key_Home);
    EXPECT_EQ(column(campaigns, players),
              (QStringList{"E.ROMMEL", "E.V.MANSTEIN", "H.HOTH", "W.MODEL"}));
}

// However long a name, the window draws only its start and keeps its size; the whole name is
// in the tooltip.
TEST_F(HistoryWindowTest, AVeryLongNameIsDrawnCutWithTheWholeOfItInTheTooltip) {
    PlainHistory history = sampleHistory();
    // Long enough that drawing or measuring it whole would show in the window's width.
    const QString longName = QString(100000, u'W');
    history.campaigns[3].player = longName;
    startWith(history);
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    const QModelIndex cell =
        campaigns->currentIndex().siblingAtColumn(headingColumn(campaigns, "Player"));
    // The cut form is the first 47 characters and an ellipsis, 48 in all.
    const QString drawn = QString(47, u'W') + QChar(0x2026);
    EXPECT_EQ(cell.data().toString(), drawn);
    // Compared inside EXPECT_TRUE, which on failure does not print both texts of a hundred
    // thousand characters.
    EXPECT_TRUE(cell.data(Qt::ToolTipRole).toString() == longName);
    EXPECT_LT(campaigns->columnWidth(cell.column()), 1000);
    const QString title = drawn + QStringLiteral(" (MARVEK II, STANDARD, HARD)");
    bool headingFound = false;
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        // The heading is searched for by its text, the ampersand being the mark for its Alt key.
        // The flag catches the case that no label matches, in which the tooltip would not be
        // checked at all.
        if (label->text() == QStringLiteral("&Battles of ") + title) {
            headingFound = true;
            EXPECT_TRUE(label->toolTip() == longName);
        }
    }
    EXPECT_TRUE(headingFound);
    EXPECT_EQ(part<QChartView>(shown, "scoreChart")->chart()->title(), title);
    // The smallest size matters as well as the present one: a label that asked for its whole text
    // would make the window impossible to narrow.
    EXPECT_LT(shown->minimumSizeHint().width(), 1600);
    EXPECT_LE(shown->width(), 1600);
    // A name shown whole has no tooltip.
    EXPECT_EQ(campaigns->model()->index(0, cell.column()).data(Qt::ToolTipRole).toString(),
              QString());
}

// Beside the sample: an abandoned campaign, a replaced one and one recorded before a game
// was chosen.
PlainHistory historyToFilter() {
    PlainHistory h = sampleHistory();
    h.campaigns.push_back(campaign(5, "W.MODEL", "MARVEK II", 5, {}, CampaignState::Abandoned));
    h.campaigns.push_back(campaign(6, "H.HOTH", "MARVEK II", 6, {}, CampaignState::Replaced));
    // An empty game is listed as "(no game)", in the filter as in the summaries. Ids and days go
    // on together from the sample, which the filter test needs.
    h.campaigns.push_back(campaign(7, "E.ROMMEL", "", 7, 900, CampaignState::Ended));
    return h;
}

TEST_F(HistoryWindowTest, FilterChoosesTheCampaignsShownAndTheSummariesSayWhatTheyCount) {
    // A case says which controls to touch and what must then be shown. The pointers that are null
    // leave their control at its default, so a case tests one control at a time.
    struct Case {
        const char* name;
        const char* game;    // nullptr: as it is
        const char* player;  // nullptr: as it is
        const char* state;   // nullptr: as it is
        bool clickSetAside;
        QStringList ids;
        QString summary;
    };
    // In "2 of 4 campaigns shown" the second number counts the whole game, abandoned and replaced
    // campaigns included, and the first those the filter lets through. Best and average are taken
    // over the shown ones: with one player chosen the first game's average falls from 5252.5 to
    // 4385. Choosing the state Abandoned shows such campaigns without the box being ticked.
    const Case cases[] = {
        {"by default abandoned and replaced are left out",
         nullptr,
         nullptr,
         nullptr,
         false,
         {"1", "2", "3", "4", "7"},
         "MARVEK I: 2 of 2 campaigns shown; 2 with a final score: best 6120, average 5252.5\n"
         "MARVEK II: 2 of 4 campaigns shown; 1 with a final score: best 3675, average 3675\n"
         "(no game): 1 of 1 campaign shown; 1 with a final score: best 900, average 900"},
        {"one click shows them",
         nullptr,
         nullptr,
         nullptr,
         true,
         {"1", "2", "3", "4", "5", "6", "7"},
         "MARVEK I: 2 of 2 campaigns shown; 2 with a final score: best 6120, average 5252.5\n"
         "MARVEK II: 4 of 4 campaigns shown; 1 with a final score: best 3675, average 3675\n"
         "(no game): 1 of 1 campaign shown; 1 with a final score: best 900, average 900"},
        {"one game",
         "MARVEK II",
         nullptr,
         nullptr,
         false,
         {"3", "4"},
         "MARVEK I: 0 of 2 campaigns shown; none with a final score\n"
         "MARVEK II: 2 of 4 campaigns shown; 1 with a final score: best 3675, average 3675\n"
         "(no game): 0 of 1 campaign shown; none with a final score"},
        {"the campaigns of no game",
         "(no game)",
         nullptr,
         nullptr,
         false,
         {"7"},
         "MARVEK I: 0 of 2 campaigns shown; none with a final score\n"
         "MARVEK II: 0 of 4 campaigns shown; none with a final score\n"
         "(no game): 1 of 1 campaign shown; 1 with a final score: best 900, average 900"},
        {"one player",
         nullptr,
         "W.MODEL",
         nullptr,
         false,
         {"2"},
         "MARVEK I: 1 of 2 campaigns shown; 1 with a final score: best 4385, average 4385\n"
         "MARVEK II: 0 of 4 campaigns shown; none with a final score\n"
         "(no game): 0 of 1 campaign shown; none with a final score"},
        {"choosing abandoned shows them",
         nullptr,
         nullptr,
         "Abandoned",
         false,
         {"5"},
         "MARVEK I: 0 of 2 campaigns shown; none with a final score\n"
         "MARVEK II: 1 of 4 campaigns shown; none with a final score\n"
         "(no game): 0 of 1 campaign shown; none with a final score"},
        {"one state",
         nullptr,
         nullptr,
         "Entered",
         false,
         {"1", "3"},
         "MARVEK I: 1 of 2 campaigns shown; 1 with a final score: best 6120, average 6120\n"
         "MARVEK II: 1 of 4 campaigns shown; 1 with a final score: best 3675, average 3675\n"
         "(no game): 0 of 1 campaign shown; none with a final score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from the default filter, in settings of its own.
        keepSettingsIn(path(QStringLiteral("settings-%1").arg(QString::fromLatin1(c.name))));
        PlainHistory history = historyToFilter();
        // Without a running campaign the window has to choose for itself, which the check of the
        // current row below is about.
        history.running = std::nullopt;
        // A new start for each case, after the settings were pointed to a place of their own;
        // otherwise the filter kept from the case before would add to this one.
        restart().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
        QWidget* shown = openWithKeys();
        ASSERT_NE(shown, nullptr);
        if (c.game)
            choose(part<QComboBox>(shown, "gameFilter"), QString::fromLatin1(c.game));
        if (c.player)
            choose(part<QComboBox>(shown, "playerFilter"), QString::fromLatin1(c.player));
        if (c.state)
            choose(part<QComboBox>(shown, "stateFilter"), QString::fromLatin1(c.state));
        if (c.clickSetAside)
            QTest::mouseClick(part<QCheckBox>(shown, "showSetAside"), Qt::LeftButton);

        auto* campaigns = part<QTableView>(shown, "campaignTable");
        QStringList ids;
        const int players = headingColumn(campaigns, "Player");
        const int starts = headingColumn(campaigns, "Started");
        // The start reads like "2026-03-07 10:00": two characters from position 8 are "07", which
        // as a number is 7, the id.
        for (int row = 0; row < campaigns->model()->rowCount(); ++row) {
            // The sample's campaign n starts on day n: "2026-03-0n 10:00".
            ids << QString::number(
                campaigns->model()->index(row, starts).data().toString().mid(8, 2).toInt());
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(part<QLabel>(shown, "gameSummaries")->text(), c.summary);
        // The chart shows the latest campaign shown, and the table has it chosen.
        const QModelIndex current = campaigns->currentIndex();
        // A table without a chosen row gives an invalid index, whose row is -1, so this comes
        // before the row is compared.
        ASSERT_TRUE(current.isValid());
        EXPECT_EQ(current.row(), campaigns->model()->rowCount() - 1);
        EXPECT_TRUE(part<QChartView>(shown, "scoreChart")
                        ->chart()
                        ->title()
                        .startsWith(current.siblingAtColumn(players).data().toString()));
        shown->close();
    }
}

TEST_F(HistoryWindowTest, FilterShowingNothingShowsNoCampaignAndIsKeptAcrossRuns) {
    PlainHistory history = historyToFilter();
    startWith(history);
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    choose(part<QComboBox>(shown, "gameFilter"), QStringLiteral("MARVEK I"));
    // The two filters work together: the first game has campaigns and there is an open one, but no
    // open campaign of the first game.
    choose(part<QComboBox>(shown, "stateFilter"), QStringLiteral("Open"));
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    EXPECT_EQ(campaigns->model()->rowCount(), 0);
    EXPECT_EQ(part<QTableView>(shown, "battleTable")->model()->rowCount(), 0);
    EXPECT_EQ(part<QChartView>(shown, "scoreChart")->chart()->title(), u"No campaign shown");
    QTest::mouseClick(part<QCheckBox>(shown, "showSetAside"), Qt::LeftButton);
    shown->close();

    // Opened again, and at the next start, with the same filter.
    ASSERT_EQ(openWithKeys(), shown);
    // Closing hides the window and the same object is shown again, so the pointer to its table is
    // still good.
    EXPECT_EQ(campaigns->model()->rowCount(), 0);
    shown->close();
    restart().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
    QWidget* again = openWithKeys();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(part<QComboBox>(again, "gameFilter")->currentText(), u"MARVEK I");
    EXPECT_EQ(part<QComboBox>(again, "stateFilter")->currentText(), u"Open");
    // The box changes nothing in the rows here, but its state must be kept like the two filters'.
    EXPECT_TRUE(part<QCheckBox>(again, "showSetAside")->isChecked());
    EXPECT_EQ(part<QTableView>(again, "campaignTable")->model()->rowCount(), 0);

    // Every game again: the running campaign of the second game is shown.
    choose(part<QComboBox>(again, "gameFilter"), QStringLiteral("Every game"));
    // The state filter still says Open, which leaves campaign 4 alone, and its three rows appear:
    // two battles and the retreat.
    EXPECT_EQ(part<QTableView>(again, "battleTable")->model()->rowCount(), 3);
}

TEST_F(HistoryWindowTest, ScenarioStatisticsFollowTheHistoryAndTheFilterAndAreExported) {
    startWithStore();
    typeName(QStringLiteral("K.ARNSBERG"));
    for (const char* button : {"ComGAM", "ComGAM", "ComCAMP", "ComDIF"})
        click(QString::fromLatin1(button));
    ASSERT_EQ(shownText("gam"), u"MARVEK II");
    // A battle at the next scenario with this outcome; the scenario's name.
    const auto battle = [this](const char* outcome) {
        // Goes on to the next scenario, turns the outcome button until the wanted text shows, then
        // records. The loop gives up after six presses, so an outcome the game does not offer
        // fails the check that follows instead of running for ever.
        click(QStringLiteral("ComLBT"));
        for (int i = 0; i < 6 && shownText("BOut") != QLatin1String(outcome); ++i)
            click(QStringLiteral("ComOUT"));
        EXPECT_EQ(shownText("BOut"), QLatin1String(outcome));
        click(QStringLiteral("ComSBAT"));
        return shownText("LB");
    };
    const QString first = battle("BRIL.VICTORY");
    const QString second = battle("VICTORY");

    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* statistics = part<QTableView>(shown, "scenarioStatistics");
    EXPECT_FALSE(statistics->isVisible());
    QTest::keyClick(shown, Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(statistics->isVisible());
    EXPECT_TRUE(statistics->hasFocus());
    // Counted apart: the tab says so until the count is shown.
    auto* counting = part<QLabel>(shown, "statisticsCounting");
    // Checked right after the tab opens, before events are handled again, since the count may
    // finish soon after and take the line away.
    EXPECT_TRUE(counting->isVisible());
    EXPECT_EQ(counting->text(), u"Counting the battles…");
    EXPECT_EQ(statistics->accessibleDescription(), u"Counting the battles…");
    ASSERT_TRUE(QTest::qWaitFor([counting] { return counting->isHidden(); }));
    // The note on counting has to leave the table's description too, or a screen reader would go
    // on announcing it.
    EXPECT_EQ(statistics->accessibleDescription(), QString());
    QStringList headings;
    QStringList tooltips;
    for (int c = 0; c < statistics->model()->columnCount(); ++c) {
        headings << statistics->model()->headerData(c, Qt::Horizontal).toString();
        tooltips << statistics->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
    }
    // The second game's outcomes only: no campaign of the first is shown. Short, so that the
    // columns fit the window; the whole heading in the tooltip.
    EXPECT_EQ(headings, (QStringList{"Game", "No.", "Scenario", "Fought", "B.VIC", "VIC", "T.VIC",
                                     "LOSS", "RET", "Avg. points"}));
    EXPECT_EQ(tooltips, (QStringList{"Game", "No.", "Scenario", "Fought", "BRIL.VICTORY", "VICTORY",
                                     "TAC.VICTORY", "LOSS", "RETREAT", "Average points"}));
    // Every scenario of the game, fought or not, in the order of their numbers.
    EXPECT_EQ(statistics->model()->rowCount(), 23);
    // One row as texts, so that a whole line of the table is compared in one go.
    const auto row = [statistics](int at) {
        QStringList texts;
        for (int c = 0; c < statistics->model()->columnCount(); ++c)
            texts << statistics->model()->index(at, c).data().toString();
        return texts;
    };
    // The percentage is the share of the battles fought at that scenario, one here, so the outcome
    // that occurred has 100% and the others 0%.
    EXPECT_EQ(row(0), (QStringList{"MARVEK II", "1", first, "1", "1 (100%)", "0 (0%)", "0 (0%)",
                                   "0 (0%)", "0 (0%)", "1000"}));
    EXPECT_EQ(row(1), (QStringList{"MARVEK II", "2", second, "1", "0 (0%)", "1 (100%)", "0 (0%)",
                                   "0 (0%)", "0 (0%)", "700"}));
    // A scenario not fought has no share to work out: the counts stand without a percentage, and
    // the average is empty and not 0.
    EXPECT_EQ(row(2).mid(3), (QStringList{"0", "0", "0", "0", "0", "0", ""}));

    // The next battle is counted as soon as the history has it; sorted by the average points,
    // the most first.
    const QString third = battle("TAC.VICTORY");
    const int average = headingColumn(statistics, "Avg. points");
    clickHeading(statistics, average);
    clickHeading(statistics, average);
    // Sorted downwards the three fought scenarios come first, 1000, 700, 400, and those without an
    // average follow. The wait covers both the new count and its sorting.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return column(statistics, average).mid(0, 4) == QStringList({"1000", "700", "400", ""});
    }));
    EXPECT_EQ(column(statistics, 2).mid(0, 3), (QStringList{first, second, third}));

    // A filter that shows no campaign shows no statistics, and exports none; campaigns.csv
    // has every campaign still.
    choose(part<QComboBox>(shown, "gameFilter"), QStringLiteral("MARVEK I"));
    // The campaign belongs to the second game, so with the first one chosen no campaign is shown
    // and the table is empty, without rows of zeros.
    EXPECT_EQ(statistics->model()->rowCount(), 0);
    const QString filtered = path(QStringLiteral("filtered"));
    ASSERT_TRUE(QDir().mkpath(filtered));
    answerFileDialog(filtered);
    QTest::mouseClick(part<QPushButton>(shown, "exportCsv"), Qt::LeftButton);
    // Lines are counted by their CR LF: scenarios.csv has its header alone, campaigns.csv the
    // header and the one campaign, which the filter does not keep out.
    for (const auto& [name, lines] : {std::pair{"scenarios.csv", 1}, {"campaigns.csv", 2}}) {
        QFile file(QDir(filtered).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.readAll().count("\r\n"), lines) << name;
    }
    choose(part<QComboBox>(shown, "gameFilter"), QStringLiteral("Every game"));
    EXPECT_EQ(statistics->model()->rowCount(), 23);

    const QString folder = path(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    answerFileDialog(folder);
    QTest::mouseClick(part<QPushButton>(shown, "exportCsv"), Qt::LeftButton);
    QFile scenarios(QDir(folder).filePath(QStringLiteral("scenarios.csv")));
    ASSERT_TRUE(scenarios.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each line, which the
    // texts below include, and an empty piece after the last one.
    const QList<QByteArray> lines = scenarios.readAll().split('\n');
    ASSERT_EQ(lines.size(), 1 + 23 + 1);  // the header, the rows, and after the last CR LF
    // The file has the outcomes of both games as columns, with their names in full, where the
    // window shows the second game's and shortens them.
    EXPECT_EQ(lines[0],
              "game,scenario_number,scenario,fought,BRIL.VICTORY,MAJOR VICTORY,VICTORY,"
              "MINOR VICTORY,TAC.VICTORY,LOSS,RETREAT,average_points\r");
    // In the order of the numbers, whatever the window's sort; the first game's outcomes empty.
    EXPECT_EQ(lines[1], "MARVEK II,1," + first.toUtf8() + ",1,1,,0,,0,0,0,1000\r");
    // The third battle was a tactical victory for 400 points: 1 under TAC.VICTORY, 0 under the
    // game's other outcomes, and nothing under MAJOR VICTORY and MINOR VICTORY, which this game
    // does not have.
    EXPECT_EQ(lines[3], "MARVEK II,3," + third.toUtf8() + ",1,0,,0,,1,0,0,400\r");
    EXPECT_TRUE(lines[4].startsWith("MARVEK II,4,"));
    // The fourth scenario was not fought, so its counts are 0 and the line ends in an empty
    // average.
    EXPECT_TRUE(lines[4].endsWith(",0,0,,0,,0,0,0,\r"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HistoryWindowTest, EscAndCloseButtonCloseItAndItReopensAtItsSize) {
    PlainHistory history = sampleHistory();
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    shown->resize(780, 500);
    // The key is pressed in the table, where the focus usually is, and must still close the
    // window.
    QTest::keyClick(part<QTableView>(shown, "campaignTable"), Qt::Key_Escape);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(window().isVisible());
    // Closing the history window is not the end of the program, neither by its main window nor by
    // a call to quit.
    EXPECT_EQ(quitCalls(), 0);

    // The same window object comes back, so pointers to its parts stay valid from one opening to
    // the next.
    ASSERT_EQ(openWithKeys(), shown);
    QTest::mouseClick(part<QPushButton>(shown, "closeHistory"), Qt::LeftButton);
    EXPECT_FALSE(shown->isVisible());

    // The next start of the program opens it at the size it was left at.
    restart().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
    QWidget* again = openWithKeys();
    ASSERT_NE(again, nullptr);
    // The window was closed by its button the last time, after a reopening, and still the size
    // given before the first closing is kept.
    EXPECT_EQ(again->size(), QSize(780, 500));
}

TEST_F(HistoryWindowTest, SavesTheChartAsPng) {
    PlainHistory history = sampleHistory();
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    // The name is given without an ending; the file is then looked for as chart.png, so the ending
    // must have been added.
    answerFileDialog(path(QStringLiteral("chart")));
    QTest::mouseClick(part<QPushButton>(shown, "saveChartPng"), Qt::LeftButton);
    const QImage picture(path(QStringLiteral("chart.png")));
    ASSERT_FALSE(picture.isNull());
    // The picture has the screen's real pixels: on a display with a ratio of 2 a chart 700 wide
    // gives 1400.
    EXPECT_EQ(picture.size(),
              part<QChartView>(shown, "scoreChart")->size() * shown->devicePixelRatio());
    auto* status = part<QLabel>(shown, "historyStatus");
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Saved the chart as ")));
    // Closed and opened again, the window no longer speaks of that file.
    shown->close();
    ASSERT_EQ(openWithKeys(), shown);
    EXPECT_EQ(status->text(), QString());
}

TEST_F(HistoryWindowTest, AChartThatDoesNotFitLeavesTheOldPictureWholeAndSaysWhy) {
    QTemporaryDir disk;
    // A filesystem of its own is needed, as it must be filled to the brim without harm to the rest
    // of the machine. Where mounting is not allowed the test is skipped.
    if (const QString problem = robustness::mountTinyFilesystem(disk.path(), 64);
        !problem.isEmpty())
        GTEST_SKIP() << "no tiny filesystem to fill: " << problem.toStdString();
    const QString file = QDir(disk.path()).filePath(QStringLiteral("chart.png"));
    const QByteArray oldPicture = "an older picture";
    {
        // The file object lives in a block of its own, so that it is closed and its bytes are on
        // the disk before the space is used up.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(oldPicture) == oldPicture.size());
    }
    const QString filler = QDir(disk.path()).filePath(QStringLiteral(".filler"));
    // An empty text means the disk is now full; the check makes sure that the failure below comes
    // from that.
    EXPECT_EQ(robustness::fillFilesystem(filler).toStdString(), "");

    PlainHistory history = sampleHistory();
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    answerFileDialog(QDir(disk.path()).filePath(QStringLiteral("chart")));
    QString warning;
    // The warning is modal, so its answer is laid ready together with the file's name, and its
    // text is kept for the checks.
    answerMessageBox(QMessageBox::Ok, &warning);
    QTest::mouseClick(part<QPushButton>(shown, "saveChartPng"), Qt::LeftButton);

    // The warning names the file with its ending, as it would have been written, and gives the
    // system's own reason after it.
    EXPECT_TRUE(warning.startsWith(
        QStringLiteral("THE CHART COULD NOT BE SAVED AS %1.").arg(QDir::toNativeSeparators(file))))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QLatin1String("No space left"), Qt::CaseInsensitive))
        << warning.toStdString();
    // The status line must not claim a saved chart.
    EXPECT_EQ(part<QLabel>(shown, "historyStatus")->text(), QString());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The old bytes must be there unchanged. Had the new picture been written straight into the
    // file, it would have been emptied or cut off before the lack of space was noticed.
    EXPECT_EQ(kept.readAll(), oldPicture);
    QFile::remove(filler);
    // Hidden files are listed too, so a half-written temporary file left beside the old picture
    // would be found. The filler is removed first, since it would be listed as well.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Hidden | QDir::Files), QStringList({"chart.png"}));
}

TEST_F(HistoryWindowTest, ContextMenuOpensTheHistoryUndoesAndOpensTheDataFolder) {
    PlainHistory history = sampleHistory();
    MainWindow& main = startWith(history);
    // A right click as the platform reports it: to the widget under the mouse, which passes it
    // up to the window when it has no menu of its own.
    const auto menuAt = [&main](QPoint where) {
        // childAt() gives null where no child lies, such as at a bare corner; the window itself
        // then gets the event.
        QWidget* under = main.childAt(where) ? main.childAt(where) : &main;
        // The event carries the place twice, in the receiving widget's coordinates and on the
        // screen, so the first has to be mapped from the window to the child.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, under->mapFrom(&main, where),
                                     main.mapToGlobal(where));
        QApplication::sendEvent(under, &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        return menu;
    };
    // The menu's entries are the main window's own actions, whose keys work everywhere.
    const auto entry = [&main](QMenu* menu, const char* name) {
        QAction* action = nullptr;
        for (QAction* each : menu->actions()) {
            if (each->objectName() == QLatin1String(name))
                action = each;
        }
        EXPECT_NE(action, nullptr) << name;
        // An action that belongs to the menu alone would lose its shortcut while the menu is
        // closed; belonging to the window it works at any time.
        EXPECT_TRUE(main.actions().contains(action)) << name;
        return action;
    };

    QMenu* menu = menuAt(QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    // Nothing has been recorded yet, so both steps are greyed.
    EXPECT_FALSE(entry(menu, "undo")->isEnabled());
    EXPECT_FALSE(entry(menu, "redo")->isEnabled());
    entry(menu, "openHistory")->trigger();
    // A popup takes the input as long as it is open, so the menu is closed by hand after its
    // action has run.
    menu->close();
    ASSERT_NE(main.historyWindow(), nullptr);
    EXPECT_TRUE(main.historyWindow()->isVisible());
    main.historyWindow()->close();

    // Undo and redo of a recorded battle, from the menu over a label of the window.
    typeName(QStringLiteral("K.ARNSBERG"));
    for (const char* button :
         {"ComGAM", "ComGAM", "ComCAMP", "ComDIF", "ComLBT", "ComOUT", "ComSBAT"})
        click(QString::fromLatin1(button));
    // Taken after ComSBAT has recorded the battle: undo must leave this state and redo must return
    // to it exactly.
    const FormSnapshot recorded = form().snapshot();
    // A label is a child widget, so this goes through the passing up of the event, unlike the
    // click near the corner at the start.
    const QPoint overLabel = widget("CSco")->geometry().center();
    menu = menuAt(overLabel);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(entry(menu, "undo")->isEnabled());
    entry(menu, "undo")->trigger();
    menu->close();
    EXPECT_NE(form().snapshot(), recorded);
    // Opened anew because the entries' states have changed: redo is offered now that a step was
    // undone.
    menu = menuAt(overLabel);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(entry(menu, "redo")->isEnabled());
    entry(menu, "redo")->trigger();
    menu->close();
    EXPECT_EQ(form().snapshot(), recorded);

    menu = menuAt(QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    entry(menu, "openDataFolder")->trigger();
    menu->close();
    // Opening the folder is caught by the fixture's list and starts no file manager; the size is
    // asserted before the first entry is read.
    ASSERT_EQ(openedDocuments().size(), 1u);
    EXPECT_EQ(openedDocuments()[0], QUrl::fromLocalFile(form().dataDirectory()));
}

}  // namespace
}  // namespace marvek::testing
