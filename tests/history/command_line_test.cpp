// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, run as a real process: help, version, refusals and the export,
// none of which opens a window (no display is given).

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "history_fixture.h"
#include "robustness/fault_places.h"

namespace marvek::testing {
namespace {

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

class CommandLineTest : public HistoryFixture {
protected:
    Finished run(const QStringList& arguments) {
        QProcess program;
        program.setWorkingDirectory(directory());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A window would need a display: there is none.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MARVEK_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // Refused: a non-zero exit and one line on standard error that says `why`.
    void expectRefused(const QStringList& arguments, const char* why) {
        const Finished refused = run(arguments);
        EXPECT_NE(refused.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_EQ(refused.err.count(QLatin1Char('\n')), 1) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QLatin1String(why), Qt::CaseInsensitive))
            << refused.err.toStdString();
    }

    void playACampaign() {
        setUp(anna());
        record();
        record(5);
        end();
        enter();
    }

    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CommandLineTest, VersionAndHelp) {
    const Finished version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("marvek-general " MARVEK_VERSION "\n"));
    const Finished help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--help", "--version", "--export-history <DIR>"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
}

TEST_F(CommandLineTest, UnknownOptionsAndArgumentsAreRefused) {
    expectRefused({"--bogus"}, "unknown option");
    expectRefused({"-x"}, "unknown option");
    expectRefused({"sav.dat"}, "unexpected argument");
    expectRefused({"--export-history"}, "missing value");
}

TEST_F(CommandLineTest, ExportWithoutAHistoryIsRefused) {
    QTemporaryDir out;
    expectRefused({"--export-history", out.path()}, "no history");
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(path("history.db")));
}

TEST_F(CommandLineTest, ExportWritesTheFilesAsTheWindowDoes) {
    playACampaign();
    QTemporaryDir out;
    QTemporaryDir fromWindow;
    ASSERT_TRUE(store().exportCsv(fromWindow.path()).ok());
    const Finished exported = run({"--export-history", out.path()});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.isEmpty() && exported.err.isEmpty());
    // The header, and one campaign, or its battle and its retreat, or the second game's 23
    // scenarios.
    for (const auto& [name, rows] :
         {std::pair{"campaigns.csv", 2}, {"battles.csv", 3}, {"scenarios.csv", 24}}) {
        const QByteArray written = contentOf(QDir(out.path()).filePath(name));
        EXPECT_EQ(written.count("\r\n"), rows) << name;
        EXPECT_EQ(written, contentOf(QDir(fromWindow.path()).filePath(name))) << name;
    }
}

TEST_F(CommandLineTest, ExportToAFolderThatCannotBeWrittenIsRefused) {
    playACampaign();
    QTemporaryDir out;
    const QString notAFolder = QDir(out.path()).filePath("file");
    QFile(notAFolder).open(QIODevice::WriteOnly);
    expectRefused({"--export-history", notAFolder}, "not a directory");
    expectRefused({"--export-history", QDir(out.path()).filePath("missing")}, "not a directory");

    const QString readOnly = QDir(out.path()).filePath("read-only");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    if (QString problem = robustness::makeReadOnly(readOnly); !problem.isEmpty())
        GTEST_SKIP() << "cannot make a read-only folder: " << problem.toStdString();
    expectRefused({"--export-history", readOnly}, "cannot be written");
    EXPECT_TRUE(QDir(readOnly).isEmpty());
    EXPECT_EQ(robustness::makeWritable(readOnly).toStdString(), "");
}

}  // namespace
}  // namespace marvek::testing
