// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/store_access.h"

#include <QFileInfo>

#include "history/backup_folder.h"
#include "history/history_copy.h"
#include "history/history_problem.h"
#include "history/history_store.h"
#include "history/own_connection.h"
#include "history/scenario_tallies.h"

namespace marvek {

HistoryReader storeReader(history::HistoryStore& store) {
    HistoryReader reader;
    reader.campaigns = [&store] { return store.campaigns(); };
    reader.battles = [&store](qint64 campaign) { return store.battles(campaign); };
    reader.changedFrom = [&store]() -> std::optional<qint64> {
        const qint64 from = store.takeChangedFrom();
        if (from == history::HistoryStore::noChange)
            return std::nullopt;
        return from;
    };
    reader.campaignsFrom = [&store](qint64 from) { return store.campaigns(from); };
    reader.notRecorded = [&store](qint64 campaign) {
        QStringList lines;
        for (const history::GapRecord& gap : store.gaps(campaign))
            lines << history::gapDescription(gap);
        return lines;
    };
    reader.runningCampaign = [&store] { return store.runningCampaign(); };
    reader.campaignsMatching = [&store](const QString& text, qint64 from) {
        return store.campaignsWithBattlesMatching(text, from);
    };
    reader.scenarioTallies = [&store] { return store.scenarioTallies(); };
    reader.scenarioTalliesFrom = [&store](qint64 from) { return store.scenarioTallies(from); };
    // Only the file's name is taken along: the store is the window's thread's alone.
    reader.scenarioTalliesApart =
        [file = store.databasePath()]() -> std::optional<history::ScenarioTallies> {
        if (!QFileInfo::exists(file))
            return std::nullopt;
        // A reader of its own waits for a write under way rather than failing; where the
        // folder cannot be written (no -shm beside a read-only copy) it fails, and the window
        // reads through the store instead.
        const history::OwnConnection connection(
            file, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"),
            history::OwnConnection::Leaves::Nothing);
        if (!connection.problem().isEmpty())
            return std::nullopt;
        try {
            return history::readScenarioTallies(connection.database());
        } catch (const history::HistoryProblem&) {
            return std::nullopt;
        }
    };
    reader.exportCsv = [&store](const QString& folder, const history::CampaignShown& shown) {
        return store.exportCsv(folder, shown).problem;
    };
    reader.dataFolder = QFileInfo(store.databasePath()).absolutePath();
    reader.setCampaignNote = [&store](qint64 campaign, const QString& note) {
        return store.setCampaignNote(campaign, note);
    };
    reader.setBattleNote = [&store](qint64 campaign, int order, const QString& note) {
        return store.setBattleNote(campaign, order, note);
    };
    reader.setCampaignHidden = [&store](qint64 campaign, bool hidden) {
        return store.setCampaignHidden(campaign, hidden);
    };
    reader.hallOfFameCampaignsToImport = [&store] { return store.hallOfFameCampaignsToImport(); };
    reader.importHallOfFame = [&store] { return store.importHallOfFame(); };
    reader.backUp = [&store](const QString& file) { return store.backUp(file); };
    reader.restore = [&store](const QString& file) { return store.restoreFrom(file); };
    reader.backups = [folder = reader.dataFolder] {
        std::vector<HistoryReader::ListedCopy> copies;
        for (const history::BackupFolder& backup : history::listBackups(folder))
            copies.push_back(
                {backup.history(), backup.taken, history::countHistoryCopy(backup.history())});
        return copies;
    };
    reader.examineCopy = [&store](const QString& file) { return store.examineCopy(file); };
    reader.battlesRecordedAfter = [&store](const QDateTime& when) {
        return store.battlesRecordedAfter(when);
    };
    return reader;
}

}  // namespace marvek
