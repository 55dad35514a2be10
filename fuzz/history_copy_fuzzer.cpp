// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a copy of the history to restore ("Restore history…"): telling whether it is a
// history of this program and restoring it never crash. A copy refused, or a restore that
// fails, leaves the player's history as it was; a copy restored is whole (SQLite's integrity
// check), its stored counts are those of its battles, and the next start reads it as the
// restoring run does, without a warning.
//
// An input is the copy's bytes. The player's history beside it is one the program began and
// recorded a campaign in; its rows are compared before and after.
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "form/campaign_history.h"
#include "fuzz_support.h"
#include "history/history_copy.h"
#include "history/history_store.h"
#include "robustness/stored_counts.h"

using namespace marvek;
using namespace marvek::fuzz;
using marvek::history::HistoryStore;

namespace {

const QString copyName = QStringLiteral("copy.db");

// Every campaign and battle, whole, for comparing two reads.
QStringList rowsOf(const HistoryStore& store) {
    QStringList rows;
    for (const history::CampaignRecord& c : store.campaigns())
        rows << QStringList{QString::number(c.id),
                            c.player,
                            c.game,
                            c.type,
                            c.difficulty,
                            c.warOutcome,
                            QString::number(c.battles),
                            QString::number(c.retreats),
                            history::stateName(c.state)}
                    .join(u'|');
    for (const history::BattleRecord& b : store.allBattles())
        rows << QStringList{QString::number(b.campaign),
                            QString::number(b.order),
                            b.battle,
                            b.scenario,
                            b.outcome,
                            QString::number(b.points)}
                    .join(u'|');
    return rows;
}

QString integrityProblem(const QString& file) {
    const QString name = QStringLiteral("integrity");
    QString problem;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(database);
        if (!database.open() || !query.exec(QStringLiteral("PRAGMA integrity_check")) ||
            !query.next())
            problem = QStringLiteral("cannot be checked");
        else if (query.value(0).toString() != u"ok")
            problem = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

// The player's history: begun by the program with one campaign, as bytes to lay down anew
// for every input.
const QByteArray& playersHistory() {
    static const QByteArray bytes = [] {
        const DataDirectory& dir = DataDirectory::instance();
        dir.clear();
        {
            HistoryStore store(dir.path(), [](const QString& message) { fail(message); });
            if (!store.open())
                fail(QStringLiteral("the player's history cannot be begun"));
            RecordedBattle battle;
            battle.campaign.player = QStringLiteral("OTTO");
            battle.campaign.game = QStringLiteral("MARVEK I");
            battle.campaign.type = QStringLiteral("STANDARD");
            battle.campaign.difficulty = QStringLiteral("NORMAL");
            battle.scenarioNumber = QStringLiteral("24");
            battle.scenario = QStringLiteral("POLAND");
            battle.outcome = QStringLiteral("MAJOR VICTORY");
            battle.battles = QStringLiteral("1");
            battle.retreats = QStringLiteral("0");
            battle.campaignScore = QStringLiteral("10");
            battle.points = 10;
            battle.warPhase = QStringLiteral("EARLY EUROPE");
            battle.medals = battle.secondMedals = QStringLiteral("0");
            battle.england = battle.russia = battle.usa = QStringLiteral("0");
            store.battleRecorded(battle);
        }
        QFile file(dir.file(history::historyFileName));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the player's history was not written"));
        return file.readAll();
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray& players = playersHistory();
    const DataDirectory& dir = DataDirectory::instance();
    dir.clear();
    dir.put(history::historyFileName, players);
    dir.put(copyName, inputBytes(data, size));
    const QString copy = dir.file(copyName);

    const QString refusal = history::whyNotAHistoryCopy(copy);
    QStringList warnings;
    const auto warn = [&warnings](const QString& message) { warnings << message; };
    HistoryStore store(dir.path(), warn);
    const QStringList before = rowsOf(store);
    if (before.isEmpty() || !warnings.isEmpty())
        fail(QStringLiteral("the player's history does not read: ") + warnings.join(u'\n'));

    const QString failure = store.restoreFrom(copy);
    if (!refusal.isEmpty() && failure.isEmpty())
        fail(QStringLiteral("a copy found to be no history was restored: ") + refusal);
    if (!failure.isEmpty()) {
        HistoryStore again(dir.path(), warn);
        if (rowsOf(store) != before || rowsOf(again) != before)
            fail(QStringLiteral("a restore that failed (%1) changed the history").arg(failure));
        return 0;
    }

    const QStringList restored = rowsOf(store);
    if (!warnings.isEmpty())
        fail(QStringLiteral("restoring warned: ") + warnings.join(u'\n'));
    const QString live = dir.file(history::historyFileName);
    if (const QString problem = integrityProblem(live); !problem.isEmpty())
        fail(QStringLiteral("the restored history is not whole: ") + problem);
    require(robustness::storedCountsProblem(live), "the restored history");
    bool keptAside = false;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
        keptAside |= name.startsWith(history::historyFileName + QStringLiteral(".before-restore-"));
    if (!keptAside)
        fail(QStringLiteral("the replaced history was not kept"));
    HistoryStore next(dir.path(), warn);
    if (rowsOf(next) != restored || !warnings.isEmpty())
        fail(QStringLiteral("the next start reads another history than the one restored: ") +
             warnings.join(u'\n'));
    return 0;
}
