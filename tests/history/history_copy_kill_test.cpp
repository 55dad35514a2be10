// SPDX-License-Identifier: GPL-3.0-or-later
// "Back up history…" and "Restore history…" killed (SIGKILL) at moments spread over the step,
// on a small history and on one of about 20 MB: at the next start the history is whole and is
// the one before the step or the one after it, never empty and never a mixture, and says which
// when a restore was cut short; every copy the step left (a backup, the history replaced) is
// whole.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "history/history_copy.h"
#include "history/history_csv.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

// Campaigns played before ANNA's, in the large history: about 20 MB with their battles.
const QString earlierCampaigns = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3200) "
    "INSERT INTO campaigns (id, player, game, type, difficulty, started, ended, war_outcome, "
    "final_score, state) SELECT i, 'PLAYER ' || i, 'MARVEK II', 'STANDARD', 'EASY', "
    "'2020-01-01T10:00:00.000Z', '2020-01-02T10:00:00.000Z', 'TOTAL VICTORY', 1000, 'entered' "
    "FROM n");
const QString earlierBattles = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 159999) "
    "INSERT INTO battles (campaign, \"order\", battle, scenario_number, scenario, outcome, "
    "points, campaign_score, war_phase, medals, second_medals, england, russia, usa, recorded, "
    "battles_after, retreats_after) SELECT i / 50 + 1, i % 50 + 1, i % 50 + 1, 1, "
    "'A SCENARIO OF THE EARLIER CAMPAIGNS NUMBER ' || i, 'VICTORY', 100, 100 * (i % 50 + 1), "
    "'EARLY EUROPE', 0, 0, 0, 0, 0, '2020-01-01T10:00:00.000Z', i % 50 + 1, 0 FROM n");

// A data folder where ANNA has played two battles, with a backup taken after the first; in the
// large one after 3,200 earlier campaigns of 50 battles each.
struct PlayedFolder {
    QString folder;
    QString copy;
};

void play(const QString& folder, const QString& copy, bool large) {
    if (large) {
        {
            history::HistoryStore creating(folder, {});
            ASSERT_TRUE(creating.open());
        }
        ASSERT_EQ(runStatements(QDir(folder).filePath(history::historyFileName),
                                {earlierCampaigns, earlierBattles}),
                  u"");
    }
    ScriptedDialogs dialogs{answerYes};
    history::HistoryStore store(folder, {});
    const auto form = createMarvekCar(folder, dialogs);
    form->setCampaignHistory(&store);
    form_show(*form);
    ASSERT_TRUE(robustness::setUpCampaign(
        *form,
        {QStringLiteral("ANNA"), QStringLiteral("MARVEK II"), QStringLiteral("ALTERNATE"), 3}));
    ASSERT_TRUE(robustness::recordBattle(*form, 1));
    ASSERT_EQ(store.backUp(copy), u"");
    ASSERT_TRUE(robustness::recordBattle(*form, 2));
}

// What a history shows: every campaign and battle.
struct Seen {
    QByteArray campaigns;
    QByteArray battles;
    QStringList warnings;
};

// The next start of the program on `folder`: what its history shows.
Seen nextStart(const QString& folder) {
    Seen seen;
    history::HistoryStore store(folder,
                                [&seen](const QString& message) { seen.warnings << message; });
    EXPECT_TRUE(store.open());
    seen.campaigns = history::campaignsCsv(store.campaigns());
    seen.battles = history::battlesCsv(store.allBattles());
    return seen;
}

void copyFolder(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(file.filePath(), QDir(to).filePath(file.fileName())));
}

struct KillCase {
    const char* name;
    const char* step;  // backup or restore
    bool large;
    int kills;
};
MARVEK_PRINT_AS_TABLE_ROW(KillCase)

const KillCase killCases[] = {
    {"BackUpSmall", "backup", false, 8},
    {"BackUpLarge", "backup", true, 4},
    {"RestoreSmall", "restore", false, 8},
    {"RestoreLarge", "restore", true, 4},
};

class HistoryCopyKillTest : public ::testing::TestWithParam<KillCase> {
protected:
    // The played folder of the case, made at its first use in the run: each case runs as a
    // process of its own under ctest, which makes only the one it needs.
    static void play(bool large) {
        PlayedFolder& folder = played(large);
        if (!folder.folder.isEmpty())
            return;
        const QString made = QDir(root().path()).filePath(large ? "large" : "small");
        const QString copy = made + QStringLiteral("-copy.db");
        ASSERT_TRUE(QDir().mkpath(made));
        marvek::testing::play(made, copy, large);
        folder = {made, copy};
    }
    static QTemporaryDir& root() {
        static QTemporaryDir dir;
        return dir;
    }
    static PlayedFolder& played(bool large) {
        static PlayedFolder folders[2];
        return folders[large ? 1 : 0];
    }

    // Runs the step on a fresh copy of the played folder in `scratch`, killed `delay` after it
    // began (never when negative); whether it was killed, and how long it ran when it was not.
    bool runStep(const QString& scratch, std::chrono::microseconds delay, qint64* took = nullptr) {
        copyFolder(played(GetParam().large).folder, scratch);
        const bool backup = QLatin1String(GetParam().step) == QLatin1String("backup");
        const QString file =
            backup ? QDir(scratch).filePath("elsewhere.db") : played(GetParam().large).copy;
        QProcess child;
        child.start(QStringLiteral(MARVEK_COPY_CHILD),
                    {scratch, QLatin1String(GetParam().step), file});
        EXPECT_TRUE(child.waitForReadyRead(30000));
        EXPECT_EQ(child.readLine(), "go\n");
        if (delay.count() >= 0) {
            std::this_thread::sleep_for(delay);
            child.kill();
        }
        EXPECT_TRUE(child.waitForFinished(60000));
        if (child.exitStatus() == QProcess::CrashExit)
            return true;
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        if (took)
            *took = child.readLine().trimmed().toLongLong();
        return false;
    }
};

TEST_P(HistoryCopyKillTest, LeavesTheOldHistoryOrTheNewWholeAndSaysWhich) {
    const bool backup = QLatin1String(GetParam().step) == QLatin1String("backup");
    ASSERT_NO_FATAL_FAILURE(play(GetParam().large));
    QTemporaryDir runs;
    ASSERT_TRUE(runs.isValid());
    const QString oldFolder = QDir(runs.path()).filePath("old");
    copyFolder(played(GetParam().large).folder, oldFolder);
    const Seen before = nextStart(oldFolder);
    ASSERT_FALSE(before.campaigns.isEmpty());
    qint64 took = 0;
    const QString whole = QDir(runs.path()).filePath("whole");
    ASSERT_FALSE(runStep(whole, std::chrono::microseconds(-1), &took));
    const Seen after = nextStart(whole);
    EXPECT_TRUE(after.warnings.isEmpty()) << after.warnings.join('\n').toStdString();
    EXPECT_EQ(after.battles == before.battles, backup);

    std::mt19937 random(std::random_device{}());
    const unsigned seed = random();
    SCOPED_TRACE(::testing::Message() << "the step took " << took << " us; seed " << seed);
    random.seed(seed);
    int killed = 0;
    for (int run = 0; run < GetParam().kills; ++run) {
        // Moments spread over the step, each somewhere in its own part of it.
        const double part =
            (run + std::uniform_real_distribution<double>(0, 1)(random)) / GetParam().kills;
        const auto delay = std::chrono::microseconds(static_cast<qint64>(part * took));
        SCOPED_TRACE(::testing::Message() << "killed after " << delay.count() << " us");
        const QString scratch = QDir(runs.path()).filePath(QString::number(run));
        killed += runStep(scratch, delay) ? 1 : 0;
        const Seen seen = nextStart(scratch);
        const bool isOld = seen.campaigns == before.campaigns && seen.battles == before.battles;
        const bool isNew = seen.campaigns == after.campaigns && seen.battles == after.battles;
        EXPECT_TRUE(isOld || isNew) << seen.campaigns.toStdString();
        ASSERT_FALSE(seen.campaigns.isEmpty());

        const QDir folder(scratch);
        EXPECT_EQ(history::whyNotAHistoryCopy(folder.filePath(history::historyFileName)), u"");
        const QStringList kept = folder.entryList({QStringLiteral("history.db.before-restore-*")});
        for (const QString& name : kept)
            EXPECT_EQ(history::whyNotAHistoryCopy(folder.filePath(name)), u"")
                << name.toStdString();
        // Nothing of the step is left but what it made whole.
        EXPECT_EQ(folder.entryList({QStringLiteral("history.db.*")}).join(u' ').toStdString(),
                  kept.join(u' ').toStdString());
        if (backup) {
            EXPECT_TRUE(seen.warnings.isEmpty()) << seen.warnings.join('\n').toStdString();
            if (const QString target = folder.filePath("elsewhere.db"); QFileInfo::exists(target)) {
                EXPECT_EQ(history::whyNotAHistoryCopy(target), u"");
                EXPECT_EQ(history::countHistoryCopy(target).battles,
                          2 + (GetParam().large ? 160000 : 0));
            }
            continue;
        }
        EXPECT_EQ(kept.size(), isNew ? 1 : 0);
        // A restore cut short says which history is in place, and where the other is.
        for (const QString& warning : seen.warnings) {
            if (isNew) {
                EXPECT_TRUE(warning.startsWith("THE HISTORY WAS RESTORED FROM "))
                    << warning.toStdString();
                EXPECT_TRUE(
                    warning.contains(QDir::toNativeSeparators(folder.filePath(kept.value(0)))))
                    << warning.toStdString();
            } else {
                EXPECT_TRUE(warning.startsWith("THE HISTORY WAS NOT RESTORED FROM "))
                    << warning.toStdString();
            }
        }
        EXPECT_LE(seen.warnings.size(), 1);
    }
    EXPECT_GT(killed, 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, HistoryCopyKillTest, ::testing::ValuesIn(killCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
