// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record book in the history: notes and hiding, kept through the main window's
// undo; the campaigns of the hall of fame imported once; backup and restore of history.db;
// and an older history read without being changed.

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

#include "history/history_copy.h"
#include "history/history_csv.h"
#include "history/history_restore.h"
#include "history/history_schema.h"
#include "history_undo_fixture.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

using history::CampaignRecord;
using history::CampaignState;

// Tests of what the player adds to the history. Battles made with playBattle() go through the undo
// history and can be undone, while those made with record() are the groundwork that an undo must
// leave in place.
class RecordBookTest : public HistoryUndoFixture {
protected:
    // For tests that expect a single campaign. Another count is reported without ending the test,
    // and an empty history gives a blank record, as front() on an empty vector would be undefined.
    CampaignRecord only() {
        const std::vector<CampaignRecord> campaigns = store().campaigns();
        EXPECT_EQ(campaigns.size(), 1u);
        return campaigns.empty() ? CampaignRecord() : campaigns.front();
    }
    QStringList csvLines(const QString& name) {
        QTemporaryDir out;
        EXPECT_TRUE(store().exportCsv(out.path()).ok());
        return QString::fromUtf8(contentOf(QDir(out.path()).filePath(name)))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // ANNA's campaign backed up to `copy` after its first battle, and a second battle
    // recorded after the backup.
    void backUpBeforeASecondBattle(const QString& copy) {
        setUp(anna());
        record();
        // A failure here returns from this helper alone, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(store().backUp(copy), u"");
        // The two histories can now be told apart by their battles: one in the copy, two in the
        // history in use.
        record();
    }
};

TEST_F(RecordBookTest, NotesAreKeptReadBackExportedLastAndOutliveARestart) {
    setUp(anna());
    record();
    record();
    const qint64 id = only().id;
    ASSERT_TRUE(store().setCampaignNote(id, QStringLiteral("Ardennes, second try")));
    ASSERT_TRUE(store().setBattleNote(id, 2, QStringLiteral("lost the bridge, \"again\"")));
    // After a restart the notes can come from nowhere but the file.
    restart();

    EXPECT_EQ(only().note, u"Ardennes, second try");
    const auto battles = store().battles(id);
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[0].note, u"");
    EXPECT_EQ(battles[1].note, u"lost the bridge, \"again\"");
    // The note holds a comma, so its cell is quoted. The comma after the closing quote shows that
    // more columns follow it.
    EXPECT_TRUE(csvLines(history::campaignsCsvName)
                    .at(1)
                    .contains(QStringLiteral(",open,\"Ardennes, second try\",")));
    EXPECT_TRUE(csvLines(history::battlesCsvName)
                    .at(2)
                    .endsWith(QStringLiteral(",\"lost the bridge, \"\"again\"\"\"")));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(RecordBookTest, UndoOfTheMainWindowLeavesNotesAndHidingAsTheyAre) {
    setUp(anna());
    record();
    const qint64 id = only().id;
    // The second battle goes through the undo history and the first did not, so one undo leaves
    // the campaign with its first battle.
    playBattle();
    // Notes and hiding are set after the click, so they differ from what stood on either side of
    // it. An undo or redo that put back the whole history would lose them.
    ASSERT_TRUE(store().setCampaignNote(id, QStringLiteral("keep me")));
    ASSERT_TRUE(store().setBattleNote(id, 1, QStringLiteral("first")));
    ASSERT_TRUE(store().setCampaignHidden(id, true));

    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(only().battles, 1);
    EXPECT_EQ(only().note, u"keep me");
    EXPECT_TRUE(only().hidden);
    EXPECT_EQ(store().battles(id).front().note, u"first");
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(only().battles, 2);
    EXPECT_EQ(only().note, u"keep me");
}

TEST_F(RecordBookTest, ACampaignThatWasUndoneLeavesItsNoteToNoOtherCampaign) {
    setUp(anna());
    playBattle();
    const qint64 id = only().id;
    ASSERT_TRUE(store().setCampaignNote(id, QStringLiteral("a mistake")));
    ASSERT_TRUE(store().setCampaignHidden(id, true));
    ASSERT_TRUE(store().setBattleNote(id, 1, QStringLiteral("a mistake too")));
    // The only battle goes, and its campaign with it. What was noted under that id has to go too,
    // or the next campaign with the id would inherit it.
    ASSERT_TRUE(undo().undo());
    EXPECT_TRUE(store().campaigns().empty());

    record();  // later: the next first battle takes the same id
    const CampaignRecord again = only();
    // Without the same id the checks below would prove nothing, since a campaign with a new id has
    // no note in any case.
    EXPECT_EQ(again.id, id);
    EXPECT_EQ(again.note, u"");
    EXPECT_FALSE(again.hidden);
    EXPECT_EQ(store().battles(id).front().note, u"");
}

TEST_F(RecordBookTest, HidingKeepsEveryRowAndShowingAgainUndoesIt) {
    setUp(anna());
    record();
    const qint64 id = only().id;
    ASSERT_TRUE(store().setCampaignNote(id, QStringLiteral("test campaign")));
    ASSERT_TRUE(store().setCampaignHidden(id, true));
    EXPECT_TRUE(only().hidden);
    EXPECT_EQ(only().note, u"test campaign");
    EXPECT_EQ(store().battles(id).size(), 1u);
    // The heading and one row: a hidden campaign is still exported.
    EXPECT_EQ(csvLines(history::campaignsCsvName).size(), 2);
    ASSERT_TRUE(store().setCampaignHidden(id, false));
    EXPECT_FALSE(only().hidden);
    EXPECT_EQ(only().note, u"test campaign");
}

TEST_F(RecordBookTest, ACampaignAlreadyUnderWayCountsTheBattlesBeforeItsFirstRow) {
    setUp(anna());
    record();
    record(5);  // a retreat
    record();
    // The history begins only now: sav.dat holds the campaign with 2 battles and 1 retreat.
    restart([this] { EXPECT_TRUE(QFile::remove(path("history.db"))); });
    record();
    const CampaignRecord campaign = only();
    EXPECT_EQ(campaign.battlesBefore, 2);
    EXPECT_EQ(campaign.retreatsBefore, 1);
    // Two battles from before the history and one recorded in it make 3. The retreats are 1 and 0,
    // which makes 1.
    EXPECT_EQ(campaign.battles, 3);
    EXPECT_EQ(campaign.retreats, 1);
    const auto battles = store().battles(campaign.id);
    // The earlier battles are known as counts alone and get no rows. The one row there is still
    // carries the campaign's own number, 3.
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].battle, u"3");
    EXPECT_EQ(battles[0].battlesBefore, 2);
    EXPECT_EQ(battles[0].retreatsBefore, 1);
}

TEST_F(RecordBookTest, HallOfFameCampaignsAreImportedOnceWithTheirCountsAndNoBattles) {
    setUp(otto());
    record();
    end();
    enter();  // in the history and in hof.dat: not offered
    // Two more rows, from before the history.
    QList<QByteArray> lines;
    {
        QFile hof(path("hof.dat"));
        ASSERT_TRUE(hof.open(QIODevice::ReadOnly));
        lines = hof.readAll().split('\n');
    }
    writeOldHallOfFame(path("old-hof.dat"));
    QList<QByteArray> old;
    {
        QFile file(path("old-hof.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        old = file.readAll().split('\n');
    }
    // OTTO's row stays first of MARVEK I; the old rows go second and first of MARVEK II.
    for (int c = 0; c < 8; ++c) {
        lines[8 + c] = old[c];
        lines[40 + c] = old[40 + c];
    }
    {
        QFile hof(path("hof.dat"));
        ASSERT_TRUE(hof.open(QIODevice::WriteOnly));
        hof.write(lines.join('\n'));
    }
    restart();
    // Two and not three, because OTTO's row is matched with the campaign the history already
    // holds.
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 2);
    EXPECT_EQ(store().importHallOfFame().imported, 2);
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 0);
    EXPECT_EQ(store().importHallOfFame().imported, 0);
    restart();  // bringing the history in line with sav.dat keeps them
    EXPECT_EQ(store().importHallOfFame().imported, 0);

    const std::vector<CampaignRecord> campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 3u);
    // Oldest first: the imported ones were played before the history.
    const CampaignRecord& guard = campaigns[1];
    // The row of MARVEK II comes out before that of MARVEK I, and OTTO's recorded campaign comes
    // last, at index 2.
    const CampaignRecord& baron = campaigns[0];
    EXPECT_EQ(guard.player, u"OLD GUARD");
    EXPECT_EQ(guard.game, u"MARVEK I");
    EXPECT_EQ(guard.difficulty, u"HARD");
    EXPECT_EQ(guard.warOutcome, u"TOTAL VICTORY");
    EXPECT_EQ(guard.finalScore, 5120);
    EXPECT_EQ(guard.hallOfFameRow, 2);
    EXPECT_EQ(guard.state, CampaignState::Entered);
    EXPECT_TRUE(guard.imported);
    EXPECT_EQ(guard.battles, 12);
    EXPECT_EQ(guard.retreats, 1);
    EXPECT_EQ(guard.medals, 3);
    EXPECT_EQ(guard.secondMedals, 0);
    // The counts above come from the hall of fame row itself, so an imported campaign has 12
    // battles and yet no battle to list.
    EXPECT_TRUE(store().battles(guard.id).empty());
    EXPECT_EQ(baron.player, u"RED BARON");
    EXPECT_EQ(baron.game, u"MARVEK II");
    EXPECT_EQ(baron.hallOfFameRow, 1);
    EXPECT_EQ(baron.finalScore, -300);
    EXPECT_EQ(baron.secondMedals, 2);
    EXPECT_FALSE(campaigns[2].imported);

    // The next campaign records as before, and its undo leaves the imported ones.
    setUp(anna());
    playBattle();
    EXPECT_EQ(store().campaigns().size(), 4u);
    EXPECT_EQ(store().campaigns().back().state, CampaignState::Open);
    // Undoing ANNA's first battle removes her campaign, and the count goes from 4 back to the 3
    // there were.
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(store().campaigns().size(), 3u);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// An import between an action and its undo is the player's own: undo and redo of the action
// leave the imported campaigns as they are.
TEST_F(RecordBookTest, AnImportAfterAnActionOutlivesItsUndoAndRedo) {
    writeOldHallOfFame(path("hof.dat"));
    restart();
    setUp(anna());
    playBattle();
    ASSERT_EQ(store().importHallOfFame().imported, 2);
    // Taken with ANNA's campaign and both imported ones in place, the state that the redo has to
    // bring back exactly.
    const QByteArray imported = history::campaignsCsv(store().campaigns());

    ASSERT_TRUE(undo().undo());
    ASSERT_EQ(store().campaigns().size(), 2u);
    for (const CampaignRecord& campaign : store().campaigns())
        EXPECT_TRUE(campaign.imported);
    // The imported campaigns must also still count as imported after the undo, or they would be
    // offered a second time.
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 0);
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(history::campaignsCsv(store().campaigns()), imported);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(RecordBookTest, ImportIntoNoHistoryYetBeginsOne) {
    writeOldHallOfFame(path("hof.dat"));
    restart();
    EXPECT_FALSE(QFile::exists(path("history.db")));
    // Counting what could be imported must not create history.db, so its absence is checked before
    // and after. The import is what creates it.
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 2);
    EXPECT_FALSE(QFile::exists(path("history.db")));
    EXPECT_EQ(store().importHallOfFame().imported, 2);
    restart();
    EXPECT_EQ(store().campaigns().size(), 2u);
    setUp(anna());
    record();
    EXPECT_EQ(store().campaigns().size(), 3u);
    // The running campaign is the one just begun, which stands last, and not one of the imported
    // two.
    EXPECT_EQ(store().runningCampaign(), store().campaigns().back().id);
}

TEST_F(RecordBookTest, BackupIsAWholeHistoryAndRestoreKeepsTheOneItReplaces) {
    setUp(anna());
    record();
    ASSERT_TRUE(store().setCampaignNote(only().id, QStringLiteral("before the backup")));
    // The backup goes to another folder, so the search for history.db.* files below finds just
    // what the restore left.
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("backup.db"));
    {
        QFile old(copy);  // a file of that name is replaced
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    EXPECT_EQ(store().backUp(copy), u"");
    // An empty answer means that the copy would be accepted for a restore.
    EXPECT_EQ(history::whyNotAHistoryCopy(copy), u"");
    record();
    record();
    ASSERT_TRUE(store().setCampaignNote(only().id, QStringLiteral("after the backup")));
    // The state about to be replaced: three battles and the later note. The history set aside must
    // match it.
    const QByteArray later = history::campaignsCsv(store().campaigns());

    // sav.dat holds three battles: the restored history follows it from there.
    EXPECT_EQ(store().restoreFrom(copy), u"");
    EXPECT_EQ(only().note, u"before the backup");
    // The copy was made after one battle, so the two recorded since are gone from the history in
    // use.
    EXPECT_EQ(store().battles(only().id).size(), 1u);
    const QStringList aside =
        QDir(directory()).entryList({QStringLiteral("history.db.before-restore-*")});
    ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^history\\.db\\.before-restore-"
                                                  "[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}$"))
                    .match(aside.front())
                    .hasMatch())
        << aside.front().toStdString();
    // The one replaced is whole, with what came after the backup.
    QTemporaryDir look;
    // A store looks for its history under a fixed name in a folder, so the file set aside is
    // copied under that name. Reading the copy also leaves the original untouched.
    ASSERT_TRUE(QFile::copy(QDir(directory()).filePath(aside.front()),
                            QDir(look.path()).filePath(history::historyFileName)));
    const history::HistoryStore replaced(look.path(), {}, history::HistoryStore::Access::ReadOnly);
    EXPECT_EQ(history::campaignsCsv(replaced.campaigns()), later);

    // Recording goes on in the restored history: its one battle and this one make two.
    record();
    EXPECT_EQ(store().battles(only().id).size(), 2u);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// A restore cut short, as the files of each moment stand: the next start finishes it the one
// way they allow and says which history is in place.
TEST_F(RecordBookTest, ARestoreCutShortAfterTheCopyWasInPlaceIsTold) {
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("backup.db"));
    ASSERT_NO_FATAL_FAILURE(backUpBeforeASecondBattle(copy));
    // A complete restore puts the copy in place and the old history aside. Beginning it again with
    // the same names while the program is stopped then gives the files as they stand just before
    // the marker is removed.
    ASSERT_EQ(store().restoreFrom(copy), u"");
    const QStringList kept =
        QDir(directory()).entryList({QStringLiteral("history.db.before-restore-*")});
    ASSERT_EQ(kept.size(), 1);
    const QString aside = path(kept.front());
    // Stopped after the rename, before the marker went.
    restart([&] { ASSERT_EQ(history::beginRestore(path("history.db"), copy, aside), u""); });
    // One battle, not two: the start kept the restored history and did not go back to the replaced
    // one.
    EXPECT_EQ(store().battles(only().id).size(), 1u);
    EXPECT_EQ(warnings(),
              QStringList{
                  QStringLiteral("THE HISTORY WAS RESTORED FROM %1 BEFORE THE PROGRAM STOPPED. THE "
                                 "HISTORY IT REPLACED IS KEPT AS %2.")
                      .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(aside))});
    // The history set aside is the one file left beside history.db, so the marker is gone, and the
    // player is told of it once.
    EXPECT_EQ(QDir(directory()).entryList({QStringLiteral("history.db.*")}), kept);
    EXPECT_EQ(history::whyNotAHistoryCopy(aside), u"");
}

TEST_F(RecordBookTest, ARestoreCutShortBeforeTheCopyWasInPlaceLeavesTheHistory) {
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("backup.db"));
    ASSERT_NO_FATAL_FAILURE(backUpBeforeASecondBattle(copy));
    // Holds both battles, so a start that wrongly took the copy, with its one battle, would show.
    const QByteArray before = history::battlesCsv(store().allBattles());
    // Stopped with the history given its second name and half the copy written.
    restart([&] {
        const QString history = path("history.db");
        // The local variable named history does not get in the way of the namespace, since a name
        // before :: is looked up among namespaces and types alone.
        const QString aside = history::beforeRestorePath(history, QDateTime::currentDateTime());
        // The calls follow the order of a restore: it is begun, the history gets its second name,
        // and the copy is written under a name of its own. At no point is history.db itself
        // missing.
        ASSERT_EQ(history::beginRestore(history, copy, aside), u"");
        ASSERT_EQ(history::keepAlsoAs(history, aside), u"");
        QFile half(history::restoringName(history));
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(contentOf(copy).left(4096));
    });
    EXPECT_EQ(history::battlesCsv(store().allBattles()), before);
    EXPECT_EQ(warnings(),
              QStringList{
                  QStringLiteral("THE HISTORY WAS NOT RESTORED FROM %1: THE PROGRAM STOPPED BEFORE "
                                 "THE COPY WAS IN PLACE. THE HISTORY IS AS IT WAS.")
                      .arg(QDir::toNativeSeparators(copy))});
    // The second name, the half-written copy and the marker are all cleared away, as the history
    // never left its place.
    EXPECT_EQ(QDir(directory()).entryList({QStringLiteral("history.db.*")}), QStringList());
    record();
    EXPECT_EQ(store().battles(only().id).size(), 3u);
}

// One file that must not be restored, and how to make it.
struct RefusedCopy {
    const char* name;
    // Gets the path of the copy and either creates the file there or changes the backup already
    // made.
    std::function<void(const QString& file)> make;
    // A part of the message, looked for both when the copy is examined and when its restore is
    // tried.
    const char* reason;
    // Made from a backup of the test's own history, which `make` then changes.
    bool ofTheHistory = false;
};
MARVEK_PRINT_AS_TABLE_ROW(RefusedCopy)

// A history of the first version, as an earlier program left it.
void makeFirstVersion(const QString& file) {
    // Takes away the tables, triggers and columns that the first version lacks and sets the
    // version back to 1. The campaigns and battles already recorded stay. An empty result from
    // runStatements means that every statement ran.
    ASSERT_EQ(runStatements(
                  file, QStringList{"DROP TABLE gaps", "DROP TABLE campaign_notes",
                                    "DROP TABLE battle_notes", "DROP TABLE hall_of_fame_imports",
                                    "DROP TRIGGER battle_counted", "DROP TRIGGER battle_uncounted",
                                    "DROP TRIGGER battle_recounted", "DROP TABLE campaign_counts",
                                    "ALTER TABLE campaigns DROP COLUMN closed",
                                    "ALTER TABLE campaigns DROP COLUMN ended_war_outcome",
                                    "PRAGMA user_version = 1"})
                  .toStdString(),
              "");
}

// A copy made as a new database of these statements.
std::function<void(const QString& file)> databaseOf(const QStringList& statements) {
    // The statements are captured by value because the function is called long after the list
    // passed in is gone. Where the file is already a history, they change it and do not start a
    // new one.
    return [statements](const QString& file) {
        ASSERT_EQ(runStatements(file, statements).toStdString(), "");
    };
}

// The rows go from no file at all to copies that differ from a real history in a single point. A
// version number or a familiar table name is not enough to be accepted.
const RefusedCopy refusedCopies[] = {
    {"Missing", [](const QString&) {}, "it does not exist"},
    {"Text",
     [](const QString& file) {
         QFile text(file);
         ASSERT_TRUE(text.open(QIODevice::WriteOnly));
         // 4096 bytes of plain text, without the header that an SQLite file starts with.
         text.write(QByteArray(4096, 'x'));
     },
     "file is not a database"},
    {"EmptyDatabase", databaseOf({"CREATE TABLE other (x)"}),
     "it holds no campaign history of this program"},
    {"OtherProgramsDatabase",
     databaseOf({"CREATE TABLE campaigns (name)", "PRAGMA user_version = 1"}),
     "it holds no campaign history of this program"},
    {"NewerVersion", databaseOf({"CREATE TABLE other (x)", "PRAGMA user_version = 99"}),
     "it was made by a newer version of the program"},
    // Each of these once replaced the history, or wiped it at the next OK.
    {"FirstVersionWithATableOfLaterOnesName",
     [](const QString& file) {
         makeFirstVersion(file);
         // The table is added after the version was set back to 1, so the file holds a name that
         // its own version does not know.
         databaseOf({"CREATE TABLE campaign_counts (campaign INTEGER PRIMARY KEY)"})(file);
     },
     "it holds no campaign history of this program: it holds the table campaign_counts, which "
     "no history of schema 1 has",
     true},
    {"FifthVersionWithOnlyTheFirstVersionsTables",
     [](const QString& file) {
         makeFirstVersion(file);
         // Only the number is raised. The file now claims version 5 with the tables of version 1.
         databaseOf({"PRAGMA user_version = 5"})(file);
     },
     "it holds no campaign history of this program: it lacks the table", true},
    {"ItsOwnTrigger",
     databaseOf({"CREATE TRIGGER battle_kept AFTER INSERT ON battles BEGIN DELETE FROM "
                 "campaign_notes; DELETE FROM campaigns WHERE id <> new.campaign; END"}),
     "it holds no campaign history of this program: it holds the trigger battle_kept", true},
    {"ATableChanged",
     databaseOf({"DROP TABLE battle_notes",
                 "CREATE TABLE battle_notes (campaign INTEGER NOT NULL, \"order\" INTEGER NOT "
                 "NULL, recorded TEXT NOT NULL, note TEXT NOT NULL, PRIMARY KEY (campaign, "
                 "\"order\"))"}),
     "it holds no campaign history of this program: its table battle_notes is not as a history "
     "of schema 7 has it",
     true},
    {"ThirdVersionWithBattlesOfADeletedCampaign",
     [](const QString& file) {
         // Goes back to version 3, which still has the notes, gaps and imports that
         // makeFirstVersion also drops. Emptying campaigns then leaves the battles without the
         // campaign they name.
         databaseOf({"DROP TRIGGER battle_counted", "DROP TRIGGER battle_uncounted",
                     "DROP TRIGGER battle_recounted", "DROP TABLE campaign_counts",
                     "ALTER TABLE campaigns DROP COLUMN closed",
                     "ALTER TABLE campaigns DROP COLUMN ended_war_outcome",
                     "PRAGMA user_version = 3", "DELETE FROM campaigns"})(file);
     },
     "it is damaged: rows of its table battles belong to a campaign it lacks", true},
};

class RefusedCopyTest : public RecordBookTest, public ::testing::WithParamInterface<RefusedCopy> {};

TEST_P(RefusedCopyTest, IsRefusedWithTheReasonAndTheHistoryStays) {
    setUp(anna());
    record();
    const QByteArray before = history::campaignsCsv(store().campaigns());
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("copy.db"));
    if (GetParam().ofTheHistory) {
        ASSERT_EQ(store().backUp(copy), u"");
    }
    // Runs after the backup, because the rows with ofTheHistory set change that file.
    GetParam().make(copy);
    // An ASSERT that fails inside make ends only make, so the test has to ask for it here.
    ASSERT_FALSE(HasFatalFailure());
    // Examining the copy and restoring it must refuse it for the same reason.
    EXPECT_TRUE(store().examineCopy(copy).problem.contains(QLatin1String(GetParam().reason)));
    const QString reason = store().restoreFrom(copy);
    EXPECT_TRUE(reason.contains(QLatin1String(GetParam().reason))) << reason.toStdString();
    EXPECT_EQ(history::campaignsCsv(store().campaigns()), before);
    // Nothing of the restore is left: no history kept aside, no copy made ready, no marker.
    EXPECT_EQ(QDir(directory()).entryList({QStringLiteral("history.db.*")}), QStringList());
    // The refusal must also leave the history open for recording: one battle before it and one
    // after make two.
    record();
    EXPECT_EQ(only().battles, 2);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Copies, RefusedCopyTest, ::testing::ValuesIn(refusedCopies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordBookTest, TheHistoryItselfIsNoCopyToRestore) {
    setUp(anna());
    record();
    // Restoring history.db from itself is refused by name, before anything is replaced.
    EXPECT_EQ(store().restoreFrom(path("history.db")), u"it is the history itself");
    EXPECT_EQ(only().battles, 1);
}

TEST_F(RecordBookTest, AnOlderHistoryIsExportedAsItIsAndBroughtUpToDateWhenRecorded) {
    setUp(anna());
    record();
    // Ending the program folds the journal into history.db, which matters because the copy below
    // takes that file without its -wal.
    restart();
    QTemporaryDir older;
    for (const char* name : {"history.db", "sav.dat"})
        ASSERT_TRUE(QFile::copy(path(name), QDir(older.path()).filePath(name)));
    const QString file = QDir(older.path()).filePath("history.db");
    makeFirstVersion(file);
    const QByteArray before = contentOf(file);

    QTemporaryDir out;
    ASSERT_TRUE(history::exportHistory(older.path(), out.path()).ok());
    // Byte for byte the same: the export reads the old version without bringing it up to date.
    EXPECT_EQ(contentOf(file), before);
    const QStringList campaigns =
        QString::fromUtf8(contentOf(QDir(out.path()).filePath("campaigns.csv")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(campaigns.size(), 2);
    // Open: no ending yet, its last battle beside it.
    const QStringList cells = campaigns[1].split(u',');
    // The row has all its cells even though the file lacks the later tables and columns.
    ASSERT_EQ(cells.size(), 16) << campaigns[1].toStdString();
    EXPECT_EQ(cells[6], u"");
    EXPECT_EQ(cells[12], u"open");
    EXPECT_EQ(cells[14], cells[5]);
    EXPECT_EQ(cells[15], u"0");

    history::HistoryStore recording(older.path(), {});
    ASSERT_TRUE(recording.open());
    ASSERT_EQ(recording.campaigns().size(), 1u);
    // makeFirstVersion dropped the table campaign_notes, so a note that is kept and read back
    // shows that opening the history for recording brought the file up to date.
    EXPECT_TRUE(recording.setCampaignNote(recording.campaigns().front().id, QStringLiteral("n")));
    EXPECT_EQ(recording.campaigns().front().note, u"n");
}

}  // namespace
}  // namespace marvek::testing
