// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, run as a real process: help, version, refusals and the export,
// none of which opens a window (no display is given).

#include <sys/stat.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "history_fixture.h"
#include "robustness/fault_places.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

// What one run of the program left behind, filled in whole by run() once the process has ended, so
// a test can check the exit code and both streams side by side.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// The fixture records campaigns in the test's own process; run() then starts the real program with
// the same folder as its working directory, so it finds what was recorded there.
class CommandLineTest : public HistoryFixture {
protected:
    // Runs the program to its end and gives what it printed. Both checks in here are non-fatal:
    // after a timeout or a crash the test goes on with whatever was read, and more failures may
    // follow from that one.
    Finished run(const QStringList& arguments) {
        QProcess program;
        program.setWorkingDirectory(directory());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A window would need a display: there is none.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Replaces a value inherited from the environment: with "offscreen" there, for instance, a
        // window could open without any display and the tests would not notice.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MARVEK_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        // waitForFinished is also true for a program that crashed, and the exit code means
        // something only after a normal exit.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // Refused: a non-zero exit and one line on standard error that says `why`.
    void expectRefused(const QStringList& arguments, const char* why) {
        const Finished refused = run(arguments);
        EXPECT_NE(refused.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
        // Exactly one line break: a second line, or a message without its closing line break,
        // fails as well.
        EXPECT_EQ(refused.err.count(QLatin1Char('\n')), 1) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QLatin1String(why), Qt::CaseInsensitive))
            << refused.err.toStdString();
    }

    // Leaves one campaign of two rows, a battle and a retreat, which the export tests count on.
    void playACampaign() {
        setUp(anna());
        record();
        record(5);
        end();
        enter();
    }
};

TEST_F(CommandLineTest, VersionAndHelp) {
    const Finished version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out,
              QStringLiteral("marvek-general " MARVEK_VERSION "\n"
                             "Copyright (C) 2026 The MARVEK GENERAL developers\n"
                             "License GPLv3+: GNU GPL version 3 or later "
                             "<https://gnu.org/licenses/gpl.html>.\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n"));
    const Finished help = run({"--help"});
    // Compared with the plain help below: both have to be the same up to the paragraph that starts
    // with "The exit", so the toolkit's options can only come after the program's own.
    const Finished helpAll = run({"--help-all"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(helpAll.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QLatin1String(
        "Usage: marvek-general [OPTION]...\n"
        "Keeps the campaigns of MARVEK I and MARVEK II and their hall of fame.\n\n")));
    for (const char* option : {"-h, --help", "--help-all", "-v, --version", "--export-history DIR"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    // The export's every file is named.
    for (const char* file : {"campaigns.csv", "battles.csv", "scenarios.csv"})
        EXPECT_TRUE(help.out.contains(QLatin1String(file))) << file;
    // --help-all adds the toolkit's options the program hands on, and only those.
    EXPECT_TRUE(
        helpAll.out.startsWith(help.out.left(help.out.indexOf(QLatin1String("\nThe exit")))));
    EXPECT_FALSE(help.out.contains(QLatin1String("-platform")));
    for (const char* option : {"-platform NAME", "-style NAME", "-display DISPLAY"})
        EXPECT_TRUE(helpAll.out.contains(QLatin1String(option))) << option;
    // An option that is refused must not be offered either: the next test has -qwindowtitle turned
    // down as unknown.
    for (const char* notOffered : {"-qwindowtitle", "-reverse", "-stylesheet", "Displays"})
        EXPECT_FALSE(helpAll.out.contains(QLatin1String(notOffered))) << notOffered;
    for (const QString& line : helpAll.out.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST_F(CommandLineTest, ArgumentsItDoesNotKnowAreRefused) {
    const struct {
        QStringList arguments;
        const char* why;
    } cases[] = {
        {{"--bogus"}, "unknown option 'bogus'"},
        {{"-x"}, "unknown option 'x'"},
        {{"-qwindowtitle", "T"}, "unknown option 'qwindowtitle'"},
        {{"sav.dat"}, "unexpected argument 'sav.dat'"},
        {{"--export-history"}, "missing value after '--export-history'"},
        {{"--version", "extra"}, "unexpected argument 'extra'"},
        {{"--help", "extra"}, "unexpected argument 'extra'"},
        {{"--export-history", "/tmp", "--version"},
         "--export-history cannot be given with --version"},
        {{"-h", "--help-all"}, "-h cannot be given with --help-all"},
    };
    for (const auto& refused : cases) {
        const Finished finished = run(refused.arguments);
        // The whole line is compared: for --bogus it is "marvek-general: unknown option 'bogus';
        // see --help", so the option is named without its dashes.
        const QString line =
            QStringLiteral("marvek-general: %1; see --help\n").arg(QLatin1String(refused.why));
        EXPECT_EQ(finished.exitCode, 1) << refused.arguments.join(' ').toStdString();
        EXPECT_EQ(finished.err, line) << refused.arguments.join(' ').toStdString();
        // Holds for --version and --help with an extra argument too: the arguments are judged
        // before the version or the help is printed.
        EXPECT_TRUE(finished.out.isEmpty());
    }
}

TEST_F(CommandLineTest, WithoutADisplayItSaysSoAndLeavesNoLock) {
    const Finished finished = run({});
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_EQ(finished.err, QStringLiteral("marvek-general: cannot open the window: no display can "
                                           "be reached (is DISPLAY set?); see --help\n"));
    // The folder was empty before the run, and hidden entries are listed too, so a lock file with
    // a leading dot would show up.
    EXPECT_EQ(QDir(directory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(CommandLineTest, TheToolkitsOptionsOpenTheWindow) {
    // Not through run(), which takes the display away and waits for the program to end: here it
    // has to keep running. The offscreen platform needs no display.
    QProcess program;
    program.setWorkingDirectory(directory());
    program.start(QStringLiteral(MARVEK_PROGRAM),
                  {"-platform", "offscreen", "-style", "Fusion", "--platformtheme", "none"});
    // Fatal, because waitForFinished below also gives false for a program that never started, and
    // the test would then pass without a window.
    ASSERT_TRUE(program.waitForStarted());
    // A refusal ends the program at once; the window stays until it is closed.
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();
    // Nobody closes the window, so the process is ended by force and waited for before the
    // QProcess and the folder go.
    program.kill();
    program.waitForFinished();
}

TEST_F(CommandLineTest, ExportWithoutAHistoryWritesTheHeadersAndSaysSo) {
    QTemporaryDir out;
    const Finished exported = run({"--export-history", out.path()});
    // Having nothing to export is a success: the remark goes to standard error, but the exit code
    // stays 0.
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_TRUE(exported.out.isEmpty());
    EXPECT_EQ(exported.err,
              QStringLiteral("marvek-general: no campaign recorded yet in '%1'; wrote the header "
                             "lines only\n")
                  .arg(directory()));
    EXPECT_EQ(contentOf(QDir(out.path()).filePath("campaigns.csv")),
              "campaign,player,game,type,difficulty,started,ended,battles,retreats,war_outcome,"
              "final_score,hall_of_fame_row,state,note,last_battle,hidden\r\n");
    EXPECT_TRUE(contentOf(QDir(out.path()).filePath("battles.csv")).startsWith("campaign,order,"));
    EXPECT_EQ(contentOf(QDir(out.path()).filePath("battles.csv")).count("\r\n"), 1);
    const QByteArray scenarios = contentOf(QDir(out.path()).filePath("scenarios.csv"));
    EXPECT_TRUE(scenarios.startsWith("game,scenario_number,scenario,fought,")) << scenarios.data();
    EXPECT_TRUE(scenarios.endsWith(",average_points\r\n")) << scenarios.data();
    EXPECT_EQ(scenarios.count("\r\n"), 1);
    // Looking for a history must not create one.
    EXPECT_FALSE(QFile::exists(path("history.db")));
}

TEST_F(CommandLineTest, ExportOfAHistoryThatIsAPipeIsRefusedAtOnce) {
    // Opening a pipe for reading blocks until something writes to it, so a program that simply
    // opened the file would hang until the time limit in run(). The mode lets the owner read and
    // write, so the refusal is about the kind of file, not its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("history.db")).constData(), 0600), 0);
    QTemporaryDir out;
    expectRefused({"--export-history", out.path()}, "not a regular file");
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(CommandLineTest, ExportWritesTheFilesAsTheWindowDoes) {
    playACampaign();
    QTemporaryDir out;
    QTemporaryDir fromWindow;
    // The export called directly gives the files to compare with, byte for byte.
    ASSERT_TRUE(store().exportCsv(fromWindow.path()).ok());
    const Finished exported = run({"--export-history", out.path()});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.isEmpty() && exported.err.isEmpty());
    // The header, and one campaign, or its battle and its retreat, or the second game's 23
    // scenarios.
    for (const auto& [name, rows] :
         {std::pair{"campaigns.csv", 2}, {"battles.csv", 3}, {"scenarios.csv", 24}}) {
        const QByteArray written = contentOf(QDir(out.path()).filePath(name));
        // The header line counts too: battles.csv has 1 + 2 = 3 lines.
        EXPECT_EQ(written.count("\r\n"), rows) << name;
        EXPECT_EQ(written, contentOf(QDir(fromWindow.path()).filePath(name))) << name;
    }
}

TEST_F(CommandLineTest, ExportToAFolderThatCannotBeWrittenIsRefused) {
    playACampaign();
    QTemporaryDir out;
    const QString notAFolder = QDir(out.path()).filePath("file");
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    const struct {
        QString folder;
        const char* why;
    } cases[] = {
        {notAFolder, "it is not a folder"},
        {QDir(out.path()).filePath("missing"), "it does not exist"},
        {QString(), "it does not exist"},
    };
    for (const auto& refused : cases) {
        const Finished finished = run({"--export-history", refused.folder});
        EXPECT_EQ(finished.exitCode, 1);
        // Both values go in with one call of arg, so a "%2" inside the folder's name would stay as
        // it is. The empty folder gives "to '': it does not exist".
        EXPECT_EQ(finished.err,
                  QStringLiteral("marvek-general: cannot export the history to '%1': %2\n")
                      .arg(refused.folder, QLatin1String(refused.why)));
    }

    const QString readOnly = QDir(out.path()).filePath("read-only");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Where the folder cannot be made read-only the rest is skipped with the reason; the cases
    // above have been checked by then.
    if (QString problem = robustness::makeReadOnly(readOnly); !problem.isEmpty())
        GTEST_SKIP() << "cannot make a read-only folder: " << problem.toStdString();
    expectRefused({"--export-history", readOnly}, "cannot be written");
    EXPECT_TRUE(QDir(readOnly).isEmpty());
    // Undone before `out` is destroyed, which removes this folder along with everything else in
    // it.
    EXPECT_EQ(robustness::makeWritable(readOnly).toStdString(), "");
}

}  // namespace
}  // namespace marvek::testing
