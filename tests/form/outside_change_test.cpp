// SPDX-License-Identifier: GPL-3.0-or-later
// A data file changed from outside between two writes (by another program, or by hand) is
// overwritten only when the player says Yes; a No leaves the file and memory as a failed save
// does, and EXIT then asks before ending.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "campaign/campaign_file.h"
#include "form/window_reactions.h"
#include "halloffame/hof_buttons.h"
#include "halloffame/hof_file.h"
#include "support/data_lines.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

const QString savDat = QStringLiteral("sav.dat");
const ScriptedDialogs::Shown overwriteQuestion{
    QStringLiteral("sav.dat HAS BEEN CHANGED OUTSIDE THE PROGRAM SINCE IT WAS LAST READ OR SAVED. "
                   "OVERWRITE IT?"),
    QStringLiteral("WARNING"), true};
const ScriptedDialogs::Shown endQuestion{QStringLiteral("THE CAMPAIGN IS NOT SAVED. END ANYWAY?"),
                                         QStringLiteral("WARNING"), true};

class OutsideChangeFixture : public FormFixture {
protected:
    void setModified(const QString& fileName, const QDateTime& time) {
        QFile file(path(fileName));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QDateTime modified(const QString& fileName) {
        return QFile(path(fileName)).fileTime(QFileDevice::FileModificationTime);
    }
    bool saveWithName(const char* name) {
        form().Namtext.setText(QString::fromLatin1(name));
        return saveCampaign(form());
    }
};

enum class Change { None, Touched, EditedLonger, SameSizeAndTime, Replaced, Removed, Created };

enum class Answer { NotAsked, Yes, No };

struct OutsideChange {
    const char* name;
    bool startsMissing;  // no sav.dat at the start, and no save before the change
    Change change;
    Answer answer;
};

MARVEK_PRINT_AS_TABLE_ROW(OutsideChange)

const OutsideChange outsideChanges[] = {
    {"Unchanged", false, Change::None, Answer::NotAsked},
    // The same bytes lose nothing when written over.
    {"OnlyTouched", false, Change::Touched, Answer::NotAsked},
    {"EditedLonger_Yes", false, Change::EditedLonger, Answer::Yes},
    {"EditedLonger_No", false, Change::EditedLonger, Answer::No},
    // Another name of the same length, the time put back: size and time both mislead.
    {"SameSizeAndTime_No", false, Change::SameSizeAndTime, Answer::No},
    // Another program's save: a new file renamed over the old one.
    {"ReplacedByAnotherFile_Yes", false, Change::Replaced, Answer::Yes},
    {"ReplacedByAnotherFile_No", false, Change::Replaced, Answer::No},
    // Nothing is left to overwrite.
    {"Removed", false, Change::Removed, Answer::NotAsked},
    {"CreatedWhereThereWasNone_Yes", true, Change::Created, Answer::Yes},
    {"CreatedWhereThereWasNone_No", true, Change::Created, Answer::No},
};

class OutsideChangeTest : public OutsideChangeFixture,
                          public ::testing::WithParamInterface<OutsideChange> {
protected:
    void make(Change change) {
        switch (change) {
            case Change::None:
                break;
            case Change::Touched:
                setModified(savDat, modified(savDat).addSecs(60));
                break;
            case Change::EditedLonger:
                writeRaw(savDat, readRaw(savDat) + "EXTRA\r\n");
                break;
            case Change::SameSizeAndTime: {
                const QDateTime time = modified(savDat);
                QByteArray bytes = readRaw(savDat);
                bytes.replace("BERT", "OTTO");
                writeRaw(savDat, bytes);
                setModified(savDat, time);
                break;
            }
            case Change::Replaced:
                writeFile("other.dat", campaignLines({{1, "OTTO"}, {5, "9"}}));
                ASSERT_TRUE(QFile::remove(path(savDat)));
                ASSERT_TRUE(QFile::rename(path("other.dat"), path(savDat)));
                break;
            case Change::Removed:
                ASSERT_TRUE(QFile::remove(path(savDat)));
                break;
            case Change::Created:
                writeFile(savDat, campaignLines({{1, "OTTO"}}));
                break;
        }
    }
};

TEST_P(OutsideChangeTest, IsOverwrittenOnlyAfterTheQuestion) {
    const OutsideChange& c = GetParam();
    if (!c.startsMissing)
        writeFile(savDat, campaignLines({{1, "ANNA"}}));
    readCampaignFile(form());
    if (!c.startsMissing) {
        ASSERT_TRUE(saveWithName("BERT"));
    }
    make(c.change);
    const QByteArray outside = readRaw(savDat);
    const TextArray slotsBefore = form().savdat;
    const bool asks = c.answer != Answer::NotAsked;
    if (asks)
        dialogs().answer(c.answer == Answer::Yes);

    const bool saved = saveWithName("CARL");

    EXPECT_EQ(dialogs().shown(),
              asks ? std::vector{overwriteQuestion} : std::vector<ScriptedDialogs::Shown>{});
    const bool written = c.answer != Answer::No;
    EXPECT_EQ(saved, written);
    if (written) {
        EXPECT_EQ(readLines(savDat)[0], "CARL");
        EXPECT_EQ(form().savdat(1), u"CARL");
        // EXIT ends at once, and the next save asks nothing.
        dialogs().clear();
        EXPECT_TRUE(mayEnd(form()));
        EXPECT_TRUE(saveWithName("DORA"));
        EXPECT_TRUE(dialogs().shown().empty());
        return;
    }
    EXPECT_EQ(readRaw(savDat), outside);
    EXPECT_TRUE(form().savdat == slotsBefore) << "memory moved on without the file";
    // EXIT asks while the campaign is not in the file.
    dialogs().clear();
    dialogs().answer(false);
    EXPECT_FALSE(mayEnd(form()));
    EXPECT_EQ(dialogs().shown(), std::vector{endQuestion});
    // The next save asks again; on Yes it writes, and EXIT ends at once.
    dialogs().clear();
    dialogs().answer(true);
    EXPECT_TRUE(saveWithName("CARL"));
    EXPECT_EQ(dialogs().shown(), std::vector{overwriteQuestion});
    EXPECT_EQ(readLines(savDat)[0], "CARL");
    EXPECT_TRUE(mayEnd(form()));
    EXPECT_TRUE(dialogs().allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Changes, OutsideChangeTest, ::testing::ValuesIn(outsideChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The hall of fame read again (G, NEXT CAMPAIGN) shows the file as it now is; from then on a
// reset writes over it without asking, since the window holds what the file holds.
TEST_F(OutsideChangeFixture, TheHallOfFameReadAgainIsTheOneWrittenOver) {
    QList<QByteArray> rows(80);
    rows[0] = "ANNA";
    writeFile("hof.dat", rows);
    hof_show(form());
    rows[0] = "OTTO";
    writeFile("hof.dat", rows);
    dialogs().answer(true);   // RESET?
    dialogs().answer(false);  // overwrite the changed file?
    ComRESET_Click(form());
    EXPECT_EQ(readLines("hof.dat")[0], "OTTO");
    EXPECT_EQ(form().hoftab.cell(1, 1), u"ANNA");

    hof_show(form());
    EXPECT_EQ(form().hoftab.cell(1, 1), u"OTTO");
    dialogs().clear();
    dialogs().answer(true);  // RESET?
    ComRESET_Click(form());
    EXPECT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(readLines("hof.dat")[0], "");
    EXPECT_TRUE(mayEnd(form()));
}

}  // namespace
}  // namespace marvek::testing
