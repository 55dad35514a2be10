// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "campaign/campaign_file.h"
#include "campaign/scenario_choice.h"
#include "campaign/scenarios.h"
#include "campaign_test_support.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using testing::campaignLines;

const QString savDat = QStringLiteral("sav.dat");

// The expected file of an empty campaign: slots 1 to 30 are bare line ends and slots 31 to 100
// hold "0", which gives 30 + 70 = 100 lines. Spelling out the bytes also pins CR LF as the line
// ending that is written.
QByteArray blankFileBytes() {
    return QByteArray("\r\n").repeated(30) + QByteArray("0\r\n").repeated(70);
}

// The same blank campaign in memory: with no lines to load, the 100 values come from
// blankCampaignSlot.
TextArray blankSlots() {
    TextArray slots(100);
    slots.load({}, &blankCampaignSlot);
    return slots;
}

class CampaignFileTest : public testing::FormFixture {
protected:
    // Reading fills savdat and fillFields then shows those slots in the window. The other way
    // round the fields would show what savdat held before the file was read.
    void load() {
        readCampaignFile(form());
        fillFields(form());
    }
};

// The line holds raw file bytes and shown the decoded text. They are kept apart because a letter
// may be two bytes in UTF-8 or one in Latin-1, and both forms must survive a save.
struct NameCase {
    const char* name;
    QByteArray line;
    QString shown;
};

MARVEK_PRINT_AS_TABLE_ROW(NameCase)

const NameCase nameCases[] = {
    {"Commas", "SMITH, JOHN, JR", QStringLiteral("SMITH, JOHN, JR")},
    {"Quotes", "\"ACE\" O'NEIL", QStringLiteral("\"ACE\" O'NEIL")},
    {"OuterBlanks", "   ANNA   ", QStringLiteral("   ANNA   ")},
    {"OnlyBlanks", "  ", QStringLiteral("  ")},
    {"Utf8",
     "\xc3\x85SA \xc3\x96"
     "BERG",
     QString::fromUtf8("\xc3\x85SA \xc3\x96"
                       "BERG")},
    {"Latin1Byte", "J\xf6RG", QString::fromLatin1("J\xf6RG")},
};

class NameRoundTripTest : public CampaignFileTest,
                          public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameRoundTripTest, ReadShownAndWrittenBackUnchanged) {
    const NameCase& c = GetParam();
    writeFile(savDat, campaignLines({{1, c.line}, {2, "MARVEK I"}}));
    load();
    EXPECT_EQ(form().Namtext.text(), c.shown);

    form().CSco.setCaption(QStringLiteral("12"));  // some other field changes
    ASSERT_TRUE(saveCampaign(form()));
    const QList<QByteArray> lines = readLines(savDat);
    ASSERT_EQ(lines.size(), 100);
    // lines counts from 0 and slots from 1, so lines[3] is slot 4, where CSco is kept. Its new
    // value proves that the file was rewritten.
    EXPECT_EQ(lines[0], c.line);
    EXPECT_EQ(lines[3], "12");

    recreateForm();
    load();
    EXPECT_EQ(form().Namtext.text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Names, NameRoundTripTest, ::testing::ValuesIn(nameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignFileTest, TypedNameSurvivesASaveAndARestart) {
    const QString typed = QString::fromUtf8("  O'NEIL, \"ACE\" \xc3\xa9  ");
    form().Namtext.setText(typed);
    ASSERT_TRUE(saveCampaign(form()));
    recreateForm();
    load();
    EXPECT_EQ(form().Namtext.text(), typed);
}

TEST_F(CampaignFileTest, LineBreaksInANameCannotShiftTheLinesOfTheFile) {
    load();
    form().Namtext.setText(QStringLiteral("ANNA\nBOB\r\nCARL"));
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    ASSERT_TRUE(saveCampaign(form()));

    const QList<QByteArray> lines = readLines(savDat);
    ASSERT_EQ(lines.size(), 100);
    // Each break character turns into one blank: the single \n gives one, the pair \r\n gives two.
    EXPECT_EQ(lines[0], "ANNA BOB  CARL");
    EXPECT_EQ(lines[1], "MARVEK II");
    // Slot 31 is the first slot that is "0" when blank. Had a break reached the file, an earlier
    // slot's line would have slid into this place.
    EXPECT_EQ(lines[30], "0");
}

TEST_F(CampaignFileTest, SlotNineteenIsCarriedByteForByte) {
    // The first two bytes are not valid UTF-8, and the blank at the end would be lost to trimming.
    // Two saves in a row show that the second does not alter what the first kept.
    const QByteArray odd("\xff\xfe odd, \"line\" \t ");
    writeFile(savDat, campaignLines({{1, "ANNA"}, {19, odd}}));
    load();
    form().Bat.setCaption(QStringLiteral("3"));
    ASSERT_TRUE(saveCampaign(form()));
    ASSERT_TRUE(saveCampaign(form()));
    EXPECT_EQ(readLines(savDat)[18], odd);
}

TEST_F(CampaignFileTest, BlankFileIsThirtyEmptyLinesThenSeventyZeros) {
    writeFile(savDat, campaignLines({{1, "ANNA"}, {19, "KEEP"}, {40, "256"}}));
    load();
    ASSERT_TRUE(writeBlankCampaignFile(form()));
    EXPECT_EQ(readRaw(savDat), blankFileBytes());
    EXPECT_EQ(form().savdat, blankSlots());
}

TEST_F(CampaignFileTest, SavingTwiceWritesIdenticalFiles) {
    writeFile(savDat, campaignLines({{1, "ANNA"},
                                     {2, "MARVEK I"},
                                     {13, "WEST FRONT"},
                                     {19, "\xe9t\xe9"},
                                     {29, "31"},
                                     {61, "256"}}));
    load();
    ASSERT_TRUE(saveCampaign(form()));
    const QByteArray first = readRaw(savDat);
    ASSERT_TRUE(saveCampaign(form()));
    EXPECT_EQ(readRaw(savDat), first);
    EXPECT_EQ(first, readRaw(savDat));
}

TEST_F(CampaignFileTest, MissingFileIsABlankCampaign) {
    load();
    // A missing file is no error, so no dialog appears. The empty slot 29 makes ComLBT read LB
    // instead of a number.
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(form().savdat, blankSlots());
    EXPECT_EQ(form().Namtext.text(), u"");
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    EXPECT_FALSE(QFileInfo::exists(path(savDat))) << "reading writes nothing";
}

TEST_F(CampaignFileTest, ShortFileReadsItsMissingLinesAsBlank) {
    writeFile(savDat, {"ANNA", "MARVEK I", "HARD"});
    load();
    EXPECT_EQ(form().Namtext.text(), u"ANNA");
    EXPECT_EQ(form().Dif.caption(), u"HARD");
    EXPECT_EQ(form().CSco.caption(), u"");
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    // The given lines end at slot 3 and the rest is filled in by position, so slots 30 and 31 lie
    // on either side of the change from empty text to "0".
    EXPECT_EQ(form().savdat(30), u"");
    EXPECT_EQ(form().savdat(31), u"0");
    EXPECT_EQ(form().savdat(100), u"0");
}

TEST_F(CampaignFileTest, LongerFileIgnoresTheExtraLines) {
    QList<QByteArray> lines = campaignLines({{1, "ANNA"}, {100, "LAST"}});
    // These would be slots 101 and 102. They are dropped on reading, so the save below shrinks the
    // file to 100 lines.
    lines << "EXTRA 1"
          << "EXTRA 2";
    writeFile(savDat, lines);
    load();
    EXPECT_EQ(form().savdat(100), u"LAST");
    ASSERT_TRUE(saveCampaign(form()));
    const QList<QByteArray> written = readLines(savDat);
    ASSERT_EQ(written.size(), 100);
    EXPECT_EQ(written.back(), "LAST");
}

TEST_F(CampaignFileTest, EitherLineEndingAndAnUnendedLastLineLoad) {
    const QList<QByteArray> lines =
        campaignLines({{1, "ANNA"}, {2, "MARVEK II"}, {29, "7"}, {100, "256"}});
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"CR LF", lines.join("\r\n") + "\r\n"},
        {"LF", lines.join("\n") + "\n"},
        {"CR LF, last line unended", lines.join("\r\n")},
        {"LF, last line unended", lines.join("\n")},
    };
    for (const auto& f : files) {
        writeRaw(savDat, f.bytes);
        recreateForm();
        load();
        EXPECT_EQ(form().Namtext.text(), u"ANNA") << f.name;
        EXPECT_EQ(form().gam.caption(), u"MARVEK II") << f.name;
        EXPECT_EQ(form().ComLBT.caption(), u"7") << f.name;
        // Slot 100 is on the line that two of the files leave unended. Slot 99 being "0" shows
        // that the line ends were not counted as extra lines.
        EXPECT_EQ(form().savdat(100), u"256") << f.name;
        EXPECT_EQ(form().savdat(99), u"0") << f.name;
    }
}

TEST_F(CampaignFileTest, AMarkThatIsNoWholeNumberShowsAsUnplayed) {
    const struct {
        QByteArray mark;
        Colour shown;
    } cases[] = {
        {"256", colours::red},    {"0", colours::black},   {"ABC", colours::black},
        {"12.5", colours::black}, {"", colours::black},    {"-5", colours::black},
        {"300", colours::red},    {" 256 ", colours::red}, {"256X", colours::black},
    };
    for (const auto& c : cases) {
        writeFile(savDat, campaignLines({{2, "MARVEK II"}, {31, c.mark}}));
        recreateForm();
        load();
        // With slot 29 empty the button reads LB, so one click in the second game steps to number
        // 1, MADRID, and colours it by slot 31. Red needs a whole number once outer blanks are
        // gone: " 256 " and 300 count, while 12.5, 256X, 0 and -5 give black.
        ComLBT_Click(form());
        ASSERT_EQ(form().LB.caption(), u"MADRID");
        EXPECT_EQ(form().LB.foreColour(), c.shown) << c.mark.toStdString();
    }
}

// A failed write must leave the file, savdat and the window as they were, and say so.
class FailedWriteTest : public CampaignFileTest {
protected:
    void expectFailureKeepsEverything(bool (*write)(MarvekCar&)) {
        writeFile(savDat, campaignLines({{1, "ANNA"}, {19, "KEEP"}, {40, "256"}}));
        load();
        // Changed in the window only, so that window and savdat disagree when the write starts; a
        // failure may not bring them into line.
        form().CSco.setCaption(QStringLiteral("99"));
        QFile::remove(path(savDat));
        // A folder now holds the file's name, and its own subfolder keeps it from being removed as
        // an empty one to make room for the file.
        ASSERT_TRUE(QDir().mkpath(path(savDat + QStringLiteral("/inside"))));
        const FormSnapshot before = form().snapshot();

        EXPECT_FALSE(write(form()));

        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().shown()[0].title, u"WARNING");
        EXPECT_TRUE(dialogs().shown()[0].prompt.contains(savDat));
        EXPECT_FALSE(dialogs().shown()[0].question);
        EXPECT_EQ(form().snapshot(), before);
        EXPECT_TRUE(QFileInfo(path(savDat + QStringLiteral("/inside"))).isDir());
    }
};

TEST_F(FailedWriteTest, SaveKeepsMemoryWhenTheNameIsTakenByADirectory) {
    expectFailureKeepsEverything(&saveCampaign);
}

TEST_F(FailedWriteTest, BlankFileKeepsMemoryWhenTheNameIsTakenByADirectory) {
    expectFailureKeepsEverything(&writeBlankCampaignFile);
}

TEST_F(FailedWriteTest, SaveInAReadOnlyDirectoryLeavesTheOldFileWhole) {
    writeFile(savDat, campaignLines({{1, "ANNA"}}));
    load();
    const QByteArray old = readRaw(savDat);
    const QString dir = QFileInfo(path(savDat)).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    // Permissions alone do not prove that writing is blocked, so a trial file is made first. If it
    // can be created, the folder is made writable again before GTEST_SKIP, which returns at once.
    if (QFile probe(QDir(dir).filePath(QStringLiteral("probe")));
        probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "the folder still takes new files: root writes into read-only folders, "
                        "and Windows' read-only attribute does not stop new files";
    }
    form().Namtext.setText(QStringLiteral("BOB"));
    const TextArray slots = form().savdat;

    EXPECT_FALSE(saveCampaign(form()));

    // Restored before the checks, since a failing ASSERT would leave the test with the folder
    // still read-only.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readRaw(savDat), old);
    EXPECT_EQ(form().savdat, slots);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown()[0].prompt.contains(savDat));
}

}  // namespace
}  // namespace marvek
