// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QVariant>

#include "form/text_rules.h"
#include "history/automatic_backups.h"
#include "history/campaign_tracking.h"
#include "history/field_texts.h"
#include "history/history_database.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

// The store's life and what it records of the window's actions.
namespace marvek::history {

namespace {

// FSco as the history keeps it: a blank one is no score yet.
QVariant finalScoreValue(const QString& finalScore) {
    return finalScore.isEmpty() ? QVariant() : QVariant(lenientNumber(finalScore));
}

// A store takes automatic backups only where it was given them.
void askBackups(AutomaticBackups* backups, void (AutomaticBackups::*moment)()) {
    if (backups)
        (backups->*moment)();
}

}  // namespace

// Opens the store and writes the course of a campaign into it. A recorded battle either carries
// the current campaign on or starts a new one, then adds its own row; ending, entering and
// abandoning change the state of the current campaign if it is the one named, and write nothing
// otherwise. Each of these runs as one callback of database_->transact, so that the rows of a
// single action belong together.
HistoryStore::HistoryStore(QString directory, Warning warn, Access access)
    : database_(std::make_unique<Database>(*this, std::move(directory), std::move(warn), access)) {}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::databasePath() const {
    return database_->path();
}

bool HistoryStore::open() {
    return database_->ensureOpen();
}

bool HistoryStore::openIfPresent() {
    // The test for absence comes first, so ensureOpen is not reached when there is no database.
    return !database_->absent() && database_->ensureOpen();
}

void HistoryStore::battleRecorded(const RecordedBattle& battle) {
    askBackups(backups_, &AutomaticBackups::beforeBattle);
    const QString recorded = recordedTimeNow();
    const CampaignIdentity identity{storedText(battle.campaign.player),
                                    storedText(battle.campaign.game),
                                    storedText(battle.campaign.type),
                                    storedText(battle.campaign.difficulty),
                                    battle.battles,
                                    battle.retreats};
    const Counts after{lenientNumber(battle.battles), lenientNumber(battle.retreats)};
    // The counts just before this battle.
    const Counts before{after.battles - (battle.retreat ? 0 : 1),
                        after.retreats - (battle.retreat ? 1 : 0)};
    database_->transact([&](const QSqlDatabase& database) {
        const std::optional<StoredCampaign> current = currentCampaign(database);
        qint64 campaign = 0;
        bool goesOn = false;
        if (current) {
            // A campaign goes on while sav.dat goes on with it: its own name, or its counts one
            // battle on, whatever was typed or pressed since (a name typed on, "D").
            const Counts known = knownCounts(database, current->id);
            goesOn = sameCampaign(current->identity, identity) ||
                     (after.total() == known.total() + 1 && after.battles >= known.battles &&
                      after.retreats >= known.retreats);
        }
        if (goesOn) {
            campaign = current->id;
            // A battle after an ending that never reached the files takes the campaign on. The
            // outcome that ending decided is kept aside: while ENTER HOF stays enabled, the
            // final score it gave can still be entered.
            run(database,
                QStringLiteral("UPDATE campaigns SET player = ?, game = ?, type = ?, "
                               "difficulty = ?, ended = ?, state = 'open', war_outcome = NULL, "
                               "final_score = NULL, closed = NULL, "
                               "ended_war_outcome = coalesce(war_outcome, ended_war_outcome) "
                               "WHERE id = ?"),
                {identity.player, identity.game, identity.type, identity.difficulty, recorded,
                 campaign});
        } else {
            QSqlQuery insert =
                run(database,
                    QStringLiteral("INSERT INTO campaigns (player, game, type, difficulty, "
                                   "started, ended, state) VALUES (?, ?, ?, ?, ?, ?, 'open')"),
                    {identity.player, identity.game, identity.type, identity.difficulty, recorded,
                     recorded});
            campaign = insert.lastInsertId().toLongLong();
            if (current && current->state == openState) {
                run(database,
                    QStringLiteral("UPDATE campaigns SET state = 'replaced', replaced_by = ? "
                                   "WHERE id = ?"),
                    {campaign, current->id});
            }
        }
        const int order = nextOrder(database, campaign);
        // Battles of the campaign that reached sav.dat while the history could not be written;
        // the reconciling of a history opened by this very battle counted it among them.
        if (goesOn) {
            unmarkBattle(database, campaign, order, after, battle.retreat);
            markNotRecorded(database, campaign, before, order);
        }
        run(database,
            QStringLiteral("INSERT INTO battles (%1) VALUES (%2)")
                .arg(columnList(battleColumnNames), placeholders(battleColumnNames.size())),
            {campaign, order, battle.retreat ? QVariant() : QVariant(after.battles),
             wholeCount(battle.scenarioNumber), storedText(battle.scenario),
             storedText(battle.outcome), battle.retreat ? 0 : battle.points,
             lenientNumber(battle.campaignScore), storedText(battle.warPhase),
             wholeCount(battle.medals), wholeCount(battle.secondMedals),
             lenientNumber(battle.england), lenientNumber(battle.russia), lenientNumber(battle.usa),
             recorded, after.battles, after.retreats});
    });
}

void HistoryStore::campaignEnded(const EndedCampaign& ended) {
    const QString now = recordedTimeNow();
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, ended.campaign)) {
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'ended', war_outcome = ?, "
                               "final_score = ?, ended_war_outcome = NULL, closed = ? "
                               "WHERE id = ?"),
                {ended.warOutcome, finalScoreValue(ended.finalScore), now, current->id});
        }
    });
}

void HistoryStore::campaignEntered(const EnteredCampaign& entered) {
    const QString now = recordedTimeNow();
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, entered.campaign)) {
            // The campaign holds what its hall-of-fame row holds, as an imported one does, so
            // that the row is known as this campaign's: a name typed on or a "D" pressed since
            // the last battle renames it, as a battle would, and the outcome its ending decided
            // stays beside the row's where the row took another text. The type, which no row
            // holds, stays as sav.dat has it, by which a start that finds the entry cut short
            // knows the campaign. Every value on the right is the campaign's before the update.
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'entered', hall_of_fame_row = ?, "
                               "player = ?, difficulty = ?, ended_war_outcome = "
                               "nullif(coalesce(war_outcome, ended_war_outcome), ?), "
                               "war_outcome = ?, final_score = ?, "
                               "closed = coalesce(closed, ?) WHERE id = ?"),
                {entered.row ? QVariant(*entered.row) : QVariant(),
                 storedText(entered.campaign.player), storedText(entered.campaign.difficulty),
                 savedText(entered.warOutcome), savedText(entered.warOutcome),
                 finalScoreValue(entered.finalScore), now, current->id});
        }
    });
    askBackups(backups_, &AutomaticBackups::afterEntry);
}

void HistoryStore::campaignAbandoned(const CampaignIdentity& campaign) {
    const QString now = recordedTimeNow();
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, campaign))
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'abandoned', "
                               "closed = coalesce(closed, ?) WHERE id = ?"),
                {now, current->id});
    });
}

}  // namespace marvek::history
