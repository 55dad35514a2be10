// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "form/whole_files_writer.h"
#include "history/history_csv.h"
#include "history/history_database.h"
#include "history/records_from_rows.h"
#include "history/saved_campaign_reconciling.h"
#include "history/scenario_statistics.h"
#include "history/scenario_tallies.h"
#include "history/sql_statements.h"

// The export: every file of it read in one snapshot of the history and written as one whole
// (WholeFilesWriter), put in place only once all of them are written.
namespace marvek::history {

namespace {

// Rows go to the file in pieces of this size, so that a long history is never held whole.
constexpr qsizetype piece = 256 * 1024;

// One file of the export: a failure to write it is thrown as the history's own are.
class FileBeingWritten {
public:
    FileBeingWritten(WholeFilesWriter& files, qsizetype index) : files_(files), index_(index) {}

    void write(const QByteArray& bytes) {
        if (!files_.write(index_, bytes))
            fail(files_.error());
    }
    // Writes `out` and empties it.
    void writeOut(QByteArray& out) {
        write(out);
        out.clear();
    }

private:
    WholeFilesWriter& files_;
    qsizetype index_;
};

// The battles of the running campaign that never reached sav.dat (a crash between the
// history's write and the file's): the export agrees with sav.dat, as the next start will.
struct NotSaved {
    std::optional<qint64> campaign;
    std::vector<int> orders;
    std::vector<BattleRecord> battles;

    NotSaved(const QSqlDatabase& database, const QString& directory) {
        const SavedCampaign saved = readSavedCampaign(directory);
        campaign = campaignSavedIn(database, saved);
        if (!campaign)
            return;
        orders = battlesNotSaved(database, *campaign, saved);
        if (orders.empty())
            return;
        QSqlQuery query = queryBattleRecords(database, *campaign);
        while (query.next()) {
            BattleRecord battle = battleFrom(query);
            if (holds(battle))
                battles.push_back(std::move(battle));
        }
        endOfRows(query);
    }

    bool holds(const BattleRecord& battle) const {
        return campaign && battle.campaign == *campaign &&
               std::find(orders.begin(), orders.end(), battle.order) != orders.end();
    }

    // The campaign as sav.dat has it; nothing for one that never began there.
    std::optional<CampaignRecord> saved(CampaignRecord campaign) const {
        if (this->campaign != campaign.id)
            return campaign;
        for (const BattleRecord& battle : battles)
            --(battle.battle.isEmpty() ? campaign.retreats : campaign.battles);
        if (campaign.battles + campaign.retreats == 0)
            return std::nullopt;
        return campaign;
    }
};

// The scenario statistics of the exported campaigns, folded a campaign at a time as its battles
// are written: the tallies of a long history are never held whole, and no table is read twice.
class ExportedStatistics {
public:
    explicit ExportedStatistics(const CampaignShown& shown) : shown_(shown) {}

    void campaignWritten(const CampaignRecord& campaign) {
        if (shown_ && !shown_(campaign))
            return;
        if (!games_.contains(campaign.game))
            games_ << campaign.game;
        gameOf_.insert(campaign.id, static_cast<int>(games_.indexOf(campaign.game)));
        // Its game's scenarios are shown, fought or not.
        count_.add({}, {campaign});
    }

    // The battles come in campaign order.
    void battleWritten(const BattleRecord& battle) {
        if (!campaign_.tallies.empty() && campaign_.tallies.back().campaign != battle.campaign)
            countCampaign();
        countBattle(campaign_, battle.campaign, battle.scenarioNumber, battle.scenario,
                    battle.outcome, battle.points);
    }

    ScenarioStatisticsTable table() {
        countCampaign();
        return count_.table();
    }

private:
    void countCampaign() {
        if (campaign_.tallies.empty())
            return;
        const auto game = gameOf_.constFind(campaign_.tallies.front().campaign);
        if (game != gameOf_.cend()) {
            CampaignRecord campaign;
            campaign.id = campaign_.tallies.front().campaign;
            campaign.game = games_[*game];
            count_.add(campaign_.tallies, {campaign});
        }
        campaign_.tallies.clear();
    }

    const CampaignShown& shown_;
    ScenarioCount count_{noTallies()};
    QStringList games_;
    QHash<qint64, int> gameOf_;  // the place of its game in games_, by campaign
    ScenarioTallies campaign_;   // the tallies of the campaign being written
};

// What the export holds beyond the history itself.
struct ExportScope {
    NotSaved notSaved;
    ExportedStatistics statistics;
};

void writeCampaigns(const QSqlDatabase& database, ExportScope& scope, FileBeingWritten& file) {
    QByteArray out = campaignsCsvHeader;
    QSqlQuery query = queryCampaignRecords(database);
    while (query.next()) {
        const std::optional<CampaignRecord> campaign = scope.notSaved.saved(campaignFrom(query));
        if (!campaign)
            continue;
        appendCampaignRow(out, *campaign);
        scope.statistics.campaignWritten(*campaign);
        if (out.size() >= piece)
            file.writeOut(out);
    }
    endOfRows(query);
    file.writeOut(out);
}

void writeBattles(const QSqlDatabase& database, ExportScope& scope, FileBeingWritten& file) {
    QByteArray out = battlesCsvHeader;
    QSqlQuery query = queryAllBattleRecords(database);
    while (query.next()) {
        const BattleRecord battle = battleFrom(query);
        if (scope.notSaved.holds(battle))
            continue;
        appendBattleRow(out, battle);
        scope.statistics.battleWritten(battle);
        if (out.size() >= piece)
            file.writeOut(out);
    }
    endOfRows(query);
    file.writeOut(out);
}

// A row per scenario, a few hundred at most: written whole, from what the two files before it
// gathered.
void writeScenarios(const QSqlDatabase&, ExportScope& scope, FileBeingWritten& file) {
    file.write(scenariosCsv(scope.statistics.table()));
}

QByteArray scenariosHeader() {
    return scenariosCsv(scenarioStatistics(noTallies(), {}));
}

// The files of the export, in the order they are written; another file is one more row.
struct ExportFile {
    const QString& name;
    // The file of a history with nothing recorded.
    QByteArray (*header)();
    // The header and every row.
    void (*rows)(const QSqlDatabase& database, ExportScope& scope, FileBeingWritten& file);
};

const std::array<ExportFile, 3> exportFiles{{
    {campaignsCsvName, [] { return campaignsCsvHeader; }, &writeCampaigns},
    {battlesCsvName, [] { return battlesCsvHeader; }, &writeBattles},
    {scenariosCsvName, &scenariosHeader, &writeScenarios},
}};

}  // namespace

ExportResult HistoryStore::exportCsv(const QString& directory, const CampaignShown& shown) const {
    WholeFilesWriter files;
    try {
        if (!QFileInfo(directory).isDir())
            fail(QStringLiteral("%1 is not a directory").arg(QDir::toNativeSeparators(directory)));
        const QDir folder(directory);
        QStringList paths;
        for (const ExportFile& file : exportFiles)
            paths << folder.filePath(file.name);
        if (!files.begin(paths))
            fail(files.error());
    } catch (const HistoryProblem& problem) {
        return {problem.reason};
    }
    std::optional<HistoryProblem> writeProblem;
    // Without a database (a store that records and has recorded nothing yet) every file has
    // its header only.
    const auto writeAll = [&](const QSqlDatabase* database) {
        try {
            std::optional<ExportScope> scope =
                database
                    ? std::optional<ExportScope>(ExportScope{
                          NotSaved(*database, database_->directory()), ExportedStatistics(shown)})
                    : std::nullopt;
            for (size_t i = 0; i < exportFiles.size(); ++i) {
                const auto index = static_cast<qsizetype>(i);
                if (!files.open(index))
                    fail(files.error());
                FileBeingWritten file(files, index);
                if (database)
                    exportFiles[i].rows(*database, *scope, file);
                else
                    file.write(exportFiles[i].header());
                if (!files.commit(index))
                    fail(files.error());
            }
        } catch (const HistoryProblem& problem) {
            // A file that cannot be written is the export's problem, not the history's.
            if (!files.failed())
                throw;
            writeProblem = problem;
        }
    };
    const bool read =
        database_->absent()
            ? (writeAll(nullptr), true)
            : database_->read([&](const QSqlDatabase& database) { writeAll(&database); });
    if (!read)
        return {database_->disabledReason()};
    if (writeProblem)
        return {writeProblem->reason};
    try {
        if (!files.putInPlace())
            fail(files.error());
    } catch (const HistoryProblem& problem) {
        return {problem.reason};
    }
    return {};
}

ExportResult exportHistory(const QString& dataDirectory, const QString& targetDirectory) {
    const HistoryStore store(dataDirectory, {}, HistoryStore::Access::ReadOnly);
    return store.exportCsv(targetDirectory);
}

}  // namespace marvek::history
