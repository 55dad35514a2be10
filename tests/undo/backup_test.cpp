// SPDX-License-Identifier: GPL-3.0-or-later
// Every write of a data file keeps the file's earlier whole content as <name>.bak.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "campaign/campaign_file.h"
#include "form/line_file.h"
#include "halloffame/hof_file.h"
#include "support/data_lines.h"
#include "support/form_fixture.h"

namespace marvek::testing {
namespace {

// Saves through the form onto real files and compares the .bak beside them with the bytes the save
// replaced. Most tests lay down a file, read it into the form, change something, save, and then
// read the raw backup. Together they pin the rules: one earlier generation is kept, only whole
// content that differs from the new may become the backup, and a backup that fails does not fail
// the save. The last test checks the line count that defines whole.
class BackupTest : public FormFixture {
protected:
    QByteArray backup(const QString& fileName) const { return readRaw(fileName + ".bak"); }
    bool hasBackup(const QString& fileName) const { return QFile::exists(path(fileName + ".bak")); }
    // Records a name in savdat and saves it, as a recorded battle does.
    void saveWithName(const QByteArray& name) {
        form().Namtext.setText(QString::fromUtf8(name));
        ASSERT_TRUE(saveCampaign(form()));
    }
};

TEST_F(BackupTest, FirstWriteOfAMissingFileMakesNoBackup) {
    saveWithName("ANNA");
    EXPECT_FALSE(hasBackup("sav.dat"));
}

// Only one generation is kept: after the second save the backup holds BERT's file and ANNA's is
// gone.
TEST_F(BackupTest, EachSaveKeepsTheContentItReplaced) {
    const QByteArray first = joined(campaignLines({{1, "ANNA"}}));
    writeRaw("sav.dat", first);
    readCampaignFile(form());
    saveWithName("BERT");
    EXPECT_EQ(backup("sav.dat"), first);
    const QByteArray second = readRaw("sav.dat");
    saveWithName("CARL");
    EXPECT_EQ(backup("sav.dat"), second);
    EXPECT_EQ(readLines("sav.dat")[0], "CARL");
}

// The first blank write moves ANNA's file to the backup. The second writes the same bytes again;
// if it renewed the backup too, the blank file would push out the last real campaign.
TEST_F(BackupTest, SavingTheSameContentKeepsTheGenerationBefore) {
    const QByteArray first = joined(campaignLines({{1, "ANNA"}}));
    writeRaw("sav.dat", first);
    readCampaignFile(form());
    ASSERT_TRUE(writeBlankCampaignFile(form()));
    ASSERT_TRUE(writeBlankCampaignFile(form()));
    EXPECT_EQ(backup("sav.dat"), first);
}

TEST_F(BackupTest, DamagedFileNeverReplacesTheBackup) {
    const QByteArray good = joined(campaignLines({{1, "ANNA"}}));
    writeRaw("sav.dat.bak", good);
    // Too few, none and too many lines: 37, 0 and 101 against the 100 expected. Each save in the
    // loop leaves a good sav.dat, but the next round overwrites it before saving again.
    const QList<QByteArray> cases[] = {
        campaignLines({{1, "SHORT"}}).mid(0, 37),                 // cut after a line
        {},                                                       // emptied
        campaignLines({{1, "LONG"}}) + QList<QByteArray>{"101"},  // an extra line
    };
    for (const QList<QByteArray>& damaged : cases) {
        writeRaw("sav.dat", joined(damaged));
        readCampaignFile(form());  // as a start on that file does
        saveWithName("BERT");
        EXPECT_EQ(backup("sav.dat"), good);
    }
    // Nor does a file with bare LF endings, which reads well but is not the program's.
    QByteArray lf = joined(campaignLines({{1, "LF"}}));
    lf.replace("\r\n", "\n");
    writeRaw("sav.dat", lf);
    readCampaignFile(form());
    saveWithName("CARL");
    EXPECT_EQ(backup("sav.dat"), good);
}

TEST_F(BackupTest, HallOfFameWritesKeepTheirBackupToo) {
    QList<QByteArray> lines(80);
    lines[0] = "ANNA";
    lines[7] = "900";
    writeFile("hof.dat", lines);
    readHallOfFameFile(form());
    // The table must differ from the file, as a write of the same content would leave the backup
    // untouched.
    form().hoftab.cell(1, 1) = QStringLiteral("BERT");
    ASSERT_TRUE(writeHallOfFameFile(form()));
    EXPECT_EQ(backup("hof.dat"), joined(lines));
}

TEST_F(BackupTest, BackupThatCannotBeWrittenDoesNotStopTheSave) {
    writeRaw("sav.dat", joined(campaignLines({{1, "ANNA"}})));
    readCampaignFile(form());
    // A directory under the backup's name makes writing the backup impossible, while sav.dat
    // itself can still be written.
    ASSERT_TRUE(QDir(path("")).mkdir("sav.dat.bak"));
    saveWithName("BERT");
    EXPECT_EQ(readLines("sav.dat")[0], "BERT");
    EXPECT_TRUE(dialogs().shown().empty());
    // The filter leaves out the directory, so this also shows that no temporary file stays behind.
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files), QStringList{"sav.dat"});
}

TEST_F(BackupTest, SaveThroughALinkedFileKeepsTheContentItReplaced) {
    const QByteArray first = joined(campaignLines({{1, "ANNA"}}));
    ASSERT_TRUE(QDir(path("")).mkdir("kept"));
    writeRaw("kept/campaign", first);
    // QFile::link makes a symbolic link here. The backup is expected beside the link, as
    // sav.dat.bak, and not beside its target in kept.
    ASSERT_TRUE(QFile::link(path("kept/campaign"), path("sav.dat")));
    readCampaignFile(form());
    saveWithName("BERT");
    EXPECT_EQ(readLines("sav.dat")[0], "BERT");
    EXPECT_EQ(backup("sav.dat"), first);
}

// The backup is the program's own: writing through another name of the file leaves it alone.
TEST_F(BackupTest, BackupOfAFileWithOtherHardLinksIsACopy) {
    const QByteArray first = joined(campaignLines({{1, "ANNA"}}));
    writeRaw("sav.dat", first);
    ASSERT_TRUE(QDir(path("")).mkdir("elsewhere"));
    // A second name for the same inode. If the backup were made by renaming or linking the old
    // file, it would share that inode with elsewhere/campaign.
    ASSERT_EQ(link(QFile::encodeName(path("sav.dat")).constData(),
                   QFile::encodeName(path("elsewhere/campaign")).constData()),
              0);
    readCampaignFile(form());
    saveWithName("BERT");
    EXPECT_EQ(backup("sav.dat"), first);
    struct stat backupStatus {};
    struct stat otherStatus {};
    ASSERT_EQ(stat(QFile::encodeName(path("sav.dat.bak")).constData(), &backupStatus), 0);
    ASSERT_EQ(stat(QFile::encodeName(path("elsewhere/campaign")).constData(), &otherStatus), 0);
    EXPECT_NE(backupStatus.st_ino, otherStatus.st_ino);
    // A link count of 1 means no other name reaches the backup's bytes, so the write through
    // elsewhere/campaign below cannot alter them.
    EXPECT_EQ(backupStatus.st_nlink, 1u);
    writeRaw("elsewhere/campaign", "CHANGED ELSEWHERE\r\n");
    EXPECT_EQ(backup("sav.dat"), first);
    EXPECT_FALSE(QFile::exists(path("sav.dat.bak.new")));
}

// The count must match exactly, and the last line needs its CR LF too. "a\r\nb" therefore fails
// for 2 lines, although a sav.dat lacking only its final ending is still read as whole at
// start-up. An empty file is whole only when 0 lines are expected.
TEST(WholeLineFile, CountsOnlyCrLfLines) {
    EXPECT_TRUE(isWholeLineFile("a\r\nb\r\n", 2));
    EXPECT_TRUE(isWholeLineFile("", 0));
    EXPECT_FALSE(isWholeLineFile("a\r\nb", 2));
    EXPECT_FALSE(isWholeLineFile("a\r\nb\n", 2));
    EXPECT_FALSE(isWholeLineFile("a\r\nb\r\n", 3));
    EXPECT_FALSE(isWholeLineFile("a\r\nb\r\nc\r\n", 2));
}

}  // namespace
}  // namespace marvek::testing
