// SPDX-License-Identifier: GPL-3.0-or-later
// What the history window says, on real widgets opened from the real main window: what each
// Ctrl+Z and Ctrl+Y there took back or put back, the note dialog's keys and heading, the
// buttons greyed on an empty history, a campaign entered in no row, what a screen reader is
// told of the buttons and the tables, and the chart's legend and battle columns naming only
// what the campaign has.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "history/history_store.h"
#include "history_view_fixture.h"
#include "plain_history.h"
#include "support/qt_printers.h"
#include "table_texts.h"

namespace marvek::testing {
namespace {

using history::BattleRecord;
using history::CampaignRecord;
using history::CampaignState;

// Drives the history window with synthetic keys and clicks and compares the exact words it shows
// or hands to a screen reader. Tests of wording use a PlainHistory built from campaign() and
// battle(); tests of undo play battles through the main window's buttons into the program's own
// store, so that there are real steps to take back. The order is fixed: start the program, give it
// its history, then open the window. A dialog's answer is set up before the click that opens it,
// because that click does not return until the dialog has closed.
CampaignRecord campaign(qint64 id, const QString& player, const char* game, CampaignState state,
                        std::optional<double> finalScore = std::nullopt) {
    CampaignRecord c;
    c.id = id;
    c.player = player;
    c.game = QString::fromLatin1(game);
    c.type = QStringLiteral("STANDARD");
    c.difficulty = QStringLiteral("HARD");
    // The id doubles as the day of March, so ids must lie between 1 and 31 to give a valid date,
    // and campaigns sorted by start come out in the order of their ids.
    c.started = QDateTime(QDate(2026, 3, static_cast<int>(id)), QTime(10, 0));
    c.ended = c.started.addSecs(3600);
    c.state = state;
    c.finalScore = finalScore;
    return c;
}

// The last value passed is points times order, not a running sum: order 2 with -50 gives -100.
// That is enough here, since these tests compare texts and no score.
BattleRecord battle(qint64 campaignId, int order, const char* outcome, double points) {
    return plainBattle(campaignId, order, outcome, points, points * order);
}

// What the window offers over the plain rows: the file buttons, no notes or hiding.
constexpr HistoryAccess::Capabilities filesOffered = HistoryAccess::Capability::ExportsCsv |
                                                     HistoryAccess::Capability::BacksUp |
                                                     HistoryAccess::Capability::Restores;

// Two ways into the window: openOn() shows rows the test has written itself, openOnStore() shows a
// campaign that was really played. Both can return null, so the tests assert the result before
// using it.
class HistoryTextsTest : public HistoryViewFixture {
protected:
    // The access reads the caller's object and not a copy of it: a test that changes the rows and
    // then calls historyChanged() sees the window change.
    QWidget* openOn(PlainHistory& history) {
        start().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history, filesOffered));
        return openWithKeys();
    }
    // A campaign of ANNA in the first game with two battles, in the program's own history;
    // `scenario` learns the second's.
    QWidget* openOnStore(QString* scenario = nullptr) {
        startWithStore();
        typeName(QStringLiteral("ANNA"));
        // One press of each button is enough for the first game; the status lines expected below
        // therefore say "MARVEK I".
        for (const char* button : {"ComGAM", "ComCAMP", "ComDIF"})
            click(QString::fromLatin1(button));
        recordBattle();
        // The second battle is entered button by button, and not with recordBattle(), so that the
        // scenario's caption can be read between choosing it and pressing ComSBAT, which records
        // the battle.
        click(QStringLiteral("ComLBT"));
        click(QStringLiteral("ComOUT"));
        if (scenario)
            *scenario = form().LB.caption();
        click(QStringLiteral("ComSBAT"));
        // A fatal assertion cannot be used in a function that returns a value, so a window that
        // did not open is passed on as null for the test to assert.
        QWidget* history = openWithKeys();
        if (history)
            comeBack(history);
        return history;
    }
    // As the player comes back to the window from a dialog.
    static void comeBack(QWidget* history) {
        // The window's shortcuts work only while it is active, and activation is granted by the
        // display some time after it is asked for; a key sent too early would be lost.
        history->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(history));
    }
    static QString status(QWidget* history) {
        return part<QLabel>(history, "historyStatus")->text();
    }
    // The headings of the columns the table shows, in order.
    static QStringList shownHeadings(QTableView* table) {
        // The model keeps its hidden columns, so its headings alone would not tell what the player
        // sees; the view is asked about each column.
        QStringList headings;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            if (!table->isColumnHidden(c))
                headings << table->model()->headerData(c, Qt::Horizontal).toString();
        }
        return headings;
    }
};

// Ctrl+Z and Ctrl+Y in the history window: its own hides and notes first, newest first, then
// the main window's action; the status line names each step taken back or put back.
TEST_F(HistoryTextsTest, CtrlZAndCtrlYNameWhatTheyTookBackOrPutBack) {
    QString scenario;
    QWidget* history = openOnStore(&scenario);
    ASSERT_NE(history, nullptr);
    ASSERT_FALSE(scenario.isEmpty());
    const auto key = [history](Qt::Key which) {
        QTest::keyClick(history, which, Qt::ControlModifier);
    };
    answerNext<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(QStringLiteral("a long one"));
        dialog->accept();
    });
    QTest::mouseClick(part<QPushButton>(history, "editCampaignNote"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(history, "hideCampaign"), Qt::LeftButton);
    // From here two steps of the window's own lie above the recorded battles: the note first, the
    // hiding on top of it. The table of steps below depends on that order.
    ASSERT_TRUE(store_->campaigns().front().hidden);
    comeBack(history);

    // The rows are one sequence, each starting from the state the row before left. Undoing the
    // hiding a second time shows that a redo puts the step back on the undo side; only when hiding
    // and note are both undone does Ctrl+Z reach the battle in the main window.
    const struct {
        const char* step;
        Qt::Key key;
        QString said;
        bool hidden;
        QString note;
        size_t battles;
    } steps[] = {
        {"undo the hiding", Qt::Key_Z, "Undone: hiding ANNA (MARVEK I)", false, "a long one", 2},
        {"redo the hiding", Qt::Key_Y, "Redone: hiding ANNA (MARVEK I)", true, "a long one", 2},
        {"undo it again", Qt::Key_Z, "Undone: hiding ANNA (MARVEK I)", false, "a long one", 2},
        {"undo the note", Qt::Key_Z, "Undone: note on ANNA (MARVEK I)", false, "", 2},
        {"redo the note", Qt::Key_Y, "Redone: note on ANNA (MARVEK I)", false, "a long one", 2},
        {"undo the note again", Qt::Key_Z, "Undone: note on ANNA (MARVEK I)", false, "", 2},
        {"undo the battle", Qt::Key_Z, "Undone: OK, battle 2, " + scenario, false, "", 1},
        {"redo the battle", Qt::Key_Y, "Redone: OK, battle 2, " + scenario, false, "", 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        key(step.key);
        // For the steps on hiding and notes the count is already 2 and the wait ends at once, so
        // their results must be there right after the key. The undone and the redone battle may
        // take a moment to reach the store.
        EXPECT_TRUE(
            QTest::qWaitFor([this, &step] { return store_->allBattles().size() == step.battles; }));
        EXPECT_EQ(status(history), step.said);
        // Asserted and not just expected, since front() of an empty list is undefined.
        ASSERT_EQ(store_->campaigns().size(), 1u);
        EXPECT_EQ(store_->campaigns().front().hidden, step.hidden);
        EXPECT_EQ(store_->campaigns().front().note, step.note);
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

// The battle's note is a step of its own too, named with the battle.
TEST_F(HistoryTextsTest, ABattlesNoteIsUndoneAndRedoneInTheHistoryWindow) {
    QWidget* history = openOnStore();
    ASSERT_NE(history, nullptr);
    auto* battles = part<QTableView>(history, "battleTable");
    // The note button works on the chosen battle, so a row has to be selected before it is
    // clicked; row 0 is battle 1, the store's first.
    battles->setFocus();
    battles->selectRow(0);
    answerNext<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(QStringLiteral("rain"));
        dialog->accept();
    });
    QTest::mouseClick(part<QPushButton>(history, "editBattleNote"), Qt::LeftButton);
    ASSERT_EQ(store_->allBattles().front().note, u"rain");
    comeBack(history);
    QTest::keyClick(history, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store_->allBattles().front().note, u"");
    EXPECT_EQ(status(history), u"Undone: note on battle 1 of ANNA (MARVEK I)");
    QTest::keyClick(history, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(store_->allBattles().front().note, u"rain");
    EXPECT_EQ(status(history), u"Redone: note on battle 1 of ANNA (MARVEK I)");
    // The keys took back and restored the note alone: with the window's own step available, Ctrl+Z
    // must not go on to remove a recorded battle.
    EXPECT_EQ(store_->allBattles().size(), 2u);
}

// The main window's right-click menu names the step its Undo and Redo would take.
TEST_F(HistoryTextsTest, TheMenusUndoAndRedoNameTheirStep) {
    startWithStore();
    typeName(QStringLiteral("ANNA"));
    for (const char* button : {"ComGAM", "ComCAMP", "ComDIF"})
        click(QString::fromLatin1(button));
    // Opens the menu as a right click does, reads its two entries and closes it again, so that the
    // next call gets a menu built for the new state. Without a menu it returns an empty list,
    // which fails the comparison instead of crashing.
    const auto menuTexts = [this] {
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     window().mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&window(), &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList texts;
        if (!menu)
            return texts;
        for (QAction* action : menu->actions()) {
            if (action->objectName() == u"undo" || action->objectName() == u"redo")
                texts << action->text() + (action->isEnabled() ? "" : " (greyed)");
        }
        menu->close();
        return texts;
    };
    // Typing the name and choosing game, type and difficulty leave no step to undo; the first step
    // comes with the recorded battle.
    EXPECT_EQ(menuTexts(), (QStringList{"&Undo (greyed)", "&Redo (greyed)"}));
    recordBattle();
    EXPECT_EQ(menuTexts(), (QStringList{"&Undo OK, battle 1, POLAND", "&Redo (greyed)"}));
    // The menu was the active popup a moment ago, so the main window is made active again before
    // it is sent a shortcut.
    activateMainWindow();
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(menuTexts(), (QStringList{"&Undo (greyed)", "&Redo OK, battle 1, POLAND"}));
    QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier);
    // The answer to the question is set before the button that asks it. The deletion then lies on
    // top of the redone battle and is the step that Undo names.
    dialogs().answer(true);
    click(QStringLiteral("ComDELCAR"));
    EXPECT_EQ(menuTexts(), (QStringList{"&Undo DEL CAMPAIGN, ANNA", "&Redo (greyed)"}));
}

// Three keys with three meanings in the note's box: Tab leaves it, Return alone starts a new line,
// and Ctrl+Return accepts the dialog. The note written, "mud", a line break and "and rain", shows
// that the first Return did not close it.
TEST_F(HistoryTextsTest, TheNoteDialogTabsOnPressesOkWithCtrlEnterAndNamesTheScenario) {
    PlainHistory history;
    history.campaigns = {campaign(1, "ANNA", "MARVEK I", CampaignState::Open)};
    history.battles = {battle(1, 1, "VICTORY", 100)};
    history.running = 1;
    QString written;
    // Writing notes is a capability added to the file buttons' set; the callback then catches the
    // note in a local variable in place of a store. It has to be set before the access is moved
    // into the window.
    auto access = std::make_unique<PlainHistoryAccess>(
        history, filesOffered | HistoryAccess::Capability::WritesBattleNotes);
    access->writeBattleNote = [&written](qint64, int, const QString& note) {
        written = note;
        return true;
    };
    start().setHistoryAccess(std::move(access));
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* battles = part<QTableView>(shown, "battleTable");
    battles->setFocus();
    battles->selectRow(0);
    QString heading;
    bool tabbedOn = false;
    answerNext<QInputDialog>([&heading, &tabbedOn](QInputDialog* dialog) {
        heading = dialog->labelText();
        auto* box = dialog->findChild<QPlainTextEdit*>();
        // Without the box the dialog must still be closed, or the click that opened it would not
        // return and the test would hang.
        if (!box) {
            dialog->reject();
            return;
        }
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("mud"));
        QTest::keyClick(box, Qt::Key_Tab);
        // Whether the focus left is noted here and checked after the dialog has gone; the box then
        // takes the focus back, since the keys that follow are meant for it.
        tabbedOn = !box->hasFocus();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("and rain"));
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        // A dialog the keys did not close would wait for ever.
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::mouseClick(part<QPushButton>(shown, "editBattleNote"), Qt::LeftButton);
    // The click has returned, so the dialog is closed and the variables its handler filled can be
    // read.
    EXPECT_EQ(heading, u"Note on battle 1 (11 SCENARIO 1):");
    EXPECT_TRUE(tabbedOn);
    EXPECT_EQ(written, u"mud\nand rain");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// What cannot work on an empty history is greyed and says why; restore stays offered.
TEST_F(HistoryTextsTest, OnAnEmptyHistoryBackUpExportAndSaveChartAreGreyedAndSayWhy) {
    PlainHistory history;
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    const struct {
        const char* button;
        const char* tip;
    } greyed[] = {
        {"backUpHistory", "Nothing to back up: there is no history yet"},
        {"exportCsv", "Nothing to export: there is no history yet"},
        {"saveChartPng", "No chart to save: there is no history yet"},
    };
    // The tip is checked together with the greying, so that a button switched off for another
    // reason, with another tip or none, fails.
    for (const auto& row : greyed) {
        SCOPED_TRACE(row.button);
        auto* button = part<QPushButton>(shown, row.button);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), QLatin1String(row.tip));
    }
    EXPECT_TRUE(part<QPushButton>(shown, "restoreHistory")->isEnabled());

    // The same window is kept open while its history gets a first battle: the buttons must come on
    // by themselves, and the tip that gave the reason must go.
    history.campaigns = {campaign(1, "ANNA", "MARVEK I", CampaignState::Open)};
    history.battles = {battle(1, 1, "VICTORY", 100)};
    window().historyChanged();
    for (const auto& row : greyed) {
        SCOPED_TRACE(row.button);
        auto* button = part<QPushButton>(shown, row.button);
        EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }));
        EXPECT_EQ(button->toolTip(), QString());
    }
}

TEST_F(HistoryTextsTest, ACampaignEnteredInNoRowIsNotPlaced) {
    PlainHistory history;
    history.campaigns = {campaign(1, "ANNA", "MARVEK I", CampaignState::Entered, -22),
                         campaign(2, "BERT", "MARVEK I", CampaignState::Entered, 5120),
                         campaign(3, "CARL", "MARVEK I", CampaignState::Ended, 300),
                         campaign(4, "DORA", "MARVEK II", CampaignState::Open)};
    // Only the second campaign gets a row. An entered campaign without one reads "not placed", one
    // with a row reads its number, and campaigns that were not entered leave the cell empty.
    history.campaigns[1].hallOfFameRow = 2;
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    auto* table = part<QTableView>(shown, "campaignTable");
    EXPECT_EQ(columnHeaded(table, "Player"), (QStringList{"ANNA", "BERT", "CARL", "DORA"}));
    EXPECT_EQ(columnHeaded(table, "Hall of fame"), (QStringList{"not placed", "2", "", ""}));
}

// Every button is described, and a long name reaches a screen reader whole. (That a reader
// finds every cell while the tables change is checked over AT-SPI, tests/a11y.)
TEST_F(HistoryTextsTest, AScreenReaderHearsEveryButtonAndWholeNames) {
    PlainHistory history;
    const QString longName = QStringLiteral(
        "FRIEDRICH WILHELM LUDWIG VON PREUSSEN ZU "
        "HOHENZOLLERN-SIGMARINGEN UND ANDERE");
    history.campaigns = {campaign(1, longName, "MARVEK I", CampaignState::Ended, 900),
                         campaign(2, "CARL", "MARVEK II", CampaignState::Open)};
    history.battles = {battle(1, 1, "VICTORY", 100), battle(2, 1, "LOSS", -50)};
    history.running = 2;
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);

    for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
        // Buttons without a text are passed over, such as the corner button a Qt table brings with
        // it, and so are those not shown.
        if (button->isVisibleTo(shown) && !button->text().isEmpty()) {
            EXPECT_FALSE(button->accessibleDescription().isEmpty())
                << button->objectName().toStdString();
        }
    }

    // The cells as a screen reader reads them, through the table's accessible interface.
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(part<QTableView>(shown, "campaignTable"));
    ASSERT_NE(table, nullptr);
    QStringList read;
    for (int i = 0; i < table->childCount(); ++i) {
        // An accessible table may return null for a child, so each is tested before its text is
        // asked for.
        if (QAccessibleInterface* cell = table->child(i))
            read << cell->text(QAccessible::Name);
    }
    EXPECT_TRUE(read.contains(longName));
    // The cells are drawn with the name cut to 47 characters and an ellipsis; that cut text must
    // not be what the reader gets.
    EXPECT_FALSE(read.contains(longName.left(47) + QChar(0x2026)));
}

TEST_F(HistoryTextsTest, TheChartAndTheBattlesShowOnlyWhatTheCampaignHas) {
    PlainHistory history;
    history.campaigns = {campaign(1, "ANNA", "MARVEK I", CampaignState::Open),
                         campaign(2, "BERT", "MARVEK II", CampaignState::Open),
                         campaign(3, "CARL", "MARVEK I", CampaignState::Open)};
    history.battles = {battle(1, 1, "VICTORY", 100), battle(1, 2, "LOSS", -50),
                       battle(2, 1, "VICTORY", 100), battle(2, 2, "RETREAT", 0),
                       battle(3, 1, "VICTORY", 100)};
    history.battles[4].russia = 40;  // a first game's campaign of a history edited by hand
    history.running = 1;
    QWidget* shown = openOn(history);
    ASSERT_NE(shown, nullptr);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    auto* battles = part<QTableView>(shown, "battleTable");
    const auto legend = [shown] {
        QStringList names;
        QChart* chart = part<QChartView>(shown, "scoreChart")->chart();
        // The markers of a chart's legend can be hidden one by one, so only visible ones count as
        // named.
        for (QLegendMarker* marker : chart->legend()->markers()) {
            if (marker->isVisible())
                names << marker->label();
        }
        return names;
    };
    const QStringList always{"#",     "Battle",    "Scenario", "Outcome",      "Points",
                             "Score", "War phase", "Medals",   "Second medals"};
    // The first campaign comes twice: at the end it must again show neither the three countries'
    // columns nor RETREAT, so nothing of the two campaigns between may be left over. The third
    // belongs to the first game but has a value for Russia, and gets that one column.
    const struct {
        const char* player;
        QStringList legend;
        QStringList collapse;
    } rows[] = {
        {"ANNA", {"VICTORY", "LOSS", "Campaign score"}, {}},
        {"BERT", {"VICTORY", "Campaign score", "RETREAT"}, {"England", "Russia", "USA"}},
        {"CARL", {"VICTORY", "Campaign score"}, {"Russia"}},
        {"ANNA", {"VICTORY", "LOSS", "Campaign score"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.player);
        const QStringList players = columnHeaded(campaigns, "Player");
        // A player not found gives -1, which the assertion stops before it is used as a row.
        const auto at = players.indexOf(QLatin1String(row.player));
        ASSERT_GE(at, 0);
        // As a click chooses it: the table takes a second campaign only with Ctrl.
        campaigns->selectionModel()->setCurrentIndex(
            campaigns->model()->index(static_cast<int>(at), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        EXPECT_EQ(legend(), row.legend);
        const QStringList headings = always + row.collapse + QStringList{"Recorded", "Note"};
        EXPECT_EQ(shownHeadings(battles), headings);
    }
}

}  // namespace
}  // namespace marvek::testing
