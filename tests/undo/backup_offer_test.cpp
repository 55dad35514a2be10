// SPDX-License-Identifier: GPL-3.0-or-later
// At start-up a damaged data file with a whole backup beside it: the player may load the backup.

#include <QDir>
#include <QRegularExpression>

#include "campaign/campaign_file.h"
#include "core/form_show.h"
#include "form/data_files.h"
#include "halloffame/hof_buttons.h"
#include "robustness/fault_places.h"
#include "support/data_lines.h"
#include "support/form_fixture.h"
#include "support/modified_time.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

// Puts damaged, missing and whole data files beside backups in a real folder, then checks what the
// player is asked and what is on disk afterwards. The table cases and the two tests after them
// call offerBackupIfDamaged directly; the last group goes through form_show, so it also sees what
// the window loaded. Answers are scripted before the call that asks, and the prompts are compared
// afterwards. Where a prompt is compared in full, both files first get fixed modification times,
// because the question quotes them.
const QByteArray wholeCampaign =
    joined(campaignLines({{1, "ANNA"}, {2, "MARVEK I"}, {4, "250"}, {5, "3"}}));

// The parameter is a copy because replace works in place; the shared constant passed in keeps its
// CR LF endings.
QByteArray lfOnly(QByteArray bytes) {
    return bytes.replace("\r\n", "\n");
}

// When the file and its backup were last changed, as the question shows them.
const QDateTime fileTime(QDate(2026, 3, 1), QTime(10, 0, 5));
// Earlier than fileTime, so the two dates in a prompt cannot be mixed up unnoticed. The prompt
// shows seconds even when they are zero: 09:30 becomes 09:30:00.
const QDateTime backupTime(QDate(2026, 2, 28), QTime(9, 30));

// One row: what lies on disk before the call and the exact question expected. A row with
// fileIsDirectory leaves file at nullopt, since both would claim the name sav.dat.
struct OfferCase {
    const char* name;
    std::optional<QByteArray> file;  // nullopt: no file
    std::optional<QByteArray> backup;
    const char* prompt;  // nullptr: no question
    bool fileIsDirectory = false;
};

const QByteArray shortCampaign = joined(campaignLines({{1, "BERT"}}).mid(0, 37));
const QByteArray fortyLines = joined(campaignLines({{1, "CARL"}, {4, "90"}, {5, "1"}}).mid(0, 40));
const QByteArray fiftyLines = joined(campaignLines({{1, "CARL"}}).mid(0, 50));
const char* const backupHolds =
    "ITS BACKUP sav.dat.bak IS WHOLE (PLAYER ANNA, 3 BATTLES, SCORE 250, CHANGED 2026-02-28 "
    "09:30:00)";

// The rows mark where damage begins. Taking 2 bytes off the end removes just the last CR LF and
// still counts as 100 lines; taking 3 leaves 99 and brings the question. The backup is held to a
// stricter rule than the file: bare LF endings pass in sav.dat, but a backup with them is not
// offered. A short backup is not offered for a missing file, yet 50 lines are offered against 40.
const OfferCase offerCases[] = {
    {"Missing", std::nullopt, wholeCampaign,
     "sav.dat IS MISSING. ITS BACKUP sav.dat.bak IS WHOLE (PLAYER ANNA, 3 BATTLES, SCORE 250, "
     "CHANGED 2026-02-28 09:30:00). LOAD THE BACKUP?"},
    {"Short", shortCampaign, wholeCampaign,
     "sav.dat HAS ONLY 37 OF ITS 100 LINES (PLAYER BERT, 0 BATTLES, SCORE 0, CHANGED 2026-03-01 "
     "10:00:05). ITS BACKUP sav.dat.bak IS WHOLE (PLAYER ANNA, 3 BATTLES, SCORE 250, CHANGED "
     "2026-02-28 09:30:00). LOAD THE BACKUP? sav.dat IS THEN KEPT AS sav.dat.damaged."},
    {"Empty", QByteArray(), wholeCampaign,
     "sav.dat HAS ONLY 0 OF ITS 100 LINES (NO PLAYER, 0 BATTLES, SCORE 0, CHANGED 2026-03-01 "
     "10:00:05). ITS BACKUP sav.dat.bak IS WHOLE (PLAYER ANNA, 3 BATTLES, SCORE 250, CHANGED "
     "2026-02-28 09:30:00). LOAD THE BACKUP? sav.dat IS THEN KEPT AS sav.dat.damaged."},
    {"LastLineCut", wholeCampaign.chopped(3), wholeCampaign,
     "sav.dat HAS ONLY 99 OF ITS 100 LINES (PLAYER ANNA, 3 BATTLES, SCORE 250, CHANGED "
     "2026-03-01 10:00:05). ITS BACKUP sav.dat.bak IS WHOLE (PLAYER ANNA, 3 BATTLES, SCORE 250, "
     "CHANGED 2026-02-28 09:30:00). LOAD THE BACKUP? sav.dat IS THEN KEPT AS sav.dat.damaged."},
    {"Directory", std::nullopt, wholeCampaign,
     "sav.dat IS NOT A REGULAR FILE (CHANGED 2026-03-01 10:00:05). ITS BACKUP sav.dat.bak IS "
     "WHOLE (PLAYER ANNA, 3 BATTLES, SCORE 250, CHANGED 2026-02-28 09:30:00). LOAD THE BACKUP? "
     "sav.dat IS THEN KEPT AS sav.dat.damaged.",
     true},
    {"BothDamaged", fortyLines, fiftyLines,
     "BOTH sav.dat AND ITS BACKUP sav.dat.bak ARE DAMAGED. sav.dat HAS ONLY 40 OF ITS 100 LINES "
     "(PLAYER CARL, 1 BATTLES, SCORE 90, CHANGED 2026-03-01 10:00:05). sav.dat.bak HAS ONLY 50 "
     "OF ITS 100 LINES (PLAYER CARL, 0 BATTLES, SCORE 0, CHANGED 2026-02-28 09:30:00). LOAD THE "
     "BACKUP? sav.dat IS THEN KEPT AS sav.dat.damaged. NO READS sav.dat AS IT IS."},
    {"Whole", joined(campaignLines({{1, "BERT"}})), wholeCampaign, nullptr},
    {"WholeWithLfEndings", lfOnly(wholeCampaign), wholeCampaign, nullptr},
    // All 100 lines, the last without its CR LF: whole, a battle newer than the backup.
    {"MissingFinalLineEnding",
     joined(campaignLines({{1, "ANNA"}, {2, "MARVEK I"}, {4, "300"}, {5, "4"}})).chopped(2),
     wholeCampaign, nullptr},
    {"LongerThanWhole", wholeCampaign + "EXTRA\r\n", wholeCampaign, nullptr},
    {"NoBackup", shortCampaign, std::nullopt, nullptr},
    {"ShortBackup", std::nullopt, shortCampaign, nullptr},
    {"BackupWithLfEndings", shortCampaign, lfOnly(wholeCampaign), nullptr},
};

class BackupOffer : public FormFixture, public ::testing::WithParamInterface<OfferCase> {
protected:
    // Returns void because the ASSERT macros need it. Times are set after the contents, as writing
    // a file would move its time to now.
    void lay(const OfferCase& c) {
        if (c.file) {
            writeRaw("sav.dat", *c.file);
        }
        if (c.fileIsDirectory) {
            ASSERT_TRUE(QDir(path("")).mkdir("sav.dat"));
        }
        if (c.backup) {
            writeRaw("sav.dat.bak", *c.backup);
            ASSERT_EQ(setModified(path("sav.dat.bak"), backupTime), QString());
        }
        // The directory gets the time too, since its question also quotes when it was changed.
        if (c.file || c.fileIsDirectory) {
            ASSERT_EQ(setModified(path("sav.dat"), fileTime), QString());
        }
    }
    // Gives nullopt for a directory as well as for nothing at all, which matches the Directory
    // row's empty file field. The isDir checks in the test tell the two apart.
    std::optional<QByteArray> fileNow(const QString& name = "sav.dat") const {
        if (!QFileInfo(path(name)).isFile())
            return std::nullopt;
        return readRaw(name);
    }
};

// A damaged file is offered its backup at each start until the player takes it; taking it
// keeps the damaged file aside, so that nothing is lost either way.
TEST_P(BackupOffer, AsksOnlyForADamagedFileWithABackupAndKeepsTheDamagedFile) {
    const OfferCase& c = GetParam();
    lay(c);
    // The table's prompts include player, battles and score, so this test passes campaignSummary.
    // The direct calls further down leave it out and do not check those words.
    const auto summary = &campaignSummary;
    // No answer is scripted for these rows: the call must return false, show nothing and leave the
    // file as it was.
    if (!c.prompt) {
        EXPECT_FALSE(offerBackupIfDamaged(form(), "sav.dat", 100, summary));
        EXPECT_TRUE(dialogs().shown().empty());
        EXPECT_EQ(fileNow(), c.file);
        return;
    }
    const ScriptedDialogs::Shown question{c.prompt, "WARNING", true};

    // No comes first because it must change nothing; the same files then serve for the Yes below.
    dialogs().answer(false);
    EXPECT_FALSE(offerBackupIfDamaged(form(), "sav.dat", 100, summary));
    EXPECT_EQ(dialogs().shown(), std::vector{question})
        << dialogs().shown().front().prompt.toStdString();
    EXPECT_EQ(fileNow(), c.file);
    EXPECT_EQ(QFileInfo(path("sav.dat")).isDir(), c.fileIsDirectory);

    dialogs().answer(true);
    EXPECT_TRUE(offerBackupIfDamaged(form(), "sav.dat", 100, summary));
    // The list holds both calls' boxes. The identical second question shows that a No is not
    // remembered, and no further box reports the success.
    EXPECT_EQ(dialogs().shown(), (std::vector{question, question}));
    // The backup is put in place byte for byte, even when it is itself cut: in BothDamaged,
    // sav.dat ends up with the 50 lines. The backup must also still be there afterwards.
    EXPECT_EQ(fileNow(), c.backup);
    EXPECT_EQ(readRaw("sav.dat.bak"), *c.backup);
    // For the Missing row both sides are nullopt, as there was nothing to set aside. For the
    // Directory row the directory itself must now bear the .damaged name.
    EXPECT_EQ(fileNow("sav.dat.damaged"), c.file);
    EXPECT_EQ(QFileInfo(path("sav.dat.damaged")).isDir(), c.fileIsDirectory);
}

MARVEK_PRINT_AS_TABLE_ROW(OfferCase)

INSTANTIATE_TEST_SUITE_P(Files, BackupOffer, ::testing::ValuesIn(offerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFixture, ALaterDamagedFileIsKeptBesideTheEarlierOneUnderItsDateAndTime) {
    writeRaw("sav.dat.damaged", "EARLIER");
    writeRaw("sav.dat", shortCampaign);
    writeRaw("sav.dat.bak", wholeCampaign);
    dialogs().answer(true);
    ASSERT_TRUE(offerBackupIfDamaged(form(), "sav.dat", 100));
    // The suffix has the form 2026-03-01-100005. The test captures it instead of expecting a fixed
    // time.
    const QRegularExpression dated("^sav\\.dat\\.damaged-(\\d{4}-\\d\\d-\\d\\d-\\d{6})$");
    const QStringList kept = QDir(path("")).entryList({"sav.dat.damaged*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
    EXPECT_EQ(readRaw("sav.dat.damaged"), "EARLIER");
    // Picks whichever entry is not the plain name, so the order of the listing does not matter.
    const QString later = kept[0] == "sav.dat.damaged" ? kept[1] : kept[0];
    const QRegularExpressionMatch match = dated.match(later);
    ASSERT_TRUE(match.hasMatch()) << later.toStdString();
    EXPECT_EQ(readRaw(later), shortCampaign);
    // The question must promise the very name found on disk afterwards, including the captured
    // date and time.
    EXPECT_TRUE(dialogs().shown()[0].prompt.endsWith(" sav.dat IS THEN KEPT AS sav.dat.damaged-" +
                                                     match.captured(1) + "."));
    EXPECT_EQ(readRaw("sav.dat"), wholeCampaign);
}

class ReadOnlyFolderBackup : public FormFixture {
protected:
    // Runs after a failed ASSERT as well, so the folder is writable again when the fixture cleans
    // up.
    void TearDown() override {
        if (readOnly_) {
            EXPECT_EQ(robustness::makeWritable(path("")).toStdString(), "");
        }
    }
    bool readOnly_ = false;
};

TEST_F(ReadOnlyFolderBackup, BackupThatCannotBePutBackIsSaidAndTheFileReadAsItIs) {
    writeRaw("sav.dat", shortCampaign);
    writeRaw("sav.dat.bak", wholeCampaign);
    if (const QString problem = robustness::makeReadOnly(path("")); !problem.isEmpty())
        GTEST_SKIP() << "no read-only folder (" << problem.toStdString() << ")";
    // Set only once the folder really is read-only; a skipped test returns before this and
    // TearDown then has nothing to undo.
    readOnly_ = true;
    // One answer serves for two boxes: the first asks, the second only reports the failure.
    dialogs().answer(true);
    EXPECT_FALSE(offerBackupIfDamaged(form(), "sav.dat", 100));
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_TRUE(dialogs().shown()[1].prompt.startsWith(
        "THE BACKUP sav.dat.bak COULD NOT BE PUT IN PLACE OF sav.dat ("));
    EXPECT_TRUE(dialogs().shown()[1].prompt.endsWith("). sav.dat IS READ AS IT IS."));
    EXPECT_EQ(readRaw("sav.dat"), shortCampaign);
    // The failed attempt must leave no half-finished swap: sav.dat keeps its 37 lines and no copy
    // is set aside.
    EXPECT_FALSE(QFile::exists(path("sav.dat.damaged")));
}

class StartUpBackup : public FormFixture {};

TEST_F(StartUpBackup, DamagedCampaignLoadsTheBackupOnYes) {
    writeRaw("sav.dat", shortCampaign);
    writeRaw("sav.dat.bak", wholeCampaign);
    dialogs().answer(true);
    form_show(form());
    EXPECT_EQ(form().Namtext.text(), "ANNA");
    EXPECT_EQ(form().gam.caption(), "MARVEK I");
    EXPECT_EQ(readRaw("sav.dat"), wholeCampaign);
    EXPECT_TRUE(dialogs().allAnswersUsed());
}

TEST_F(StartUpBackup, DamagedCampaignIsReadAsItIsOnNo) {
    writeRaw("sav.dat", shortCampaign);
    writeRaw("sav.dat.bak", wholeCampaign);
    dialogs().answer(false);
    form_show(form());
    EXPECT_EQ(form().Namtext.text(), "BERT");
    EXPECT_EQ(readRaw("sav.dat"), shortCampaign);
}

TEST_F(StartUpBackup, DamagedHallOfFameLoadsTheBackupOnYes) {
    // Rows count from 0 here and from 1 in the form: rows[7] is hof(8). It lies beyond the 5 lines
    // kept in the cut file, so seeing 900 there proves the backup was loaded.
    QList<QByteArray> rows(80);
    rows[0] = "ANNA";
    rows[7] = "900";
    writeRaw("hof.dat", joined(rows.mid(0, 5)));
    writeRaw("hof.dat.bak", joined(rows));
    setModified(path("hof.dat"), fileTime);
    setModified(path("hof.dat.bak"), backupTime);
    // A whole campaign keeps sav.dat from raising a question of its own, so exactly one prompt is
    // expected.
    writeRaw("sav.dat", wholeCampaign);
    dialogs().answer(true);
    form_show(form());
    ASSERT_EQ(dialogs().prompts(),
              std::vector<QString>{"hof.dat HAS ONLY 5 OF ITS 80 LINES (CHANGED 2026-03-01 "
                                   "10:00:05). ITS BACKUP hof.dat.bak IS WHOLE (CHANGED "
                                   "2026-02-28 09:30:00). LOAD THE BACKUP? hof.dat IS THEN KEPT "
                                   "AS hof.dat.damaged."});
    EXPECT_EQ(form().hof(1).caption(), "ANNA");
    EXPECT_EQ(form().hof(8).caption(), "900");
    EXPECT_EQ(readRaw("hof.dat"), joined(rows));
    EXPECT_EQ(readRaw("hof.dat.damaged"), joined(rows.mid(0, 5)));
}

// The campaign a battle newer than its backup, cut only by its last CR LF, is read whole.
TEST_F(StartUpBackup, CampaignWithoutItsLastLineEndingIsReadWhole) {
    QList<QByteArray> lines = campaignLines({{1, "ANNA"}, {2, "MARVEK I"}, {4, "300"}, {5, "4"}});
    lines[99] = "7";
    writeRaw("sav.dat", joined(lines).chopped(2));
    writeRaw("sav.dat.bak", wholeCampaign);
    form_show(form());
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(form().Bat.caption(), "4");
    EXPECT_EQ(form().CSco.caption(), "300");
    EXPECT_EQ(form().savdat(100), "7");
}

TEST_F(StartUpBackup, LaterReadsOfTheHallOfFameAskNothing) {
    writeRaw("sav.dat", wholeCampaign);
    form_show(form());
    QList<QByteArray> rows(80);
    // Laid down after form_show, so the start-up never saw this pair. A cut file beside a whole
    // backup would bring the question there; the button's click must not.
    writeRaw("hof.dat.bak", joined(rows));
    writeRaw("hof.dat", "CUT");
    ComHOF_Click(form());
    EXPECT_TRUE(dialogs().shown().empty());
}

}  // namespace
}  // namespace marvek::testing
