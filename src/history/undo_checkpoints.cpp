// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "history/campaign_tracking.h"
#include "history/history_database.h"
#include "history/saved_campaign_reconciling.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

// What undo takes of the history with a step, and how it is put back.
namespace marvek::history {

namespace {

// Undo's copy of what one action can change: the campaigns from `from` on, whole (a row or
// two), and of their battles only those the action added. An action adds battles and changes
// campaigns, and takes no battle away (reconciling with sav.dat, which can, comes before the
// first action of a run), so the battles that stood before it are known by each campaign's
// last battle; a step then holds as much of a campaign of two thousand battles as of ten.
struct HistoryCheckpoint final : CampaignHistory::Checkpoint {
    // Of which history (Database::generation).
    int generation = 0;
    qint64 from = 0;
    std::vector<QVariantList> campaigns;
    // Each campaign's last battle before the action: (campaign, order).
    std::vector<std::pair<qint64, qint64>> lastBattles;
    // The battles after those: none before the action, those it added after it.
    std::vector<QVariantList> battles;
    // The gap marks of those campaigns, whole: an action can add, widen or close one.
    std::vector<QVariantList> gaps;

    qint64 lastBattleOf(qint64 campaign) const {
        const auto found =
            std::find_if(lastBattles.begin(), lastBattles.end(),
                         [campaign](const auto& last) { return last.first == campaign; });
        return found == lastBattles.end() ? 0 : found->second;
    }
};

const QString gapColumns =
    QStringLiteral("campaign, before_order, battles_from, battles_to, retreats");
constexpr qsizetype gapColumnCount = 5;

std::vector<QVariantList> rowsOf(QSqlQuery& query, qsizetype columns) {
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (qsizetype i = 0; i < columns; ++i)
            row.append(query.value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The campaigns and the gap marks from `from` on, whole.
std::vector<QVariantList> campaignRowsFrom(const QSqlDatabase& database, qint64 from) {
    QSqlQuery campaigns = run(database,
                              QStringLiteral("SELECT %1 FROM campaigns WHERE id >= ? ORDER BY id")
                                  .arg(columnList(campaignColumnNames)),
                              {from});
    return rowsOf(campaigns, campaignColumnNames.size());
}

std::vector<QVariantList> gapRowsFrom(const QSqlDatabase& database, qint64 from) {
    QSqlQuery gaps = run(database,
                         QStringLiteral("SELECT %1 FROM gaps WHERE campaign >= ? "
                                        "ORDER BY campaign, before_order")
                             .arg(gapColumns),
                         {from});
    return rowsOf(gaps, gapColumnCount);
}

QVariantList campaignIds(const HistoryCheckpoint& taken) {
    QVariantList ids;
    for (const QVariantList& row : taken.campaigns)
        ids.append(row.front());
    return ids;
}

// "AND column NOT IN (?, ?)" for `ids`, nothing for none.
QString notAmong(const char* column, const QVariantList& ids) {
    return ids.isEmpty() ? QString()
                         : QStringLiteral(" AND %1 NOT IN (%2)")
                               .arg(QLatin1String(column), placeholders(ids.size()));
}

// Each campaign's last battle, for the campaigns of `taken`.
std::vector<std::pair<qint64, qint64>> lastBattles(const QSqlDatabase& database,
                                                   const HistoryCheckpoint& taken) {
    std::vector<std::pair<qint64, qint64>> last;
    for (const QVariant& id : campaignIds(taken)) {
        QSqlQuery query = run(
            database,
            QStringLiteral("SELECT coalesce(max(\"order\"), 0) FROM battles WHERE campaign = ?"),
            {id});
        if (query.next())
            last.emplace_back(id.toLongLong(), query.value(0).toLongLong());
    }
    return last;
}

// The battles of the campaigns from `taken.from` on that come after their last battle of
// `taken.lastBattles`: all of those of a campaign it does not list.
std::vector<QVariantList> battlesAfter(const QSqlDatabase& database,
                                       const HistoryCheckpoint& taken) {
    const QString columns = columnList(battleColumnNames);
    std::vector<QVariantList> rows;
    QVariantList listed;
    for (const auto& [campaign, last] : taken.lastBattles) {
        QSqlQuery query = run(database,
                              QStringLiteral("SELECT %1 FROM battles WHERE campaign = ? AND "
                                             "\"order\" > ? ORDER BY \"order\"")
                                  .arg(columns),
                              {campaign, last});
        std::vector<QVariantList> added = rowsOf(query, battleColumnNames.size());
        rows.insert(rows.end(), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
        listed.append(campaign);
    }
    QVariantList values{taken.from};
    values.append(listed);
    QSqlQuery others = run(database,
                           QStringLiteral("SELECT %1 FROM battles WHERE campaign >= ?%2 "
                                          "ORDER BY campaign, \"order\"")
                               .arg(columns, notAmong("campaign", listed)),
                           values);
    std::vector<QVariantList> added = rowsOf(others, battleColumnNames.size());
    rows.insert(rows.end(), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
    return rows;
}

// Whether the campaign rows agree but for the moments the campaigns were ended: the history
// brought in line with sav.dat, which knows no such moment, holds the others as they were.
// Once put back, a checkpoint's rows bring their own moments.
bool sameButClosingMoments(std::vector<QVariantList> found, std::vector<QVariantList> kept) {
    constexpr auto closed = static_cast<qsizetype>(
        std::find(campaignColumnNames.begin(), campaignColumnNames.end(), "closed") -
        campaignColumnNames.begin());
    static_assert(closed < static_cast<qsizetype>(campaignColumnNames.size()));
    for (std::vector<QVariantList>* rows : {&found, &kept}) {
        for (QVariantList& row : *rows)
            row[closed] = QVariant();
    }
    return found == kept;
}

// Whether the history holds what `side` kept: its campaigns and gap marks from `from` on as
// they were, each listed campaign's battles up to its last one before the action, and the
// battles after those. Not so once another history has replaced the one it was taken of.
bool holds(const QSqlDatabase& database, const HistoryCheckpoint& side) {
    if (!sameButClosingMoments(campaignRowsFrom(database, side.from), side.campaigns) ||
        gapRowsFrom(database, side.from) != side.gaps)
        return false;
    for (const auto& [campaign, last] : side.lastBattles) {
        QSqlQuery reached = run(database,
                                QStringLiteral("SELECT coalesce(max(\"order\"), 0) FROM battles "
                                               "WHERE campaign = ? AND \"order\" <= ?"),
                                {campaign, last});
        if (!reached.next() || reached.value(0).toLongLong() != last)
            return false;
    }
    return battlesAfter(database, side) == side.battles;
}

// Whether `taken` can be put back on the history in place, where `now` is the step's other
// side: both of one history, and that the one in place, or one that holds all `now` kept (a
// copy restored that has come back to where the step was taken).
bool applies(const QSqlDatabase& database, const HistoryCheckpoint& taken,
             const HistoryCheckpoint* now, int inPlace) {
    if (!now)
        return taken.generation == inPlace;
    if (taken.generation != now->generation)
        return false;
    return taken.generation == inPlace || holds(database, *now);
}

}  // namespace

std::shared_ptr<const CampaignHistory::Checkpoint> HistoryStore::checkpoint(
    const Checkpoint* since) {
    auto taken = std::make_shared<HistoryCheckpoint>();
    taken->generation = database_->generation();
    const auto* before = dynamic_cast<const HistoryCheckpoint*>(since);
    // Before the first action of a new history: nothing from the first campaign on.
    if (database_->absent()) {
        taken->from = before ? before->from : 1;
        return taken;
    }
    const bool read = database_->read([&](const QSqlDatabase& database) {
        if (before) {
            taken->from = before->from;
        } else if (const std::optional<StoredCampaign> current = currentCampaign(database)) {
            taken->from = current->id;
        } else {
            QSqlQuery next =
                run(database, QStringLiteral("SELECT coalesce(max(id), 0) + 1 FROM campaigns"));
            next.next();
            taken->from = next.value(0).toLongLong();
        }
        taken->campaigns = campaignRowsFrom(database, taken->from);
        if (before) {
            taken->lastBattles = before->lastBattles;
            taken->battles = battlesAfter(database, *taken);
        } else {
            taken->lastBattles = lastBattles(database, *taken);
        }
        taken->gaps = gapRowsFrom(database, taken->from);
    });
    if (!read)
        return nullptr;
    return taken;
}

qsizetype HistoryStore::keptRows(const Checkpoint& checkpoint) {
    const auto* taken = dynamic_cast<const HistoryCheckpoint*>(&checkpoint);
    return taken ? static_cast<qsizetype>(taken->campaigns.size() + taken->battles.size()) : 0;
}

void HistoryStore::restore(const Checkpoint& checkpoint, const Checkpoint* other) {
    const auto* taken = dynamic_cast<const HistoryCheckpoint*>(&checkpoint);
    if (!taken)
        return;
    const auto* now = dynamic_cast<const HistoryCheckpoint*>(other);
    database_->transact([&](const QSqlDatabase& database) {
        // Another history's rows would corrupt this one: it follows sav.dat instead, which
        // the undo or redo has just put back.
        if (!applies(database, *taken, now, database_->generation())) {
            SavedCampaign saved = readSavedCampaign(database_->directory());
            saved.putBack = true;
            reconcileWithSavedCampaign(database, saved);
            return;
        }
        run(database, QStringLiteral("DELETE FROM gaps WHERE campaign >= ?"), {taken->from});
        // The campaigns from `from` on that the checkpoint has not, with their battles.
        const QVariantList ids = campaignIds(*taken);
        QVariantList values{taken->from};
        values.append(ids);
        run(database,
            QStringLiteral("DELETE FROM battles WHERE campaign >= ?%1")
                .arg(notAmong("campaign", ids)),
            values);
        run(database,
            QStringLiteral("DELETE FROM campaigns WHERE id >= ?%1").arg(notAmong("id", ids)),
            values);
        // Its campaigns as they were, without deleting them: that would take their battles.
        QStringList assignments;
        for (const std::string_view name : campaignColumnNames)
            assignments << QStringLiteral("%1 = excluded.%1")
                               .arg(QLatin1String(name.data(), qsizetype(name.size())));
        const QString putCampaign =
            QStringLiteral(
                "INSERT INTO campaigns (%1) VALUES (%2) ON CONFLICT (id) DO UPDATE SET %3")
                .arg(columnList(campaignColumnNames), placeholders(campaignColumnNames.size()),
                     assignments.join(QStringLiteral(", ")));
        for (const QVariantList& row : taken->campaigns) {
            run(database, putCampaign, row);
            run(database,
                QStringLiteral("DELETE FROM battles WHERE campaign = ? AND \"order\" > ?"),
                {row.front(), taken->lastBattleOf(row.front().toLongLong())});
        }
        const QString insertBattle =
            QStringLiteral("INSERT INTO battles (%1) VALUES (%2)")
                .arg(columnList(battleColumnNames), placeholders(battleColumnNames.size()));
        for (const QVariantList& row : taken->battles)
            run(database, insertBattle, row);
        const QString insertGap = QStringLiteral("INSERT INTO gaps (%1) VALUES (%2)")
                                      .arg(gapColumns, placeholders(gapColumnCount));
        for (const QVariantList& row : taken->gaps)
            run(database, insertGap, row);
    });
}

}  // namespace marvek::history
