// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/campaign_tracking.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "form/text_rules.h"
#include "form/whole_int.h"
#include "history/field_texts.h"
#include "history/sql_statements.h"

namespace marvek::history {

// Decides which stored campaign an action belongs to and keeps track of the battles and retreats
// that were counted but not recorded. The lookups build on one another: latestCampaign picks the
// row, currentCampaign filters it by state, and currentCampaignOf matches it against the window's
// fields or, failing that, its counts. knownCounts is the common measure: it combines the last
// recorded battle with a gap after it, and both that match and the two functions that write gaps
// rely on it. A battle is taken out of a gap before its row is stored, because knownCounts looks
// just past the last stored battle.
Counts knownCounts(const QSqlDatabase& database, qint64 campaign) {
    QSqlQuery last = run(database,
                         QStringLiteral("SELECT \"order\", battles_after, retreats_after FROM "
                                        "battles WHERE campaign = ? ORDER BY \"order\" DESC "
                                        "LIMIT 1"),
                         {campaign});
    int order = 0;
    Counts known;
    if (last.next()) {
        order = clampedWholeInt(last.value(0).toDouble());
        known = {last.value(1).toDouble(), last.value(2).toDouble()};
    }
    last.finish();
    QSqlQuery gap = run(database,
                        QStringLiteral("SELECT battles_to, retreats FROM gaps WHERE campaign = ? "
                                       "AND before_order > ?"),
                        {campaign, order});
    // With a last battle at 12 battles and 3 retreats, a gap of retreats alone may have battles_to
    // 12 and retreats 2. The max then leaves 12 and the sum gives 5.
    if (gap.next())
        known = {std::max(known.battles, gap.value(0).toDouble()),
                 known.retreats + gap.value(1).toDouble()};
    return known;
}

// Needs `beforeOrder` above the last battle's order, or knownCounts will not find the row again.
// For retreats alone, say from 12 and 3 to 12 and 5, it stores battles_from 13 and battles_to 12:
// an end below the start stands for no battles.
void markNotRecorded(const QSqlDatabase& database, qint64 campaign, Counts reached,
                     int beforeOrder) {
    const Counts known = knownCounts(database, campaign);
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

void unmarkBattle(const QSqlDatabase& database, qint64 campaign, int order, Counts after,
                  bool retreat) {
    const Counts known = knownCounts(database, campaign);
    // The battle is in the gap only if the gap ends at exactly the counts the battle led to. With
    // any other counts the gap is left as it is.
    if (known.battles != after.battles || known.retreats != after.retreats)
        return;
    QSqlQuery gap = run(database,
                        QStringLiteral("SELECT battles_from, battles_to, retreats FROM gaps "
                                       "WHERE campaign = ? AND before_order = ?"),
                        {campaign, order});
    if (!gap.next())
        return;
    const double from = gap.value(0).toDouble();
    const double to = gap.value(1).toDouble() - (retreat ? 0 : 1);
    const double retreats = gap.value(2).toDouble() - (retreat ? 1 : 0);
    // Ends the SELECT on gaps before the same table is written.
    gap.finish();
    // Both parts must be used up before the row goes. A gap of 13 to 13 without retreats is
    // deleted by a battle; with 1 retreat it stays as 13 to 12.
    if (to < from && retreats <= 0)
        run(database, QStringLiteral("DELETE FROM gaps WHERE campaign = ? AND before_order = ?"),
            {campaign, order});
    else
        run(database,
            QStringLiteral("UPDATE gaps SET battles_to = ?, retreats = ? WHERE campaign = ? AND "
                           "before_order = ?"),
            {to, retreats, campaign, order});
}

// Gives 1 for a campaign without battles, so order 0 is free to mean "no battle yet" in
// knownCounts.
int nextOrder(const QSqlDatabase& database, qint64 campaign) {
    QSqlQuery next = run(database,
                         QStringLiteral("SELECT coalesce(max(\"order\"), 0) + 1 FROM battles "
                                        "WHERE campaign = ?"),
                         {campaign});
    next.next();
    return clampedWholeInt(next.value(0).toDouble());
}

// The highest id counts as the latest, whatever the campaign's state; an empty result means there
// is no campaign apart from imported ones.
std::optional<StoredCampaign> latestCampaign(const QSqlDatabase& database) {
    QSqlQuery query =
        run(database, QStringLiteral("SELECT id, player, game, type, difficulty, state "
                                     "FROM campaigns WHERE id NOT IN "
                                     "(SELECT campaign FROM hall_of_fame_imports) "
                                     "ORDER BY id DESC LIMIT 1"));
    if (!query.next())
        return std::nullopt;
    StoredCampaign latest;
    latest.id = query.value(0).toLongLong();
    latest.identity.player = query.value(1).toString();
    latest.identity.game = query.value(2).toString();
    latest.identity.type = query.value(3).toString();
    latest.identity.difficulty = query.value(4).toString();
    latest.state = query.value(5).toString();
    return latest;
}

std::optional<StoredCampaign> currentCampaign(const QSqlDatabase& database) {
    std::optional<StoredCampaign> latest = latestCampaign(database);
    if (latest && (latest->state == openState || latest->state == endedState))
        return latest;
    return std::nullopt;
}

// Tries the saved identity first and reads the counts from the database only when that fails. The
// result carries the stored identity, not the one passed in.
std::optional<StoredCampaign> currentCampaignOf(const QSqlDatabase& database,
                                                const CampaignIdentity& identity) {
    std::optional<StoredCampaign> current = currentCampaign(database);
    if (!current)
        return std::nullopt;
    if (sameCampaign(current->identity, identity))
        return current;
    // Its fields changed since its last battle (a name typed on, "D"): still the campaign
    // whose counts the window shows, less the retreats a click on ret clears. It keeps the
    // fields sav.dat has, by which the next start knows it.
    const Counts known = knownCounts(database, current->id);
    // With known counts of 12 and 3, a window showing 12 and 0 matches, but 13 and 3 or 12 and 4
    // does not. The total must be above 0, or a campaign that has counted nothing would match a
    // different one that also stands at 0 and 0.
    if (known.total() > 0 && lenientNumber(identity.battles) == known.battles &&
        lenientNumber(identity.retreats) <= known.retreats)
        return current;
    return std::nullopt;
}

}  // namespace marvek::history
