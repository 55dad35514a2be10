// SPDX-License-Identifier: GPL-3.0-or-later
// The program started on a data folder where sav.dat, hof.dat or a backup is what no data file
// should be: a pipe, a link to an endless device, a directory, a huge sparse file, one huge
// line, NUL bytes. Each start ends (no wait on a pipe, no read without end), stays small, and
// tells the player which file is not read and why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "support/data_lines.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

// Runs one table row at a time: builds the hostile entry in a fresh temporary folder, starts the
// program there as a child process, and judges it from outside by its output, exit status and peak
// memory. The test body calls make() to create the entry and startProgram() to run the child under
// a single time limit. It then sorts the printed lines into message boxes and the rest, and
// compares both with the row. For a backup row the main file has to be written in its shortened
// form before the start.
constexpr long peakLimitKiB = 100 * 1024;
constexpr int timeoutMs = 60'000;  // no speed test: a start takes well under a second

enum class Hostile { Fifo, LinkToDevZero, Directory, Sparse1GiB, OneLine50MB, NulBytes };

struct HostileRow {
    const char* name;
    const char* file;  // the hostile one
    Hostile kind;
    // What each box shown must contain, in order; a backup row's own file is cut short, so
    // that the backup is read at all.
    std::vector<const char*> boxes;
    const char* shownName = "";  // the name box after the start
    const char* shownHof = "";   // the first hall-of-fame name
};

// Builds 80 lines of which only the first is filled, then keeps the first `lines` of them.
// hallOfFame("CUT", 5) is CUT and four empty lines, which the backup rows see reported as 5 of 80.
QByteArray hallOfFame(const QByteArray& first, int lines = 80) {
    QList<QByteArray> rows(80);
    rows[0] = first;
    return joined(rows.mid(0, lines));
}

// The explicit length 4 + 1 + 4 = 9 keeps the NUL and what follows it; without it the text would
// end at "ANNA".
const QByteArray nulName("ANNA\0BERG", 9);

// Creates the hostile entry at `path`. The result type must be void, because the ASSERT macros
// leave the function with a plain return. `fileName` matters only for NulBytes, where it chooses
// the content.
void make(const QString& path, Hostile kind, const QString& fileName) {
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
        case Hostile::Fifo:
            // Nothing opens the writing end, so an ordinary blocking open for reading would wait
            // for good.
            ASSERT_EQ(mkfifo(native.constData(), 0644), 0);
            return;
        case Hostile::LinkToDevZero:
            // /dev/zero never reports an end of file, so a read up to the end would go on until
            // memory runs out.
            ASSERT_EQ(symlink("/dev/zero", native.constData()), 0);
            return;
        case Hostile::Directory:
            ASSERT_TRUE(QDir().mkdir(path));
            return;
        case Hostile::Sparse1GiB: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Sets the length to 1073741824 bytes without writing data, so a filesystem with
            // sparse files spends almost no space on it. The cast to qint64 keeps the size in 64
            // bits.
            ASSERT_TRUE(file.resize(qint64(1) << 30));
            return;
        }
        case Hostile::OneLine50MB: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // One block is 1048576 bytes; 50 of them make 52428800 bytes without a single line
            // end.
            const QByteArray block(1 << 20, 'A');
            for (int i = 0; i < 50; ++i)
                ASSERT_EQ(file.write(block), block.size());
            return;
        }
        case Hostile::NulBytes: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Both sav.dat and sav.dat.bak begin with "sav" and get campaign lines; the hof names
            // get hall-of-fame lines. Apart from the NUL the file is whole, so it must be read and
            // the name shown as "ANNA BERG".
            const QByteArray bytes = fileName.startsWith("sav")
                                         ? joined(campaignLines({{1, nulName}, {2, "MARVEK\0I"}}))
                                         : hallOfFame(nulName);
            ASSERT_EQ(file.write(bytes), bytes.size());
            return;
        }
    }
}

// The reasons for not reading a file. A backup row looks for one of them inside the longer message
// about both files.
const char* const notRegular = "IS NOT A REGULAR FILE";
const char* const tooLarge = "IS TOO LARGE (OVER 1024 KB)";

// Empty `boxes` means that no box may open at all. Members left out at the end of a row keep their
// defaults, so an empty name is expected. The backup rows expect BERT or CUT, the content of the
// shortened main file, because the started program answers No to the question and so does not take
// the backup.
const HostileRow rows[] = {
    {"SavFifo", "sav.dat", Hostile::Fifo, {"TELL sav.dat IS NOT A REGULAR FILE. IT IS TAKEN"}},
    {"SavLinkToDevZero",
     "sav.dat",
     Hostile::LinkToDevZero,
     {"TELL sav.dat IS NOT A REGULAR FILE. IT IS TAKEN AS EMPTY."}},
    {"SavDirectory",
     "sav.dat",
     Hostile::Directory,
     {"TELL sav.dat IS NOT A REGULAR FILE. IT IS TAKEN AS EMPTY."}},
    {"SavSparse1GiB",
     "sav.dat",
     Hostile::Sparse1GiB,
     {"TELL sav.dat IS TOO LARGE (OVER 1024 KB). IT IS TAKEN AS EMPTY."}},
    {"SavOneLine50MB",
     "sav.dat",
     Hostile::OneLine50MB,
     {"TELL sav.dat IS TOO LARGE (OVER 1024 KB). IT IS TAKEN AS EMPTY."}},
    {"SavNulBytes", "sav.dat", Hostile::NulBytes, {}, "ANNA BERG"},
    {"HofFifo",
     "hof.dat",
     Hostile::Fifo,
     {"TELL hof.dat IS NOT A REGULAR FILE. IT IS TAKEN AS EMPTY."}},
    {"HofLinkToDevZero",
     "hof.dat",
     Hostile::LinkToDevZero,
     {"TELL hof.dat IS NOT A REGULAR FILE. IT IS TAKEN AS EMPTY."}},
    {"HofDirectory",
     "hof.dat",
     Hostile::Directory,
     {"TELL hof.dat IS NOT A REGULAR FILE. IT IS TAKEN AS EMPTY."}},
    {"HofSparse1GiB",
     "hof.dat",
     Hostile::Sparse1GiB,
     {"TELL hof.dat IS TOO LARGE (OVER 1024 KB). IT IS TAKEN AS EMPTY."}},
    {"HofOneLine50MB",
     "hof.dat",
     Hostile::OneLine50MB,
     {"TELL hof.dat IS TOO LARGE (OVER 1024 KB). IT IS TAKEN AS EMPTY."}},
    {"HofNulBytes", "hof.dat", Hostile::NulBytes, {}, "", "ANNA BERG"},
    {"SavBakFifo",
     "sav.dat.bak",
     Hostile::Fifo,
     {"TELL BOTH sav.dat AND ITS BACKUP sav.dat.bak ARE DAMAGED. sav.dat HAS ONLY 37 OF ITS 100 "
      "LINES (PLAYER BERT, 0 BATTLES, SCORE 0, CHANGED ",
      notRegular, "sav.dat IS READ AS IT IS."},
     "BERT"},
    {"SavBakLinkToDevZero",
     "sav.dat.bak",
     Hostile::LinkToDevZero,
     {"TELL BOTH sav.dat AND ITS BACKUP sav.dat.bak ARE DAMAGED.", notRegular},
     "BERT"},
    {"SavBakDirectory",
     "sav.dat.bak",
     Hostile::Directory,
     {"TELL BOTH sav.dat AND ITS BACKUP sav.dat.bak ARE DAMAGED.", notRegular},
     "BERT"},
    {"SavBakSparse1GiB",
     "sav.dat.bak",
     Hostile::Sparse1GiB,
     {"TELL BOTH sav.dat AND ITS BACKUP sav.dat.bak ARE DAMAGED.", tooLarge},
     "BERT"},
    {"SavBakOneLine50MB",
     "sav.dat.bak",
     Hostile::OneLine50MB,
     {"TELL BOTH sav.dat AND ITS BACKUP sav.dat.bak ARE DAMAGED.", tooLarge},
     "BERT"},
    {"SavBakNulBytes",
     "sav.dat.bak",
     Hostile::NulBytes,
     {"ASK sav.dat HAS ONLY 37 OF ITS 100 LINES",
      "ITS BACKUP sav.dat.bak IS WHOLE (PLAYER ANNA BERG, 0 BATTLES, SCORE 0, CHANGED"},
     "BERT"},
    {"HofBakFifo",
     "hof.dat.bak",
     Hostile::Fifo,
     {"TELL BOTH hof.dat AND ITS BACKUP hof.dat.bak ARE DAMAGED. hof.dat HAS ONLY 5 OF ITS 80 "
      "LINES (CHANGED ",
      notRegular, "hof.dat IS READ AS IT IS."},
     "",
     "CUT"},
    {"HofBakLinkToDevZero",
     "hof.dat.bak",
     Hostile::LinkToDevZero,
     {"TELL BOTH hof.dat AND ITS BACKUP hof.dat.bak ARE DAMAGED.", notRegular},
     "",
     "CUT"},
    {"HofBakDirectory",
     "hof.dat.bak",
     Hostile::Directory,
     {"TELL BOTH hof.dat AND ITS BACKUP hof.dat.bak ARE DAMAGED.", notRegular},
     "",
     "CUT"},
    {"HofBakSparse1GiB",
     "hof.dat.bak",
     Hostile::Sparse1GiB,
     {"TELL BOTH hof.dat AND ITS BACKUP hof.dat.bak ARE DAMAGED.", tooLarge},
     "",
     "CUT"},
    {"HofBakOneLine50MB",
     "hof.dat.bak",
     Hostile::OneLine50MB,
     {"TELL BOTH hof.dat AND ITS BACKUP hof.dat.bak ARE DAMAGED.", tooLarge},
     "",
     "CUT"},
    {"HofBakNulBytes",
     "hof.dat.bak",
     Hostile::NulBytes,
     {"ASK hof.dat HAS ONLY 5 OF ITS 80 LINES", "ITS BACKUP hof.dat.bak IS WHOLE (CHANGED"},
     "",
     "CUT"},
};

MARVEK_PRINT_AS_TABLE_ROW(HostileRow)

struct ProgramRun {
    // Stays false when the pipe cannot be made, when the time runs out, or when a signal ends the
    // program; `status` is then -1.
    bool ended = false;
    int status = -1;
    long peakKiB = 0;
    QByteArray output;
};

// Starts the program in `dir` and waits for its end, at most timeoutMs.
ProgramRun startProgram(const QString& dir) {
    ProgramRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    // Encoded before fork(), so that the child needs no Qt call between fork and exec.
    const QByteArray directory = QFile::encodeName(dir);
    const pid_t child = fork();
    if (child == 0) {
        // Standard output becomes a copy of the writing end. Both original descriptors can then be
        // closed, and the pipe reaches its end once the program's own copy is gone.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(directory.constData()) != 0)
            _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(MARVEK_STARTED_PROGRAM, MARVEK_STARTED_PROGRAM, static_cast<char*>(nullptr));
        // Reached only if execl() failed. _exit() skips the exit handlers and buffers copied from
        // the test process; 127, like 126 above, then shows up as a wrong status.
        _exit(127);
    }
    // The parent must give up its own writing end. While it stayed open, read() would never report
    // the end and the loop would run until the time limit.
    close(out[1]);
    // One clock serves both loops below, so reading and waiting together share the 60 seconds.
    QElapsedTimer clock;
    clock.start();
    char buffer[4096];
    while (clock.elapsed() < timeoutMs) {
        pollfd ready{out[0], POLLIN, 0};
        // Waiting at most 100 ms at a time brings the loop back to its clock even if the program
        // prints nothing; a direct read() would block there.
        if (poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;  // the program has ended
        run.output.append(buffer, n);
    }
    close(out[0]);
    // The pipe closes as the program ends; its exit may follow a moment later.
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    // WNOHANG gives 0 while the child still runs, so the loop can watch the clock. wait4() also
    // fills in the resource use of this one child.
    while ((ended = wait4(child, &status, WNOHANG, &usage)) == 0 && clock.elapsed() < timeoutMs)
        usleep(10'000);
    // Out of time: the child is killed and then waited for, so that it neither runs on nor stays a
    // zombie. The output collected so far is returned for the failure message.
    if (ended != child) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        return run;
    }
    run.ended = WIFEXITED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux counts ru_maxrss in KiB, the unit of peakLimitKiB (102400 KiB). A start that loaded
    // the 1 GiB file whole would be far above it.
    run.peakKiB = usage.ru_maxrss;
    return run;
}

class HostileFiles : public ::testing::TestWithParam<HostileRow> {};

TEST_P(HostileFiles, StartTellsWhichFileIsNotReadAndStaysSmall) {
    const HostileRow& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QString::fromLatin1(row.file);
    // A backup is read only when its file is damaged: the file is cut short.
    if (file == "sav.dat.bak") {
        QFile cut(dir.filePath("sav.dat"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // The first 37 of the 100 campaign lines, which is the count the expected message names.
        cut.write(joined(campaignLines({{1, "BERT"}}).mid(0, 37)));
    } else if (file == "hof.dat.bak") {
        QFile cut(dir.filePath("hof.dat"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(hallOfFame("CUT", 5));
    }
    make(dir.filePath(file), row.kind, file);
    // An ASSERT that fails in make() returns only from make(), so the test has to stop here
    // itself.
    if (::testing::Test::HasFatalFailure())
        return;

    const ProgramRun run = startProgram(dir.path());
    ASSERT_TRUE(run.ended) << "the start did not end within " << timeoutMs / 1000 << " s; said:\n"
                           << run.output.toStdString();
    EXPECT_EQ(run.status, 0) << run.output.toStdString();
    EXPECT_LT(run.peakKiB, peakLimitKiB) << "peak resident memory " << run.peakKiB << " KiB";

    // The started program prints TELL or ASK before the text of a box. The empty piece after the
    // last line feed goes to `rest` and does no harm.
    QStringList boxes, rest;
    for (const QByteArray& line : run.output.split('\n')) {
        const QString text = QString::fromUtf8(line);
        (text.startsWith("TELL ") || text.startsWith("ASK ") ? boxes : rest).push_back(text);
    }
    // This must be an ASSERT, because front() below needs an element. A second box fails the test
    // as well.
    ASSERT_EQ(boxes.size(), row.boxes.empty() ? 0 : 1) << run.output.toStdString();
    for (const char* part : row.boxes) {
        EXPECT_TRUE(boxes.front().contains(QString::fromUtf8(part)))
            << "the box said: " << boxes.front().toStdString() << "\nnot: " << part;
    }
    // The list is searched for a whole line, not for a part of one. With an empty expected name
    // the line is "NAME " with its blank, just as the program prints it.
    EXPECT_TRUE(rest.contains(QStringLiteral("NAME ") + row.shownName)) << run.output.toStdString();
    EXPECT_TRUE(rest.contains(QStringLiteral("HOF ") + row.shownHof)) << run.output.toStdString();
    EXPECT_TRUE(rest.contains(QStringLiteral("STARTED "))) << run.output.toStdString();
    // Nothing was written: the hostile file is still what it was.
    struct stat status {};
    // lstat() looks at the entry itself, so in the link rows it is the link that must still be
    // there, not the device.
    EXPECT_EQ(lstat(QFile::encodeName(dir.filePath(file)).constData(), &status), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFiles, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
