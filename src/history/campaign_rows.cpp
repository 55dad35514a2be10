// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/campaign_rows.h"

#include <QVariant>
#include <algorithm>

#include "form/text_array.h"
#include "form/text_rules.h"
#include "history/history_csv.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"

namespace marvek::history {

namespace {

// Reads rows of the history database into records and keeps the account of how far a campaign has
// counted. Columns are taken by position, so a query for battleFrom must yield its sixteen in this
// order, and battlesFrom needs two more, the counts after the battle. Progress is split over two
// tables: battles holds the counts after a recorded battle, gaps the stretches that were not
// recorded. knownCounts joins the two, and markNotRecorded and unmarkBattle compare with its
// result before they change a gap.
BattleRecord battleFrom(const QSqlQuery& query) {
    BattleRecord battle;
    battle.campaign = query.value(0).toLongLong();
    battle.order = query.value(1).toInt();
    battle.battle = query.value(2).isNull() ? QString() : numberText(query.value(2).toDouble());
    battle.scenarioNumber = query.value(3).toInt();
    battle.scenario = query.value(4).toString();
    battle.outcome = query.value(5).toString();
    battle.points = query.value(6).toDouble();
    battle.campaignScore = query.value(7).toDouble();
    battle.warPhase = query.value(8).toString();
    battle.medals = query.value(9).toInt();
    battle.secondMedals = query.value(10).toInt();
    battle.england = query.value(11).toDouble();
    battle.russia = query.value(12).toDouble();
    battle.usa = query.value(13).toDouble();
    battle.recorded = recordedTimeFrom(query.value(14));
    battle.note = query.value(15).toString();
    return battle;
}

}  // namespace

// A text that matches none of the five names is read as Open, so an unknown state raises no error
// here.
CampaignState stateFrom(const QString& text) {
    for (CampaignState state : {CampaignState::Open, CampaignState::Ended, CampaignState::Entered,
                                CampaignState::Abandoned, CampaignState::Replaced}) {
        if (text == stateName(state))
            return state;
    }
    return CampaignState::Open;
}

QString savedText(const QString& text) {
    const QString saved = readAsText(encodeLine(text));
    // A null QString would be bound as NULL; a blank field is the empty text.
    return saved.isNull() ? QStringLiteral("") : saved;
}

QString storedText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Both sides go through savedText, so a field just typed equals the same field read back from
// sav.dat even where saving changed a character. The counts in the identity play no part.
bool sameCampaign(const CampaignIdentity& a, const CampaignIdentity& b) {
    return savedText(a.player) == savedText(b.player) && savedText(a.game) == savedText(b.game) &&
           savedText(a.type) == savedText(b.type) &&
           savedText(a.difficulty) == savedText(b.difficulty);
}

// Starts from the counts after the battle with the highest order and adds a gap beyond it. A last
// battle at 5 battles and 1 retreat with a gap of battles_to 8 and retreats 2 gives 8 and 3; a
// campaign with neither gives 0 and 0.
Counts knownCounts(const QSqlDatabase& database, qint64 campaign) {
    QSqlQuery last = run(database,
                         QStringLiteral("SELECT \"order\", battles_after, retreats_after FROM "
                                        "battles WHERE campaign = ? ORDER BY \"order\" DESC "
                                        "LIMIT 1"),
                         {campaign});
    // Stays 0 for a campaign without battles. nextOrder starts at 1, so a gap before the first
    // battle still satisfies before_order > 0.
    int order = 0;
    Counts known;
    if (last.next()) {
        order = last.value(0).toInt();
        known = {last.value(1).toDouble(), last.value(2).toDouble()};
    }
    last.finish();
    QSqlQuery gap = run(database,
                        QStringLiteral("SELECT battles_to, retreats FROM gaps WHERE campaign = ? "
                                       "AND before_order > ?"),
                        {campaign, order});
    // battles_to is a running total while retreats is the number inside the gap, so one is
    // compared and the other added.
    if (gap.next())
        known = {std::max(known.battles, gap.value(0).toDouble()),
                 known.retreats + gap.value(1).toDouble()};
    return known;
}

// The stretch begins where knownCounts ends. Going from 5 battles and 1 retreat to 8 and 2 stores
// battles_from 6, battles_to 8 and retreats 1. Extending that row to 10 and 4 keeps battles_from
// at 6, sets battles_to to 10 and makes retreats 1 + 2 = 3.
void markNotRecorded(const QSqlDatabase& database, qint64 campaign, Counts reached,
                     int beforeOrder) {
    const Counts known = knownCounts(database, campaign);
    // If either count went back, `reached` does not continue the known counts. Past those two
    // tests the totals are equal only when both counts are, and then there is nothing to mark.
    if (reached.battles < known.battles || reached.retreats < known.retreats ||
        reached.total() <= known.total())
        return;
    // Onto a run already marked at the end, or a new one.
    run(database,
        QStringLiteral("INSERT INTO gaps (campaign, before_order, battles_from, battles_to, "
                       "retreats) VALUES (?, ?, ?, ?, ?) ON CONFLICT (campaign, before_order) "
                       "DO UPDATE SET battles_to = excluded.battles_to, "
                       "retreats = retreats + excluded.retreats"),
        {campaign, beforeOrder, known.battles + 1, reached.battles,
         reached.retreats - known.retreats});
}

// Must run before the battle's own row is inserted: afterwards knownCounts would start from that
// row and no longer see the gap before it.
void unmarkBattle(const QSqlDatabase& database, qint64 campaign, int order, Counts after,
                  bool retreat) {
    const Counts known = knownCounts(database, campaign);
    if (known.battles != after.battles || known.retreats != after.retreats)
        return;
    QSqlQuery gap = run(database,
                        QStringLiteral("SELECT battles_from, battles_to, retreats FROM gaps "
                                       "WHERE campaign = ? AND before_order = ?"),
                        {campaign, order});
    if (!gap.next())
        return;
    const double from = gap.value(0).toDouble();
    // A battle shortens the battle range by one, a retreat lowers the retreat count by one. A gap
    // of 6 to 8 with 1 retreat becomes 6 to 7 with 1 after a battle, or 6 to 8 with 0 after a
    // retreat.
    const double to = gap.value(1).toDouble() - (retreat ? 0 : 1);
    const double retreats = gap.value(2).toDouble() - (retreat ? 1 : 0);
    gap.finish();
    // An end below the start, such as 6 to 5, means no battle is left. The row still has to stay
    // while it holds retreats.
    if (to < from && retreats <= 0)
        run(database, QStringLiteral("DELETE FROM gaps WHERE campaign = ? AND before_order = ?"),
            {campaign, order});
    else
        run(database,
            QStringLiteral("UPDATE gaps SET battles_to = ?, retreats = ? WHERE campaign = ? AND "
                           "before_order = ?"),
            {to, retreats, campaign, order});
}

int nextOrder(const QSqlDatabase& database, qint64 campaign) {
    QSqlQuery next = run(database,
                         QStringLiteral("SELECT coalesce(max(\"order\"), 0) + 1 FROM battles "
                                        "WHERE campaign = ?"),
                         {campaign});
    // An aggregate without GROUP BY yields one row even when there are no battles, so the result
    // of next() needs no test.
    next.next();
    return next.value(0).toInt();
}

std::optional<StoredCampaign> latestCampaign(const QSqlDatabase& database) {
    QSqlQuery query =
        run(database, QStringLiteral("SELECT id, player, game, type, difficulty, state "
                                     "FROM campaigns WHERE id NOT IN "
                                     "(SELECT campaign FROM hall_of_fame_imports) "
                                     "ORDER BY id DESC LIMIT 1"));
    if (!query.next())
        return std::nullopt;
    return StoredCampaign{query.value(0).toLongLong(),
                          {query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toString(), query.value(4).toString()},
                          query.value(5).toString()};
}

// Judges the latest campaign alone: when that one is neither open nor ended, an older open one is
// not looked for.
std::optional<StoredCampaign> currentCampaign(const QSqlDatabase& database) {
    std::optional<StoredCampaign> latest = latestCampaign(database);
    if (latest && (latest->state == openState || latest->state == endedState))
        return latest;
    return std::nullopt;
}

std::optional<StoredCampaign> currentCampaignOf(const QSqlDatabase& database,
                                                const CampaignIdentity& identity) {
    std::optional<StoredCampaign> current = currentCampaign(database);
    if (current && sameCampaign(current->identity, identity))
        return current;
    return std::nullopt;
}

// Takes the battle itself back out of the counts after it: 5 and 2 become 4 and 2 for a battle, 5
// and 1 for a retreat. Counts of 0 stay 0 instead of turning negative.
void countBefore(double battlesAfter, double retreatsAfter, bool retreat, int& battles,
                 int& retreats) {
    battles = std::max(0, static_cast<int>(wholePart(battlesAfter)) - (retreat ? 0 : 1));
    retreats = std::max(0, static_cast<int>(wholePart(retreatsAfter)) - (retreat ? 1 : 0));
}

// Needs the rows grouped by campaign, since a change of id is what marks a first battle. The later
// battles of a campaign keep the default counts in battlesBefore and retreatsBefore.
std::vector<BattleRecord> battlesFrom(QSqlQuery& query) {
    std::vector<BattleRecord> battles;
    qint64 campaign = 0;
    while (query.next()) {
        BattleRecord battle = battleFrom(query);
        // The test for an empty list makes the first row start a campaign even if its id equals
        // the initial 0.
        if (battles.empty() || battle.campaign != campaign) {
            campaign = battle.campaign;
            countBefore(query.value(16).toDouble(), query.value(17).toDouble(),
                        battle.battle.isEmpty(), battle.battlesBefore, battle.retreatsBefore);
        }
        battles.push_back(std::move(battle));
    }
    return battles;
}

int wholeCount(const QString& text) {
    return static_cast<int>(wholePart(lenientNumber(text)));
}

}  // namespace marvek::history
