// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed at any moment while it writes leaves each data file exactly as it was
// before the write or exactly as the write meant it, never a mix, and the program starts from
// what it left.
//
// The child plays on from the files the last kill left. The test plays the same seeded steps in
// a twin directory of its own, so it knows every content each file can hold after the steps the
// child has logged: the content after the last logged step, or after the step under way.
//
// MARVEK_CRASH_KILLS sets the kills of each test (100); MARVEK_CRASH_SEED the seed.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/data_files.h"
#include "form/marvek_car.h"
#include "robustness/campaign_driver.h"
#include "robustness/crash_player.h"
#include "robustness/invariants.h"
#include "robustness/starting_files.h"
#include "support/table_row_printer.h"

namespace marvek::robustness {
namespace {

const QStringList dataFileNames = {QStringLiteral("sav.dat"), QStringLiteral("hof.dat"),
                                   QStringLiteral("sav.dat.bak"), QStringLiteral("hof.dat.bak")};

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atol(text) : fallback;
}

// What the data files hold, by name; a null array for a missing file.
using Files = std::vector<QByteArray>;

Files readFiles(const QString& dir) {
    Files files;
    for (const QString& name : dataFileNames)
        files.push_back(fileBytes(QDir(dir).filePath(name)));
    return files;
}

void writeFiles(const QString& dir, const Files& files) {
    for (qsizetype i = 0; i < dataFileNames.size(); ++i) {
        QFile file(QDir(dir).filePath(dataFileNames[i]));
        if (files[i].isNull()) {
            file.remove();
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(files[i]), files[i].size());
    }
}

struct ChildLog {
    bool started = false;
    bool finished = false;
    long steps = 0;  // the last step logged whole
};

ChildLog readLog(const QString& path) {
    ChildLog log;
    QByteArray bytes = fileBytes(path);
    const qsizetype end = bytes.lastIndexOf('\n');
    for (const QByteArray& line : bytes.left(end < 0 ? 0 : end).split('\n')) {
        if (line == "start")
            log.started = true;
        else if (line == "done")
            log.finished = true;
        else if (!line.isEmpty() && line != "stuck")
            log.steps = line.toLong();
    }
    return log;
}

pid_t startChild(const char* play, const QString& dir, std::uint32_t seed, const QString& log,
                 long steps) {
    const QByteArray directory = QFile::encodeName(dir);
    const QByteArray seedText = QByteArray::number(seed);
    const QByteArray logPath = QFile::encodeName(log);
    const QByteArray stepsText = QByteArray::number(static_cast<qlonglong>(steps));
    const pid_t pid = fork();
    if (pid == 0) {
        // On the test's own processor and below it in priority, the child is stopped by the
        // test's wake-up as soon as it creates a file: a kill then lands inside the write.
        setpriority(PRIO_PROCESS, 0, 19);
        execl(MARVEK_CRASH_CHILD, MARVEK_CRASH_CHILD, play, directory.constData(),
              seedText.constData(), logPath.constData(), stepsText.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Files created in a directory, seen as they appear: a save begins with its temporary file.
class WriteWatch {
public:
    explicit WriteWatch(const QString& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_CREATE);
    }
    ~WriteWatch() {
        if (fd_ >= 0)
            close(fd_);
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    // Returns once `count` files have appeared, or after `milliseconds`.
    void waitForFiles(int count, int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        alignas(inotify_event) char buffer[4096];
        while (count > 0 && clock.elapsed() < milliseconds) {
            pollfd ready{fd_, POLLIN, 0};
            if (fd_ < 0 || poll(&ready, 1, 10) <= 0)
                continue;
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_CREATE) && event->len > 0)
                    --count;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

// While it lives, this process and the children it starts run on one processor only.
class OneProcessor {
public:
    OneProcessor() {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof saved_, &saved_); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t saved_;
};

struct CrashCase {
    const char* name;
    CrashPlay play;
    const char* childPlay;
    const char* start;
};

MARVEK_PRINT_AS_TABLE_ROW(CrashCase)

class CrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashTest, KilledWhileWritingLeavesOldOrNewFileAndStartsFromIt) {
    const CrashCase& crash = GetParam();
    const long kills = environmentNumber("MARVEK_CRASH_KILLS", 100);
    const auto seed = static_cast<std::uint32_t>(environmentNumber("MARVEK_CRASH_SEED", 1));
    std::mt19937 random(seed);
    QTemporaryDir dir;
    // Where the test plays the steps again: a memory filesystem if there is one, which syncs
    // at no cost.
    QTemporaryDir twinDir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/marvek-twin-XXXXXX")
                                                    : QDir::tempPath() + "/marvek-twin-XXXXXX");
    ASSERT_TRUE(dir.isValid() && twinDir.isValid());
    putStartingFiles(dir.path(), startingFiles(QString::fromLatin1(crash.start)));
    const QString logPath = QDir(twinDir.path()).filePath(QStringLiteral("child.log"));

    QElapsedTimer clock;
    clock.start();
    long done = 0, caughtWriting = 0, stepsPlayed = 0;
    std::set<QString> leftOver;  // temporary files of writes that a kill cut short
    for (; done < kills && clock.elapsed() < 120'000; ++done) {
        const std::uint32_t roundSeed = random();
        const Files before = readFiles(dir.path());
        QFile::remove(logPath);

        WriteWatch writeWatch(dir.path());
        const OneProcessor oneProcessor;
        const pid_t child = startChild(crash.childPlay, dir.path(), roundSeed, logPath, 100'000);
        ASSERT_GT(child, 0);
        QElapsedTimer wait;
        wait.start();
        while (!readLog(logPath).started && wait.elapsed() < 20'000)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (done % 2 == 0) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30'000)(random)));
        } else {
            // Right inside a write: as the n-th new (temporary) file appears.
            writeWatch.waitForFiles(std::uniform_int_distribution<int>(1, 4)(random), 5'000);
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const ChildLog log = readLog(logPath);
        ASSERT_TRUE(log.started) << "round " << done << ": the child did not start";
        const Files after = readFiles(dir.path());

        // Play the logged steps and the step under way again in the twin directory.
        writeFiles(twinDir.path(), before);
        testing::ScriptedDialogs twinDialogs{testing::answerYes};
        auto twin = createMarvekCar(twinDir.path(), twinDialogs);
        form_show(*twin);
        CrashPlayer player(*twin, twinDialogs, crash.play, roundSeed);
        Files last = readFiles(twinDir.path());
        for (long step = 1; step <= log.steps; ++step)
            ASSERT_TRUE(player.step()) << "round " << done << ": the twin could not play on";
        last = readFiles(twinDir.path());
        Files next = last;
        if (!log.finished && player.step())
            next = readFiles(twinDir.path());
        stepsPlayed += log.steps;

        // Each file is exactly the content before or after the step under way.
        bool midStep = false;
        for (qsizetype i = 0; i < dataFileNames.size(); ++i) {
            EXPECT_TRUE(after[i] == last[i] || after[i] == next[i])
                << "round " << done << " (seed " << roundSeed << ", after step " << log.steps
                << "): " << dataFileNames[i].toStdString() << " is neither the old nor the new "
                << "content:\n"
                << after[i].left(400).toStdString();
            midStep |= after[i] != last[i];
        }
        caughtWriting += midStep;
        for (const QString& name :
             QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!dataFileNames.contains(name))
                leftOver.insert(name);
        }
        EXPECT_EQ(dataFilesProblem(dir.path()).toStdString(), "") << "round " << done;
        for (const char* backup : {"sav.dat.bak", "hof.dat.bak"}) {
            const QByteArray bytes = fileBytes(QDir(dir.path()).filePath(backup));
            if (!bytes.isNull()) {
                EXPECT_EQ(wholeFileProblem(bytes, backup[0] == 's' ? 100 : 80).toStdString(), "")
                    << backup << " after round " << done;
            }
        }

        // The program starts from what the kill left, without a word, and clears away what the
        // cut write left behind, as its start-up does once it holds the folder's lock.
        removeLeftovers(dir.path(), QDateTime::currentDateTime());
        QStringList remaining =
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        remaining.removeIf([](const QString& name) { return dataFileNames.contains(name); });
        EXPECT_EQ(remaining.join(u' ').toStdString(), "") << "round " << done << ": left over";
        testing::ScriptedDialogs dialogs{testing::answerYes};
        auto form = createMarvekCar(dir.path(), dialogs);
        form_show(*form);
        EXPECT_TRUE(dialogs.shown().empty()) << "round " << done << ": start-up said "
                                             << dialogs.shown().front().prompt.toStdString();
        EXPECT_EQ(fieldsProblem(*form).toStdString(), "") << "round " << done;
        if (::testing::Test::HasFailure())
            break;
    }
    std::printf(
        "%ld kills survived: %ld after a step's write and before its end, %zu inside a write "
        "(its temporary file left behind); %ld steps played\n",
        done, caughtWriting, leftOver.size(), stepsPlayed);
    if (!::testing::Test::HasFailure()) {
        EXPECT_GE(done, std::min(kills, 20L)) << "too few kills in the time given";
    }
}

const CrashCase crashCases[] = {
    {"RecordingBattles", CrashPlay::Battles, "battles", "mid_marvek2_alternate"},
    {"EnteringHallOfFame", CrashPlay::HallOfFame, "hall-of-fame", "mid_marvek1_standard"},
};

INSTANTIATE_TEST_SUITE_P(Kills, CrashTest, ::testing::ValuesIn(crashCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::robustness
