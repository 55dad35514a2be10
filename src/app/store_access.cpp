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

// Carries out the history window's requests on the campaign history store, nearly all by a single
// call handed straight through, so results and failure values are the store's own. The database
// path and the absolute folder holding it are taken once, at construction; databaseFile_ must stay
// declared before dataFolder_, which is computed from it. Scenario tallies can also be read apart
// from the store, over a separate read-only connection opened from the kept path, and the backups
// are listed from the kept folder.
StoreHistoryAccess::StoreHistoryAccess(history::HistoryStore& store)
    : store_(store),
      databaseFile_(store.databasePath()),
      dataFolder_(QFileInfo(databaseFile_).absolutePath()) {}

// The set is fixed whatever the store holds. A flag says that an operation is offered, not that it
// succeeds: TalliesApart is set, yet scenarioTalliesApart() may return nothing.
HistoryAccess::Capabilities StoreHistoryAccess::capabilities() const {
    return Capability::FollowsChanges | Capability::SearchesBattles | Capability::TalliesFrom |
           Capability::TalliesApart | Capability::ExportsCsv | Capability::WritesCampaignNotes |
           Capability::WritesBattleNotes | Capability::HidesCampaigns |
           Capability::ImportsHallOfFame | Capability::BacksUp | Capability::Restores;
}

std::vector<history::CampaignRecord> StoreHistoryAccess::campaigns() const {
    return store_.campaigns();
}

std::vector<history::BattleRecord> StoreHistoryAccess::battles(qint64 campaign) const {
    return store_.battles(campaign);
}

QStringList StoreHistoryAccess::notRecorded(qint64 campaign) const {
    QStringList lines;
    for (const history::GapRecord& gap : store_.gaps(campaign))
        lines << history::gapDescription(gap);
    return lines;
}

std::optional<qint64> StoreHistoryAccess::runningCampaign() const {
    return store_.runningCampaign();
}

std::optional<qint64> StoreHistoryAccess::changedFrom() {
    const qint64 from = store_.takeChangedFrom();
    // The store's number for "no change" becomes an empty optional here, so a caller cannot pass
    // it on to campaignsFrom() or scenarioTalliesFrom() as a starting point.
    if (from == history::HistoryStore::noChange)
        return std::nullopt;
    return from;
}

std::vector<history::CampaignRecord> StoreHistoryAccess::campaignsFrom(qint64 from) const {
    return store_.campaigns(from);
}

std::vector<qint64> StoreHistoryAccess::campaignsMatching(const QString& text, qint64 from) const {
    return store_.campaignsWithBattlesMatching(text, from);
}

history::ScenarioTallies StoreHistoryAccess::scenarioTallies() const {
    return store_.scenarioTallies();
}

history::ScenarioTallies StoreHistoryAccess::scenarioTalliesFrom(qint64 from) const {
    return store_.scenarioTallies(from);
}

// The connection is a local object because Qt allows a database connection to be used only in the
// thread that made it. Nothing here may touch store_.
std::optional<history::ScenarioTallies> StoreHistoryAccess::scenarioTalliesApart() const {
    if (!QFileInfo::exists(databaseFile_))
        return std::nullopt;
    // A reader of its own waits for a write under way rather than failing; where the folder
    // cannot be written (no -shm beside a read-only copy) it fails, and the window reads
    // through the store instead.
    const history::OwnConnection connection(
        databaseFile_, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"),
        history::OwnConnection::Leaves::Nothing);
    // A failed opening is reported as text, so it has to be tested before database() is used.
    if (!connection.problem().isEmpty())
        return std::nullopt;
    try {
        return history::readScenarioTallies(connection.database());
    } catch (const history::HistoryProblem&) {
        // Reading can still fail after a good opening. That gives the same empty result as a
        // missing file or a failed opening, leaving the caller one case to handle.
        return std::nullopt;
    }
}

QString StoreHistoryAccess::exportCsv(const QString& folder, const history::CampaignShown& shown) {
    return store_.exportCsv(folder, shown).problem;
}

QString StoreHistoryAccess::dataFolder() const {
    return dataFolder_;
}

bool StoreHistoryAccess::setCampaignNote(qint64 campaign, const QString& note) {
    return store_.setCampaignNote(campaign, note);
}

bool StoreHistoryAccess::setBattleNote(qint64 campaign, int order, const QString& note) {
    return store_.setBattleNote(campaign, order, note);
}

bool StoreHistoryAccess::setCampaignHidden(qint64 campaign, bool hidden) {
    return store_.setCampaignHidden(campaign, hidden);
}

int StoreHistoryAccess::hallOfFameCampaignsToImport() const {
    return store_.hallOfFameCampaignsToImport();
}

history::HallOfFameImport StoreHistoryAccess::importHallOfFame() {
    return store_.importHallOfFame();
}

QString StoreHistoryAccess::backUp(const QString& file) {
    return store_.backUp(file);
}

QString StoreHistoryAccess::restore(const QString& file) {
    return store_.restoreFrom(file);
}

std::vector<HistoryAccess::ListedCopy> StoreHistoryAccess::backups() const {
    std::vector<ListedCopy> copies;
    // Every copy is counted anew on each call, so the cost grows with the number of backups. The
    // order is that of listBackups().
    for (const history::BackupFolder& backup : history::listBackups(dataFolder_))
        copies.push_back(
            {backup.history(), backup.taken, history::countHistoryCopy(backup.history())});
    return copies;
}

history::HistoryCopyContents StoreHistoryAccess::examineCopy(const QString& file) const {
    return store_.examineCopy(file);
}

int StoreHistoryAccess::battlesRecordedAfter(const QDateTime& when) const {
    return store_.battlesRecordedAfter(when);
}

}  // namespace marvek
