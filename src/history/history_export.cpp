// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "form/line_file.h"
#include "form/whole_file_writer.h"
#include "history/history_csv.h"
#include "history/history_database.h"
#include "history/records_from_rows.h"
#include "history/saved_campaign_reconciling.h"
#include "history/scenario_statistics.h"
#include "history/scenario_tallies.h"
#include "history/sql_statements.h"
#include "platform/native_files.h"

// The export: every file of it read in one snapshot of the history, streamed to a temporary
// name beside its own, and put in place only once all of them are written.
namespace marvek::history {

namespace {

// Rows go to the file in pieces of this size, so that a long history is never held whole.
constexpr qsizetype piece = 256 * 1024;

QString cannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), why);
}

// One file of the export, written under a temporary name until it is put in place.
class PendingFile {
public:
    explicit PendingFile(const QString& path)
        : path_(path),
          temporary_(QFileInfo(path).dir().filePath(
              QStringLiteral(".%1.part").arg(QFileInfo(path).fileName()))),
          writer_(temporary_) {}

    ~PendingFile() {
        if (!placed_)
            QFile::remove(temporary_);
    }

    bool failed() const { return failed_; }

    void open() {
        // Whatever an earlier export cut short left there, a link included, is not followed.
        QFile::remove(temporary_);
        if (!writer_.open())
            failWith(writer_.error());
    }

    void write(const QByteArray& bytes) {
        if (!writer_.write(bytes))
            failWith(writer_.error());
    }
    // Writes `out` and empties it.
    void writeOut(QByteArray& out) {
        write(out);
        out.clear();
    }

    void commit() {
        if (!writer_.commit())
            failWith(writer_.error());
    }

    // Replaces the entry of its name, a link itself rather than what it leads to.
    void putInPlace() {
        if (!native::renameReplacing(temporary_, path_)) {
            const QString cause = native::lastError();
            // Where a rename does not replace, the old entry goes first.
            if (!QFile::remove(path_) || !native::renameReplacing(temporary_, path_))
                failWith(cause);
        }
        placed_ = true;
        syncDirectoryOf(path_);
    }

private:
    [[noreturn]] void failWith(const QString& why) {
        failed_ = true;
        fail(cannotWrite(path_, why));
    }

    QString path_;
    QString temporary_;
    WholeFileWriter writer_;
    bool failed_ = false;
    bool placed_ = false;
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

void writeCampaigns(const QSqlDatabase& database, ExportScope& scope, PendingFile& file) {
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

void writeBattles(const QSqlDatabase& database, ExportScope& scope, PendingFile& file) {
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
void writeScenarios(const QSqlDatabase&, ExportScope& scope, PendingFile& file) {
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
    void (*rows)(const QSqlDatabase& database, ExportScope& scope, PendingFile& file);
};

const std::array<ExportFile, 3> exportFiles{{
    {campaignsCsvName, [] { return campaignsCsvHeader; }, &writeCampaigns},
    {battlesCsvName, [] { return battlesCsvHeader; }, &writeBattles},
    {scenariosCsvName, &scenariosHeader, &writeScenarios},
}};

// Refuses before anything is written what the export must not replace. A link is replaced
// itself, never what it leads to.
void checkTarget(const QString& path) {
    const QFileInfo target(path);
    if (target.isSymLink() || !target.exists())
        return;
    if (target.isDir())
        fail(cannotWrite(path, QStringLiteral("it is a directory")));
    if (!(target.permissions() & QFileDevice::WriteOwner))
        fail(cannotWrite(path, QStringLiteral("it is read-only")));
}

}  // namespace

ExportResult HistoryStore::exportCsv(const QString& directory, const CampaignShown& shown) const {
    std::vector<std::unique_ptr<PendingFile>> files;
    try {
        if (!QFileInfo(directory).isDir())
            fail(QStringLiteral("%1 is not a directory").arg(QDir::toNativeSeparators(directory)));
        const QDir folder(directory);
        for (const ExportFile& file : exportFiles)
            checkTarget(folder.filePath(file.name));
        for (const ExportFile& file : exportFiles)
            files.push_back(std::make_unique<PendingFile>(folder.filePath(file.name)));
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
                files[i]->open();
                if (database)
                    exportFiles[i].rows(*database, *scope, *files[i]);
                else
                    files[i]->write(exportFiles[i].header());
                files[i]->commit();
            }
        } catch (const HistoryProblem& problem) {
            // A file that cannot be written is the export's problem, not the history's.
            const bool inAFile = std::any_of(files.begin(), files.end(),
                                             [](const auto& file) { return file->failed(); });
            if (!inAFile)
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
        for (const auto& file : files)
            file->putInPlace();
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
