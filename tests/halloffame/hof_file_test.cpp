// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <ostream>

#include "halloffame/hof_buttons.h"
#include "halloffame/hof_file.h"
#include "hof_fixture.h"
#include "support/file_size_limit.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using testing::emptyRow;
using testing::firstGameGrey;
using testing::firstGameRows;
using testing::GameRows;
using testing::secondGameRows;

// Checks how hof.dat is read and written at its edges: absent, too short, too long, with other
// line endings, with awkward text, and when the write fails. Most tests put bytes on disk, show a
// game with hof_show, check the grid or the table, then reset one game and compare the bytes
// written. The reset writes out what was read before, so the half that is not blanked shows
// whether reading and writing kept it intact.
const QString hofDat = QStringLiteral("hof.dat");

class HallOfFameFileTest : public testing::HallOfFameFixture {
protected:
    // Sets the label first, because the reset picks the rows to blank by it, and queues the Yes
    // before the click that asks for it. One answer is enough only while hof.dat is as it was last
    // read; a file changed since then brings a second question.
    void resetWithYes(const QString& game) {
        setHallOfFameLabel(game, game == u"MARVEK I" ? firstGameGrey : colours::black);
        dialogs().answer(true);
        ComRESET_Click(form());
    }
};

TEST_F(HallOfFameFileTest, AMissingFileIsAnEmptyHallOfFameAndAResetWritesEightyEmptyLines) {
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    hof_show(form());
    EXPECT_TRUE(testing::gridEmpty(form()));
    const GameRows none{emptyRow, emptyRow, emptyRow, emptyRow, emptyRow};
    expectTableHolds(none, none);
    EXPECT_TRUE(dialogs().shown().empty());

    resetWithYes(QStringLiteral("MARVEK II"));
    // A null QByteArray equals an empty one, so 80 default elements stand for 80 empty lines.
    EXPECT_EQ(hallOfFameLines(), QList<QByteArray>(80));
}

TEST_F(HallOfFameFileTest, MissingLinesOfAShortFileAreEmpty) {
    const QList<QByteArray> all = testing::hofLines(firstGameRows, secondGameRows);
    // Ten lines are Ann's whole row of eight and the first two texts of Bob's, so the file stops
    // in the middle of a row.
    writeFile(hofDat, all.mid(0, 10));
    form().gam.setCaption(QStringLiteral("MARVEK I"));
    hof_show(form());

    EXPECT_EQ(testing::gridLine(form(), 1), testing::rowLines(firstGameRows[0]));
    EXPECT_EQ(testing::gridLine(form(), 2),
              (QList<QByteArray>{"Bob", "Bob dif", "", "", "", "", "", ""}));
    EXPECT_EQ(testing::gridLine(form(), 3), QList<QByteArray>(8));
    EXPECT_TRUE(dialogs().shown().empty());

    resetWithYes(QStringLiteral("MARVEK II"));
    // The file grows to full length: the 10 lines read, 30 empty ones that complete the first
    // game, and the 40 of the blanked second game.
    EXPECT_EQ(hallOfFameLines(), all.mid(0, 10) + QList<QByteArray>(70));
}

TEST_F(HallOfFameFileTest, LinesAfterTheEightiethAreNotReadAndGoneAfterTheNextReset) {
    const QList<QByteArray> all = testing::hofLines(firstGameRows, secondGameRows);
    writeFile(hofDat, all + QList<QByteArray>{"EXTRA 81", "EXTRA 82"});
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    hof_show(form());
    expectGridShows(secondGameRows);
    EXPECT_EQ(testing::gridLine(form(), 5), testing::rowLines(secondGameRows[4]));

    resetWithYes(QStringLiteral("MARVEK I"));
    EXPECT_EQ(hallOfFameLines(), QList<QByteArray>(40) + all.mid(40));
}

struct EndingCase {
    const char* title;
    const char* ending;
    // When false, the ending stands only between lines and the file stops right after the last
    // score.
    bool lastLineEnded;
};

MARVEK_PRINT_AS_TABLE_ROW(EndingCase)

class LineEndingTest : public HallOfFameFileTest,
                       public ::testing::WithParamInterface<EndingCase> {};

TEST_P(LineEndingTest, ReadsEveryLineWholeWithoutItsEnding) {
    QByteArray bytes = testing::hofLines(firstGameRows, secondGameRows).join(GetParam().ending);
    if (GetParam().lastLineEnded)
        bytes += GetParam().ending;
    writeRaw(hofDat, bytes);
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    hof_show(form());
    // A carriage return left on a line would make its text differ from the expected one.
    expectTableHolds(firstGameRows, secondGameRows);
    expectGridShows(secondGameRows);

    resetWithYes(QStringLiteral("MARVEK I"));
    // The reset ends each line with CR LF, the last one included, whatever endings the file had
    // when it was read.
    EXPECT_EQ(readRaw(hofDat),
              (QList<QByteArray>(40) + testing::hofLines(firstGameRows, secondGameRows).mid(40))
                      .join("\r\n") +
                  "\r\n");
}

const EndingCase endingCases[] = {
    {"CR_LF", "\r\n", true},
    {"LF_only", "\n", true},
    {"last_line_not_ended", "\r\n", false},
};

// The titles are already valid gtest names, so they need no replacing of characters.
INSTANTIATE_TEST_SUITE_P(Endings, LineEndingTest, ::testing::ValuesIn(endingCases),
                         [](const auto& info) { return std::string(info.param.title); });

// A second-game table of names that a careless file format would break.
QList<QByteArray> oddSecondGameLines() {
    // Lines that the loop does not fill stay empty, so each row also has gaps in columns 4 to 7.
    QList<QByteArray> lines(40);
    // The fourth name is valid UTF-8. The fifth holds the single byte FC, which is not valid UTF-8
    // but is a u with two dots in Latin-1.
    const QList<QByteArray> names{"Smith, John", "\"The Fox\", 'Desert'", "  padded  ",
                                  "Zo\xc3\xab \xc3\x9cnal", "M\xfcller"};
    for (int k = 0; k < 5; ++k) {
        lines[k * 8] = names[k];
        lines[k * 8 + 1] = k % 2 ? "NORMAL" : " 125 ";
        lines[k * 8 + 2] = "VICTORY, SORT OF";
        lines[k * 8 + 7] = QByteArray::number(500 - k * 100);
    }
    return lines;
}

TEST_F(HallOfFameFileTest, OddNamesAreShownUnchangedAndWrittenBackByteForByte) {
    const QList<QByteArray> second = oddSecondGameLines();
    writeFile(hofDat, testing::hofLines(firstGameRows, secondGameRows).mid(0, 40) + second);
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    hof_show(form());

    EXPECT_EQ(form().hof(1).caption(), u"Smith, John");
    EXPECT_EQ(form().hof(9).caption(), u"\"The Fox\", 'Desert'");
    EXPECT_EQ(form().hof(17).caption(), u"  padded  ");
    // Valid UTF-8 is decoded as such, and the next name, which is not, is shown as Latin-1.
    EXPECT_EQ(form().hof(25).caption(), QString::fromUtf8("Zo\xc3\xab \xc3\x9cnal"));
    EXPECT_EQ(form().hof(33).caption(), QString::fromLatin1("M\xfcller"));
    EXPECT_EQ(form().hof(3).caption(), u"VICTORY, SORT OF");
    EXPECT_EQ(form().hof(2).caption(), u" 125 ");

    resetWithYes(QStringLiteral("MARVEK I"));
    // The original bytes must survive. Encoding the fifth caption as UTF-8 would write C3 BC in
    // place of FC and fail here.
    EXPECT_EQ(hallOfFameLines(), QList<QByteArray>(40) + second);
}

class FailedWriteTest : public HallOfFameFileTest {
protected:
    // Loads the table and leaves the label on "MARVEK I" in grey, so resetWithYes for that game
    // sets nothing new and a snapshot taken before it can be compared afterwards.
    void SetUp() override {
        writeHallOfFame(firstGameRows, secondGameRows);
        form().gam.setCaption(QStringLiteral("MARVEK I"));
        hof_show(form());
    }

    void expectWarnedAboutHofDat() {
        // The first dialog is the reset question, the second the warning. The size is asserted
        // because the lines below index the second entry.
        ASSERT_EQ(dialogs().shown().size(), 2u);
        EXPECT_TRUE(dialogs().shown()[1].prompt.contains(hofDat))
            << dialogs().shown()[1].prompt.toStdString();
        EXPECT_EQ(dialogs().shown()[1].title, u"WARNING");
        EXPECT_FALSE(dialogs().shown()[1].question);
    }
};

TEST_F(FailedWriteTest, ANameTakenByADirectoryLeavesItAndMemoryAsTheyWere) {
    ASSERT_TRUE(QFile::remove(path(hofDat)));
    ASSERT_TRUE(QDir().mkpath(path(hofDat)));
    // Gives the directory some content, so that a write which cleared it out of the way would be
    // noticed.
    writeRaw(QStringLiteral("hof.dat/inside"), "kept");
    const FormSnapshot before = form().snapshot();

    resetWithYes(QStringLiteral("MARVEK I"));

    expectWarnedAboutHofDat();
    EXPECT_TRUE(form().snapshot() == before);
    expectGridShows(firstGameRows);
    EXPECT_EQ(readRaw(QStringLiteral("hof.dat/inside")), "kept");
}

TEST_F(FailedWriteTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    const QByteArray fileBefore = readRaw(hofDat);
    const FormSnapshot before = form().snapshot();
    {
        const testing::FileSizeLimit limit(64);
        // Without the limit the write would succeed and the checks below would not apply, so the
        // test is skipped.
        if (!limit.problem().isEmpty())
            GTEST_SKIP() << limit.problem().toStdString();
        resetWithYes(QStringLiteral("MARVEK I"));
    }
    expectWarnedAboutHofDat();
    EXPECT_EQ(readRaw(hofDat), fileBefore);
    QStringList left = QDir(path(QString())).entryList(QDir::Files);
    // A backup copy may be there or not; removeAll does nothing when it is absent.
    left.removeAll(hofDat + QStringLiteral(".bak"));
    EXPECT_EQ(left, QStringList{hofDat}) << "no half-written file is left behind";
    EXPECT_TRUE(form().snapshot() == before);
}

}  // namespace
}  // namespace marvek
