// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's record book on real widgets, with the program's own history on a
// real history.db: notes, hiding and Ctrl+Z, the hall of fame's import line, backup and
// restore through their dialogs, and the scenario statistics following each change.

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "app/history_window_host.h"
#include "app/store_access.h"
#include "history/history_store.h"
#include "history_view_fixture.h"
#include "history_window/history_settings.h"
#include "history_wiring.h"
#include "table_texts.h"

namespace marvek::testing {
namespace {

void answerText(const QString& text) {
    answerNext<QInputDialog>([text](QInputDialog* dialog) {
        dialog->setTextValue(text);
        dialog->accept();
    });
}

// A battle of `player`'s campaign of `game` after which it has `battles` battles: "1" begins a
// campaign, one more than the newest campaign has goes on with it.
RecordedBattle battleOf(const char* player, const char* battles, const char* game = "MARVEK II") {
    RecordedBattle battle;
    battle.campaign = {QString::fromUtf8(player),    QString::fromLatin1(game),
                       QStringLiteral("STANDARD"),   QStringLiteral("EASY"),
                       QString::fromLatin1(battles), QStringLiteral("0")};
    battle.scenarioNumber = QStringLiteral("1");
    battle.outcome = QStringLiteral("VICTORY");
    battle.points = 100;
    battle.battles = battle.campaign.battles;
    battle.retreats = battle.campaign.retreats;
    return battle;
}

// hof.dat with one campaign played before the history, OLD GUARD, in the rows starting at
// each of `firstLines`.
void writeOldGuard(const QString& file, std::initializer_list<int> firstLines) {
    QList<QByteArray> lines(80);
    const QList<QByteArray> row{"OLD GUARD", "HARD", "TOTAL VICTORY", "12", "1", "3", "-", "5120"};
    for (const int first : firstLines) {
        for (int c = 0; c < 8; ++c)
            lines[first + c] = row[c];
    }
    QFile hof(file);
    ASSERT_TRUE(hof.open(QIODevice::WriteOnly));
    for (const QByteArray& line : lines)
        hof.write(line + "\r\n");
}

class RecordBookWindowTest : public HistoryViewFixture {
protected:
    // A campaign of ANNA with one battle, in the program's own history, and its window opened.
    QWidget* openHistory() {
        startWithStore();
        typeName(QStringLiteral("ANNA"));
        for (const char* button : {"ComGAM", "ComCAMP", "ComDIF"})
            click(QString::fromLatin1(button));
        recordBattle();
        return openWithKeys();
    }
    static QStringList column(QWidget* history, const char* table, const char* heading) {
        return columnHeaded(part<QTableView>(history, table), heading);
    }
    // The texts a choice of the window offers, in order.
    static QStringList offered(QWidget* history, const char* choice) {
        auto* combo = part<QComboBox>(history, choice);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    static std::string focusName() {
        const QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName().toStdString() : std::string("(none)");
    }
    static void press(QWidget* history, const char* button) {
        auto* found = part<QPushButton>(history, button);
        ASSERT_TRUE(found->isVisible() && found->isEnabled()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
};

TEST_F(RecordBookWindowTest, NotesAreWrittenInTheWindowAndShownInBothTables) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(part<QLabel>(history, "campaignNote")->isVisible());
    answerText(QStringLiteral("Kursk, the long way\nround"));
    press(history, "editCampaignNote");
    EXPECT_EQ(column(history, "campaignTable", "Note"), QStringList{"Kursk, the long way round"});
    EXPECT_TRUE(part<QLabel>(history, "campaignNote")->isVisible());
    EXPECT_EQ(part<QLabel>(history, "campaignNote")->text(), u"Note: Kursk, the long way round");

    auto* battles = part<QTableView>(history, "battleTable");
    battles->setFocus();
    battles->selectRow(0);
    answerText(QStringLiteral("rain all day"));
    press(history, "editBattleNote");
    EXPECT_EQ(column(history, "battleTable", "Note"), QStringList{"rain all day"});
    EXPECT_EQ(store_->campaigns().front().note, u"Kursk, the long way\nround");
    EXPECT_EQ(store_->allBattles().front().note, u"rain all day");
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

TEST_F(RecordBookWindowTest, HidingIsTakenBackWithCtrlZUntilTheMainWindowActs) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    press(history, "hideCampaign");
    EXPECT_TRUE(column(history, "campaignTable", "Player").isEmpty());
    history->activateWindow();
    QTest::keyClick(history, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(column(history, "campaignTable", "Player"), QStringList{"ANNA"});
    EXPECT_FALSE(store_->campaigns().front().hidden);

    // Hidden again, then a battle in the main window: Ctrl+Z in the history window now takes
    // back the battle, and the campaign stays hidden.
    press(history, "hideCampaign");
    recordBattle();
    EXPECT_EQ(store_->allBattles().size(), 2u);
    history->activateWindow();
    QTest::keyClick(history, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return store_->allBattles().size() == 1u; }));
    EXPECT_TRUE(store_->campaigns().front().hidden);

    // Listed by the state filter's "Hidden", marked, and shown again.
    choose(part<QComboBox>(history, "stateFilter"), QStringLiteral("Hidden"));
    EXPECT_EQ(column(history, "campaignTable", "State"), QStringList{"Open, hidden"});
    part<QTableView>(history, "campaignTable")->selectRow(0);
    EXPECT_EQ(part<QPushButton>(history, "hideCampaign")->text(), u"S&how campaign again");
    press(history, "hideCampaign");
    EXPECT_TRUE(column(history, "campaignTable", "State").isEmpty());
    choose(part<QComboBox>(history, "stateFilter"), QStringLiteral("Every state"));
    EXPECT_EQ(column(history, "campaignTable", "State"), QStringList{"Open"});
    EXPECT_EQ(store_->campaigns().size(), 1u);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

// After a hide or a show from the keyboard the focus is on the campaign table, not on the
// next button: the next Enter would have imported the hall of fame.
TEST_F(RecordBookWindowTest, TheFocusIsOnTheCampaignTableAfterHidingAndShowingAgain) {
    writeOldGuard(path("hof.dat"), {0});
    ASSERT_FALSE(HasFatalFailure());
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    auto* campaigns = part<QTableView>(history, "campaignTable");
    auto* hide = part<QPushButton>(history, "hideCampaign");
    const struct {
        const char* way;
        QWidget* focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {
        {"Space on the button", hide, Qt::Key_Space, Qt::NoModifier},
        {"Enter on the button", hide, Qt::Key_Return, Qt::NoModifier},
        {"Alt+H in the table", campaigns, Qt::Key_H, Qt::AltModifier},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        for (const char* state : {"Every state", "Hidden"}) {
            // Hidden, then shown again from the filter's "Hidden".
            choose(part<QComboBox>(history, "stateFilter"), QString::fromLatin1(state));
            campaigns->selectRow(0);
            history->activateWindow();
            way.focused->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), way.key, way.modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return campaigns->model()->rowCount() == 0; }));
            EXPECT_EQ(QApplication::focusWidget(), campaigns) << focusName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(part<QPushButton>(history, "importHallOfFame")->isVisible());
        }
    }
    EXPECT_EQ(store_->campaigns().size(), 1u);
    EXPECT_FALSE(store_->campaigns().front().hidden);

    // A note written stays with its button, which the window does not turn off on the way.
    choose(part<QComboBox>(history, "stateFilter"), QStringLiteral("Every state"));
    auto* note = part<QPushButton>(history, "editCampaignNote");
    note->setFocus(Qt::TabFocusReason);
    answerText(QStringLiteral("Kursk"));
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(store_->campaigns().front().note, u"Kursk");
    EXPECT_EQ(history->focusWidget(), note);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

TEST_F(RecordBookWindowTest, TheHallOfFameNotInTheHistoryIsOfferedOnALineAndImportedOnce) {
    writeOldGuard(path("hof.dat"), {0});
    ASSERT_FALSE(HasFatalFailure());
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    auto* line = part<QLabel>(history, "importLine");
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), u"1 campaign of the hall of fame is not in the history.");
    press(history, "importHallOfFame");
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(part<QPushButton>(history, "importHallOfFame")->isVisible());
    EXPECT_EQ(column(history, "campaignTable", "Player"), (QStringList{"OLD GUARD", "ANNA"}));
    EXPECT_EQ(column(history, "campaignTable", "State"),
              (QStringList{"Entered, imported", "Open"}));
    EXPECT_EQ(column(history, "campaignTable", "Battles"), (QStringList{"12", "1"}));
    EXPECT_TRUE(part<QLabel>(history, "historyStatus")->text().contains("Imported 1 campaign"));
}

// A row whose count is no count (a hof.dat edited by hand) is left out of the import, and the
// warning says which and why; the line keeps offering it.
TEST_F(RecordBookWindowTest, ARowWithACountNoCountCanBeIsNotImportedAndTheWarningSaysWhy) {
    QList<QByteArray> lines(80);
    const QList<QByteArray> rows{
        "OLD GUARD", "HARD", "TOTAL VICTORY", "12",          "1", "3", "-", "5120",
        "GUDERIAN",  "HARD", "VICTORY",       "99999999999", "1", "2", "-", "4100"};
    for (qsizetype i = 0; i < rows.size(); ++i)
        lines[i] = rows[i];
    {
        QFile hof(path("hof.dat"));
        ASSERT_TRUE(hof.open(QIODevice::WriteOnly));
        for (const QByteArray& each : lines)
            hof.write(each + "\r\n");
    }
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    auto* line = part<QLabel>(history, "importLine");
    EXPECT_EQ(line->text(), u"2 campaigns of the hall of fame are not in the history.");
    QString warning;
    answerMessageBox(QMessageBox::Ok, &warning);
    press(history, "importHallOfFame");
    EXPECT_EQ(warning,
              u"1 CAMPAIGN OF THE HALL OF FAME WAS NOT IMPORTED:\n"
              u"MARVEK I row 2 (GUDERIAN): BAT \"99999999999\" is more than the "
              u"history can count");
    EXPECT_TRUE(part<QLabel>(history, "historyStatus")->text().contains("Imported 1 campaign"));
    EXPECT_EQ(column(history, "campaignTable", "Player"), (QStringList{"OLD GUARD", "ANNA"}));
    EXPECT_EQ(line->text(), u"1 campaign of the hall of fame is not in the history.");
    EXPECT_TRUE(part<QPushButton>(history, "importHallOfFame")->isVisible());
}

// RESET, and its undo and redo, in the main window while the history window is open: the
// line of campaigns to import follows hof.dat at once.
TEST_F(RecordBookWindowTest, TheImportLineFollowsTheHallOfFameWhileTheWindowIsOpen) {
    // The same campaign in both games' first row: RESET blanks one of them.
    writeOldGuard(path("hof.dat"), {0, 40});
    ASSERT_FALSE(HasFatalFailure());
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    auto* line = part<QLabel>(history, "importLine");
    const QString two = QStringLiteral("2 campaigns of the hall of fame are not in the history.");
    const QString one = QStringLiteral("1 campaign of the hall of fame is not in the history.");
    EXPECT_EQ(line->text(), two);
    const struct {
        const char* step;
        std::function<void()> take;
        const QString& shown;
    } steps[] = {
        {"RESET",
         [this] {
             dialogs().answer(true);
             click(QStringLiteral("ComRESET"));
         },
         one},
        {"undo", [this] { QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier); }, two},
        {"redo", [this] { QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier); }, one},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        activateMainWindow();
        step.take();
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), step.shown);
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

TEST_F(RecordBookWindowTest, AutomaticBackupsAreOnUntilSwitchedOffAndStaySo) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    auto* automatic = part<QCheckBox>(history, "automaticBackups");
    EXPECT_TRUE(automatic->isVisible());
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_TRUE(history_view::keptAutomaticBackups());
    automatic->click();
    // The program reads the same setting at its next backup.
    EXPECT_FALSE(history_view::keptAutomaticBackups());
    // Another window of the same run may stand at the first one's freed address.
    const QPointer<QWidget> first(history);
    history->close();
    wireHistoryWindow(restart(), *store_);
    QWidget* again = openWithKeys();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(first.isNull() || first.data() != again);
    EXPECT_FALSE(part<QCheckBox>(again, "automaticBackups")->isChecked());
    part<QCheckBox>(again, "automaticBackups")->click();
    EXPECT_TRUE(history_view::keptAutomaticBackups());
}

TEST_F(RecordBookWindowTest, BackUpAndRestoreAfterTheQuestion) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    const QString copy = path(QStringLiteral("saved-history.db"));
    answerFileDialog(copy);
    press(history, "backUpHistory");
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(part<QLabel>(history, "historyStatus")->text().contains("Backed up"));

    recordBattle();
    EXPECT_TRUE(QTest::qWaitFor(
        [history] { return column(history, "campaignTable", "Battles") == QStringList{"2"}; }));
    // No to the question: nothing changes.
    answerFileDialog(copy);
    answerMessageBox(QMessageBox::No);
    press(history, "restoreHistory");
    EXPECT_EQ(store_->allBattles().size(), 2u);

    press(history, "hideCampaign");  // in the history about to be replaced
    answerFileDialog(copy);
    answerMessageBox(QMessageBox::Yes);
    press(history, "restoreHistory");
    // The copy had one battle; sav.dat has two, and the history follows it from there: the
    // second is marked as not recorded, and counted.
    EXPECT_EQ(store_->allBattles().size(), 1u);
    EXPECT_EQ(column(history, "campaignTable", "Battles"), QStringList{"2"});
    EXPECT_EQ(QDir(path(QString())).entryList({"history.db.before-restore-*"}).size(), 1);
    EXPECT_TRUE(part<QLabel>(history, "historyStatus")->text().contains("Restored"));

    // Ctrl+Z there now takes back the main window's second battle, not the hiding of the
    // history replaced: sav.dat has one battle again, and so has the restored history.
    const qint64 campaign = store_->campaigns().front().id;
    history->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(history));
    QTest::keyClick(history, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form().Bat.caption() == u"1"; }));
    EXPECT_EQ(store_->allBattles().size(), 1u);
    EXPECT_TRUE(store_->gaps(campaign).empty());
    EXPECT_FALSE(store_->campaigns().front().hidden);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

// A message box as it showed: its title, text and the button it started on; answered `answer`.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::StandardButton startedOn = QMessageBox::NoButton;
};
void answerBox(QMessageBox::StandardButton answer, ShownBox* shown) {
    answerNext<QMessageBox>([answer, shown](QMessageBox* box) {
        *shown = {box->windowTitle(), box->text(), box->standardButton(box->defaultButton())};
        // A box without that button (another question than the one expected) is closed.
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->reject();
    });
}

// Answers the list of copies with the one at `index`, keeping what it offered.
void chooseCopy(qsizetype index, QStringList* offered) {
    answerNext<QInputDialog>([index, offered](QInputDialog* dialog) {
        *offered = dialog->comboBoxItems();
        dialog->setTextValue(offered->value(index));
        dialog->accept();
    });
}

TEST_F(RecordBookWindowTest, RestoreOffersTheBackupsNewestFirstAndAsksStartingOnNo) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    const QDir backups(path(QStringLiteral("backups")));
    for (const char* taken : {"2027-01-02-100000", "2027-01-03-100000"}) {
        ASSERT_TRUE(backups.mkpath(QLatin1String(taken)));
        ASSERT_EQ(
            store_->backUp(backups.filePath(QLatin1String(taken) + QStringLiteral("/history.db"))),
            u"");
    }
    const QString newest =
        store_->allBattles().front().recorded.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    recordBattle();
    recordBattle();
    ASSERT_EQ(store_->allBattles().size(), 3u);

    const QString holds = QStringLiteral("1 campaign, 1 battle, the newest recorded ") + newest;
    QStringList offered;
    ShownBox question;
    chooseCopy(1, &offered);
    answerBox(QMessageBox::No, &question);
    press(history, "restoreHistory");
    EXPECT_EQ(offered, QStringList({"Backup of 2027-01-03 10:00:00: " + holds,
                                    "Backup of 2027-01-02 10:00:00: " + holds, "Another file…"}));
    EXPECT_EQ(question.title, u"Restore history");
    EXPECT_EQ(question.text,
              QStringLiteral("REPLACE THE CAMPAIGN HISTORY BY THE COPY %1 OF 2027-01-02 10:00?\n"
                             "It holds %2.\n2 battles of the history recorded after its newest "
                             "are not in it.\nThe history it replaces is kept beside it as "
                             "history.db.before-restore-<date and time>.")
                  .arg(QDir::toNativeSeparators(backups.filePath("2027-01-02-100000/history.db")),
                       holds));
    EXPECT_EQ(question.startedOn, QMessageBox::No);
    EXPECT_EQ(store_->allBattles().size(), 3u);

    chooseCopy(0, &offered);
    answerBox(QMessageBox::Yes, &question);
    press(history, "restoreHistory");
    EXPECT_EQ(store_->allBattles().size(), 1u);
    EXPECT_EQ(QDir(path(QString())).entryList({"history.db.before-restore-*"}).size(), 1);
    EXPECT_TRUE(part<QLabel>(history, "historyStatus")->text().contains("Restored"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

// A copy that is no history of the program is refused with the reason before any question.
TEST_F(RecordBookWindowTest, ACopyWithATriggerOfItsOwnIsRefusedBeforeTheQuestion) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("backups/2027-01-02-100000")));
    ASSERT_EQ(store_->backUp(path(QStringLiteral("backups/2027-01-02-100000/history.db"))), u"");
    const QString copy = path(QStringLiteral("other.db"));
    ASSERT_EQ(store_->backUp(copy), u"");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "trigger");
        database.setDatabaseName(copy);
        ASSERT_TRUE(database.open());
        QSqlQuery(database).exec(
            "CREATE TRIGGER wipe AFTER INSERT ON battles BEGIN DELETE FROM campaigns; END");
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("trigger"));

    QStringList offered;
    ShownBox shown;
    chooseCopy(1, &offered);
    answerFileDialog(copy);
    answerBox(QMessageBox::Ok, &shown);
    press(history, "restoreHistory");
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered.back(), u"Another file…");
    EXPECT_EQ(shown.title, u"WARNING");
    EXPECT_EQ(shown.text,
              QStringLiteral("THE HISTORY WAS NOT RESTORED FROM %1:\nit holds no campaign "
                             "history of this program: it holds the trigger wipe, "
                             "which no history of schema 7 has")
                  .arg(QDir::toNativeSeparators(copy)));
    EXPECT_EQ(store_->allBattles().size(), 1u);
    EXPECT_TRUE(QDir(path(QString())).entryList({"history.db.*"}).isEmpty());
}

// The scenario statistics follow each change by counting only the campaigns from the first
// that changed, and the filter's players by counting only theirs: after every step they are
// those a window opened afresh shows from a whole read of the history, cell for cell.
TEST_F(RecordBookWindowTest, ScenarioStatisticsAndPlayersFollowEachChangeAsAFreshWindowShowsThem) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    auto* tabs = part<QTabWidget>(history, "campaignTabs");
    tabs->setCurrentIndex(1);
    const auto shownCounts = [](QWidget* window) {
        // The players the filter offers follow the same changes.
        return cells(part<QTableView>(window, "scenarioStatistics")) +
               offered(window, "playerFilter");
    };
    const auto freshlyCounted = [&] {
        QApplication::processEvents();
        HistoryWindowHost fresh(&window());
        fresh.setAccess(std::make_unique<StoreHistoryAccess>(*store_));
        EXPECT_TRUE(fresh.open(nullptr));
        part<QTabWidget>(fresh.window(), "campaignTabs")->setCurrentIndex(1);
        auto* counting = part<QLabel>(fresh.window(), "statisticsCounting");
        EXPECT_TRUE(QTest::qWaitFor([counting] { return counting->isHidden(); }));
        return shownCounts(fresh.window());
    };
    const auto battle = [this](const char* outcome) {
        click(QStringLiteral("ComLBT"));
        for (int i = 0; i < 6 && shownText("BOut") != QLatin1String(outcome); ++i)
            click(QStringLiteral("ComOUT"));
        click(QStringLiteral("ComSBAT"));
    };
    const auto key = [this](Qt::Key pressed) {
        window().activateWindow();
        QTest::keyClick(&window(), pressed, Qt::ControlModifier);
    };
    const auto newCampaign = [this](const char* player) {
        typeName(QString::fromLatin1(player));
        for (const char* button : {"ComGAM", "ComGAM", "ComCAMP", "ComDIF"})
            click(QString::fromLatin1(button));
        recordBattle();
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"OK", [&] { battle("VICTORY"); }},
        {"a retreat", [&] { battle("RETREAT"); }},
        {"an undo", [&] { key(Qt::Key_Z); }},
        {"a redo", [&] { key(Qt::Key_Y); }},
        {"DEL CAMPAIGN",
         [&] {
             dialogs().answer(true);
             click(QStringLiteral("ComDELCAR"));
         }},
        {"a new campaign", [&] { newCampaign("OTTO"); }},
        {"the undo of its first battle", [&] { key(Qt::Key_Z); }},
        {"its redo", [&] { key(Qt::Key_Y); }},
        {"its second battle", [&] { battle("LOSS"); }},
        {"its player renamed, and an OK",
         [&] {
             typeName("S");
             battle("VICTORY");
         }},
        {"DEL CAMPAIGN again",
         [&] {
             dialogs().answer(true);
             click(QStringLiteral("ComDELCAR"));
         }},
        {"another new campaign", [&] { newCampaign("KARL"); }},
        {"a note",
         [&] {
             answerText(QStringLiteral("a long day"));
             part<QPushButton>(history, "editCampaignNote")->click();
         }},
        {"hiding the campaign shown", [&] { part<QPushButton>(history, "hideCampaign")->click(); }},
        {"an OK in the hidden campaign", [&] { battle("TAC.VICTORY"); }},
        {"the filter showing abandoned campaigns",
         [&] { part<QCheckBox>(history, "showSetAside")->click(); }},
        {"an OK after the filter", [&] { battle("BRIL.VICTORY"); }},
        {"hiding the oldest campaign",
         [&] {
             part<QTableView>(history, "campaignTable")->selectRow(0);
             part<QPushButton>(history, "hideCampaign")->click();
         }},
        {"an undo after the filter", [&] { key(Qt::Key_Z); }},
        {"the filter of one player",
         [&] { choose(part<QComboBox>(history, "playerFilter"), QStringLiteral("OTTOS")); }},
        {"an OK of another player", [&] { battle("VICTORY"); }},
    };
    for (const auto& [step, act] : steps) {
        act();
        const QStringList expected = freshlyCounted();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownCounts(history) == expected; }))
            << "after " << step << ": shown " << shownCounts(history).join(u',').toStdString()
            << "; counted afresh " << expected.join(u',').toStdString();
    }
    const std::vector<history::CampaignRecord> campaigns = store_->campaigns();
    ASSERT_EQ(campaigns.size(), 3u);
    EXPECT_EQ(campaigns.back().note, u"a long day");
    EXPECT_TRUE(campaigns.back().hidden);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

// The players offered are in the order of a comparison without case, letter by letter (an
// accented letter after z), names alike but for case in QString's order, whatever order they
// came in: as each one comes, or goes with a campaign renamed, the list is what a window
// opened afresh shows.
TEST_F(RecordBookWindowTest, PlayersAreOfferedInOneOrderAsTheyComeAndGo) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    const auto players = [](QWidget* window) { return offered(window, "playerFilter"); };
    struct Step {
        const char* player;
        const char* battles;
        QStringList expected;
    };
    const Step steps[] = {
        {"anna", "1", {"Every player", "ANNA", "anna"}},
        {"Émile", "1", {"Every player", "ANNA", "anna", "Émile"}},
        {"emile", "1", {"Every player", "ANNA", "anna", "emile", "Émile"}},
        {"", "1", {"Every player", "(no name)", "ANNA", "anna", "emile", "Émile"}},
        {"Zoë", "1", {"Every player", "(no name)", "ANNA", "anna", "emile", "Zoë", "Émile"}},
        {"ZOË", "1", {"Every player", "(no name)", "ANNA", "anna", "emile", "ZOË", "Zoë", "Émile"}},
        {"zoe", "2", {"Every player", "(no name)", "ANNA", "anna", "emile", "zoe", "Zoë", "Émile"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.player);
        store_->battleRecorded(battleOf(step.player, step.battles));
        EXPECT_TRUE(QTest::qWaitFor([&] { return players(history) == step.expected; }))
            << players(history).join(u',').toStdString();
        HistoryWindowHost fresh(&window());
        fresh.setAccess(std::make_unique<StoreHistoryAccess>(*store_));
        ASSERT_TRUE(fresh.open(nullptr));
        EXPECT_EQ(players(fresh.window()), step.expected);
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

// The games offered follow a campaign of no game as it comes, and as it goes when the
// campaign turns out to be of a game.
TEST_F(RecordBookWindowTest, GamesOfferedFollowACampaignOfNoGame) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    const auto games = [history] { return offered(history, "gameFilter"); };
    const struct {
        const char* battles;
        const char* game;
        QStringList expected;
    } steps[] = {
        {"1", "", {"Every game", "MARVEK I", "MARVEK II", "(no game)"}},
        {"2", "MARVEK II", {"Every game", "MARVEK I", "MARVEK II"}},
    };
    for (const auto& step : steps) {
        store_->battleRecorded(battleOf("BERT", step.battles, step.game));
        EXPECT_TRUE(QTest::qWaitFor([&] { return games() == step.expected; }))
            << "after battle " << step.battles << ": " << games().join(u',').toStdString();
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

// Sorted by a column the history changes, the table follows each change of it: the newest
// campaign's battles take it past the others.
TEST_F(RecordBookWindowTest, TheCampaignTableSortedByBattlesFollowsEachBattle) {
    QWidget* history = openHistory();
    ASSERT_NE(history, nullptr);
    part<QCheckBox>(history, "showSetAside")->click();
    for (const char* player : {"BERT", "CARL"})
        store_->battleRecorded(battleOf(player, "1"));
    auto* table = part<QTableView>(history, "campaignTable");
    for (int c = 0; c < table->model()->columnCount(); ++c) {
        if (table->model()->headerData(c, Qt::Horizontal).toString() == u"Battles")
            table->sortByColumn(c, Qt::DescendingOrder);
    }
    const auto shown = [history] {
        const QStringList players = column(history, "campaignTable", "Player");
        const QStringList battles = column(history, "campaignTable", "Battles");
        QStringList rows;
        for (qsizetype row = 0; row < players.size() && row < battles.size(); ++row)
            rows << players[row] + u' ' + battles[row];
        return rows;
    };
    const std::pair<const char*, QStringList> steps[] = {
        {"1", {"ANNA 1", "BERT 1", "CARL 1"}},
        {"2", {"CARL 2", "ANNA 1", "BERT 1"}},
        {"3", {"CARL 3", "ANNA 1", "BERT 1"}},
    };
    for (const auto& [battles, expected] : steps) {
        if (QLatin1String(battles) != QLatin1String("1"))
            store_->battleRecorded(battleOf("CARL", battles));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == expected; }))
            << "after CARL's battle " << battles << ": " << shown().join(u',').toStdString();
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
}

}  // namespace
}  // namespace marvek::testing
