// SPDX-License-Identifier: GPL-3.0-or-later
// When history.db cannot be used the window works exactly as it does without a history: the
// same window after every click, the same message boxes, the same files; the history adds
// one warning naming the file and the reason.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "robustness/fault_places.h"
#include "support/started_parts.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

enum class Fault { ReadOnlyFolder, FullDisk, NotADatabase, DamagedPage, HeldLocked, NewerSchema };

struct FaultCase {
    const char* name;
    Fault fault;
    bool historyBefore;  // a history of the campaign's first battle already there
    const char* warned;  // what the one warning says
};
MARVEK_PRINT_AS_TABLE_ROW(FaultCase)

const FaultCase faultCases[] = {
    {"ReadOnlyFolderNoHistoryYet", Fault::ReadOnlyFolder, false, "CANNOT BE USED"},
    {"ReadOnlyFolder", Fault::ReadOnlyFolder, true, "CANNOT BE USED"},
    {"FullDisk", Fault::FullDisk, true, "CANNOT BE USED"},
    {"NotADatabase", Fault::NotADatabase, true, "WAS DAMAGED"},
    {"DamagedPage", Fault::DamagedPage, true, "WAS DAMAGED"},
    {"HeldLockedByAnotherProgram", Fault::HeldLocked, true, "CANNOT BE USED"},
    // Made by a later version of the program: left as it is, not taken for damaged.
    {"NewerSchema", Fault::NewerSchema, true, "newer version"},
};

// One program on one directory, with or without the campaign history.
struct Program {
    ScriptedDialogs dialogs{answerYes};
    std::unique_ptr<StartedParts> parts;

    void start(const QString& directory, bool withHistory) {
        parts.reset();
        parts = std::make_unique<StartedParts>(
            directory, dialogs,
            withHistory ? StartedParts::History::With : StartedParts::History::Without);
    }
    void stop() { parts.reset(); }
};

// What the player sees after one click.
struct Seen {
    FormSnapshot form;
    size_t boxes;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// The rest of a campaign: two more battles, the end and the entry.
std::vector<Seen> playOn(Program& program) {
    std::vector<Seen> seen;
    MarvekCar& form = program.parts->form();
    auto step = [&](bool done) {
        EXPECT_TRUE(done);
        seen.push_back({form.snapshot(), program.dialogs.shown().size()});
    };
    step(robustness::recordBattle(form, 1));
    step(robustness::recordBattle(form, 2));
    step(robustness::endCampaign(form, program.dialogs));
    step(robustness::click(form, QStringLiteral("ComTRANS")));
    return seen;
}

class HistoryFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        for (QString* dir : {&historyDir_, &twinDir_}) {
            *dir = QDir(root_.path()).filePath(dir == &historyDir_ ? "history" : "twin");
            ASSERT_TRUE(QDir().mkpath(*dir));
        }
        if (GetParam().fault == Fault::FullDisk) {
            for (const QString& dir : {historyDir_, twinDir_}) {
                if (QString problem = robustness::mountTinyFilesystem(dir, 512); !problem.isEmpty())
                    GTEST_SKIP() << "no tiny filesystem to fill: " << problem.toStdString();
                mounted_.append(dir);
            }
        }
        // The campaign's first battle, recorded with the history or without, in each folder.
        for (const QString& dir : {historyDir_, twinDir_}) {
            Program first;
            first.start(dir, dir == historyDir_ && GetParam().historyBefore);
            ASSERT_TRUE(robustness::setUpCampaign(first.parts->form(),
                                                  {"ANNA", "MARVEK II", "ALTERNATE", 3}));
            ASSERT_TRUE(robustness::recordBattle(first.parts->form(), 1));
            first.stop();
        }
        ASSERT_EQ(QFile::exists(history("history.db")), GetParam().historyBefore);
    }

    void TearDown() override {
        if (holder_.state() != QProcess::NotRunning) {
            holder_.closeWriteChannel();
            holder_.waitForFinished(5000);
        }
        for (const QString& dir : readOnly_)
            EXPECT_EQ(robustness::makeWritable(dir).toStdString(), "");
        for (const QString& dir : mounted_)
            robustness::unmount(dir);
    }

    QString history(const char* name) const { return QDir(historyDir_).filePath(name); }

    // Why the fault could not be made, or empty.
    QString makeFault() {
        switch (GetParam().fault) {
            case Fault::ReadOnlyFolder:
                for (const QString& dir : {historyDir_, twinDir_}) {
                    if (QString problem = robustness::makeReadOnly(dir); !problem.isEmpty())
                        return problem;
                    readOnly_.append(dir);
                }
                return {};
            case Fault::FullDisk:
                for (const QString& dir : {historyDir_, twinDir_}) {
                    if (QString problem = robustness::fillFilesystem(
                            QDir(dir).filePath(QStringLiteral("filler")));
                        !problem.isEmpty())
                        return problem;
                }
                return {};
            case Fault::NotADatabase: {
                QFile file(history("history.db"));
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    return file.errorString();
                file.write(QByteArray(8192, 'x'));
                return {};
            }
            case Fault::DamagedPage: {
                // Past the first page, where the tables' rows are.
                QFile file(history("history.db"));
                if (!file.open(QIODevice::ReadWrite) || file.size() < 8192)
                    return QStringLiteral("no database of two pages");
                file.seek(4096);
                file.write(QByteArray(4096, '\xff'));
                return {};
            }
            case Fault::NewerSchema: {
                return runStatements(history("history.db"), {"PRAGMA user_version = 99"});
            }
            case Fault::HeldLocked:
                holder_.start(QStringLiteral(MARVEK_LOCK_HOLDER), {history("history.db")});
                if (!holder_.waitForReadyRead(10000) || !holder_.readLine().startsWith("held"))
                    return QStringLiteral("the second program did not take the lock: ") +
                           QString::fromLocal8Bit(holder_.readAllStandardError());
                return {};
        }
        return {};
    }

    QTemporaryDir root_;
    QString historyDir_;
    QString twinDir_;
    QStringList mounted_;
    QStringList readOnly_;
    QProcess holder_;
};

TEST_P(HistoryFaultTest, WindowWorksAsWithoutAHistoryAfterOneWarning) {
    if (QString problem = makeFault(); !problem.isEmpty())
        GTEST_SKIP() << "cannot make the fault: " << problem.toStdString();
    const QByteArray faulty = contentOf(history("history.db"));

    Program withHistory;
    Program without;
    withHistory.start(historyDir_, true);
    without.start(twinDir_, false);
    const std::vector<Seen> seen = playOn(withHistory);
    EXPECT_EQ(seen, playOn(without));

    ASSERT_EQ(withHistory.dialogs.shown().size(), without.dialogs.shown().size());
    for (size_t i = 0; i < without.dialogs.shown().size(); ++i) {
        const QString theirs = without.dialogs.shown()[i].prompt;
        // A failed save names its folder.
        QString ours = withHistory.dialogs.shown()[i].prompt;
        EXPECT_EQ(ours.replace(historyDir_, twinDir_), theirs);
    }
    for (const char* file : {"sav.dat", "hof.dat"})
        EXPECT_EQ(contentOf(history(file)), contentOf(QDir(twinDir_).filePath(file))) << file;

    ASSERT_EQ(withHistory.parts->warnings().size(), 1)
        << withHistory.parts->warnings().join('\n').toStdString();
    const QString& warning = withHistory.parts->warnings().front();
    EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(history("history.db"))))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QLatin1String(GetParam().warned))) << warning.toStdString();
    // The reason, in parentheses.
    EXPECT_TRUE(warning.contains(QRegularExpression(QStringLiteral("\\([^)]+\\)"))))
        << warning.toStdString();
    EXPECT_FALSE(warning.contains(QLatin1Char('\n'))) << warning.toStdString();
    // A history that cannot be used says that the campaign files are saved only where they
    // were: the program's own boxes say when they were not.
    if (warning.contains(QLatin1String("CANNOT BE USED"))) {
        const auto& boxes = without.dialogs.shown();
        const bool saved = std::none_of(boxes.begin(), boxes.end(), [](const auto& shown) {
            return shown.prompt.contains(QLatin1String("COULD NOT BE SAVED"));
        });
        EXPECT_EQ(warning.contains(QLatin1String("SAVED AS ALWAYS")), saved)
            << warning.toStdString();
    }

    if (GetParam().fault == Fault::NewerSchema) {
        EXPECT_EQ(contentOf(history("history.db")), faulty);
    }
    if (QString(GetParam().warned).contains(QLatin1String("DAMAGED"))) {
        // Kept aside, never deleted, and a new history begun with what followed.
        EXPECT_TRUE(warning.contains(
            QStringLiteral(" AS %1 ").arg(QDir::toNativeSeparators(history("history.db.damaged")))))
            << warning.toStdString();
        EXPECT_EQ(contentOf(history("history.db.damaged")), faulty);
        const std::vector<history::CampaignRecord> campaigns =
            withHistory.parts->store().campaigns();
        ASSERT_EQ(campaigns.size(), 1u);
        EXPECT_EQ(campaigns.front().state, history::CampaignState::Entered);
        // The new history saw the campaign under way: the battle before it counts, as in Bat.
        EXPECT_EQ(campaigns.front().battles, 3);
        EXPECT_EQ(campaigns.front().battlesBefore, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, HistoryFaultTest, ::testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
