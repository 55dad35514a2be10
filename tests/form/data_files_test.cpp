// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder as the program finds it: what is not a data file is written over only with
// the player's consent, and only the program's own leftovers are cleared away.
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "campaign/campaign_file.h"
#include "form/data_files.h"
#include "form/line_file.h"
#include "support/data_lines.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

// The POSIX calls take the file name as bytes. The array returned is a temporary, so its
// constData() may be used only within the same full expression, as the callers do.
QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

// One kind of thing that can stand where a data file is expected. The text in why goes into both
// the notice at reading and the question at saving.
struct HostileCase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* why;
    mode_t type;  // of what `path` itself is (not what a link leads to)
};

const HostileCase hostileCases[] = {
    {"Fifo", [](const QString& p) { ASSERT_EQ(mkfifo(nativeName(p).constData(), 0644), 0); },
     "IS NOT A REGULAR FILE", S_IFIFO},
    {"LinkToDevZero",
     [](const QString& p) { ASSERT_EQ(symlink("/dev/zero", nativeName(p).constData()), 0); },
     "IS NOT A REGULAR FILE", S_IFLNK},
    {"TooLarge",
     [](const QString& p) {
         // One byte over the bound is enough to be refused. Resizing sets the length without the
         // test having to write the content.
         QFile file(p);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(dataFileBound + 1));
     },
     "IS TOO LARGE (OVER 1024 KB)", S_IFREG},
};

class WriteOverDamaged : public FormFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Uses lstat so that a link is reported as a link and not as what it leads to. The result is 0
    // when nothing is there or the call fails, which matches no case in the table.
    mode_t typeOf(const QString& fileName) const {
        struct stat status {};
        if (lstat(nativeName(path(fileName)).constData(), &status) != 0)
            return 0;
        return status.st_mode & S_IFMT;
    }
    QString question() const {
        return QStringLiteral(
                   "sav.dat %1. IT WAS NOT READ. SAVE OVER IT? sav.dat IS KEPT AS "
                   "sav.dat.damaged.")
            .arg(QLatin1String(GetParam().why));
    }
};

TEST_P(WriteOverDamaged, AsksFirstAndKeepsTheFileAside) {
    GetParam().make(path("sav.dat"));
    // The read comes first because the question at saving says that the file was not read. It
    // gives one notice, which is cleared below so that only the questions are counted.
    readCampaignFile(form());
    ASSERT_EQ(dialogs().prompts(),
              std::vector<QString>{QStringLiteral("sav.dat %1. IT IS TAKEN AS EMPTY.")
                                       .arg(QLatin1String(GetParam().why))});
    dialogs().clear();
    form().Namtext.setText(QStringLiteral("ANNA"));

    // With the answer no, the save must report failure and leave the entry as it was.
    dialogs().answer(false);
    EXPECT_FALSE(saveCampaign(form()));
    EXPECT_EQ(dialogs().prompts(), std::vector<QString>{question()});
    EXPECT_EQ(typeOf("sav.dat"), GetParam().type);
    // QDir::System is needed for the listing to include a FIFO. The single entry also shows that
    // the refused save left no temporary file behind.
    EXPECT_EQ(QDir(path("")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"sav.dat"});

    dialogs().answer(true);
    EXPECT_TRUE(saveCampaign(form()));
    // The dialogs were not cleared after the refusal, so the same question appears twice: the
    // refusal did not settle the matter for the next save.
    EXPECT_EQ(dialogs().prompts(), (std::vector<QString>{question(), question()}));
    EXPECT_EQ(typeOf("sav.dat"), static_cast<mode_t>(S_IFREG));
    EXPECT_EQ(readLines("sav.dat")[0], "ANNA");
    // The entry itself was moved aside, so a link is still a link under the new name.
    EXPECT_EQ(typeOf("sav.dat.damaged"), GetParam().type);
    // What a link led to is untouched.
    EXPECT_TRUE(QFileInfo("/dev/zero").exists() && !QFileInfo("/dev/zero").isFile());

    // Once it is a data file again, saves ask nothing.
    EXPECT_TRUE(saveCampaign(form()));
    // Still the two earlier questions, so the third save added none.
    EXPECT_EQ(dialogs().shown().size(), 2u);
}

MARVEK_PRINT_AS_TABLE_ROW(HostileCase)

INSTANTIATE_TEST_SUITE_P(Files, WriteOverDamaged, ::testing::ValuesIn(hostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a killed save can leave, and names that only look like it, which are the player's.
TEST_F(FormFixture, StartUpClearsOnlyTheProgramsOwnLeftoversOlderThanTheLock) {
    // Two forms are cleared: a data file's name or its .bak followed by a dot and six letters, and
    // .bak.new.
    const QStringList leftovers = {"sav.dat.AbCdEf",  "hof.dat.QwErTy",     "sav.dat.bak.new",
                                   "hof.dat.bak.new", "sav.dat.bak.XyZabc", "hof.dat.bak.zzzzzz"};
    // Each name misses the pattern in some way, such as five or seven letters, a digit, a hyphen,
    // another case, or text before or after. In the last one the six letters include one outside
    // ASCII; its literal is split because the B would otherwise be read as part of the hex escape.
    const QStringList lookAlikes = {"sav.dat.bak",
                                    "hof.dat.bak",
                                    "sav.dat.damaged",
                                    "sav.dat.ABCDE",
                                    "sav.dat.ABCDEFG",
                                    "sav.dat.ABC1EF",
                                    "sav.dat.abc-ef",
                                    "Sav.dat.ABCDEF",
                                    "xsav.dat.ABCDEF",
                                    "sav.dat.ABCDEF.1",
                                    "notes.bak.new",
                                    "sav.dat.new",
                                    "hof.dat.bak.new.1",
                                    "sav.datXABCDEF",
                                    "sav.dat.bak.ABCD",
                                    "campaign.dat.ABCDEF",
                                    "sav.dat.\xc3\x84"
                                    "BCDEF"};
    const QDateTime lockTaken = QDateTime::currentDateTime();
    // A minute before the lock, and five seconds after it further down, keep the comparison clear
    // of the time the test itself takes.
    const QDateTime earlier = lockTaken.addSecs(-60);
    const auto make = [&](const QString& name, const QDateTime& when) {
        writeRaw(name, "KEEP ME\r\n");
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The time is set after the content, since writing would renew it, and setFileTime needs
        // the file to be open. ReadWrite opens it without emptying it.
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    for (const QString& name : leftovers + lookAlikes)
        make(name, earlier);
    // Of the same form but not older than the lock: another save's, under way.
    make("sav.dat.NewOne", lockTaken.addSecs(5));
    // Of the same form but no regular file.
    ASSERT_TRUE(QDir(path("")).mkdir("hof.dat.DirAbc"));
    // The link leads to a regular file older than the lock, so a check that followed links would
    // take it for a leftover.
    ASSERT_EQ(symlink("sav.dat.bak", nativeName(path("sav.dat.LinkAb")).constData()), 0);

    // The return value is the number of files removed, here the six leftovers.
    EXPECT_EQ(removeLeftovers(path(""), lockTaken), leftovers.size());

    QStringList expected =
        lookAlikes + QStringList{"sav.dat.NewOne", "hof.dat.DirAbc", "sav.dat.LinkAb"};
    expected.sort();
    // Hidden and system entries are listed too, so that nothing left in the folder goes unnoticed.
    // Both lists are sorted because only their content matters, not the order.
    QStringList left = QDir(path("")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, expected);
    // A file that kept its name could still have been emptied, so the bytes are compared as well.
    for (const QString& name : lookAlikes)
        EXPECT_EQ(readRaw(name), "KEEP ME\r\n") << name.toStdString();
}

}  // namespace
}  // namespace marvek::testing
