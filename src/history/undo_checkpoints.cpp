// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "history/campaign_rows.h"
#include "history/history_database.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

// What undo takes of the history with a step, and how it is put back.
namespace marvek::history {

namespace {

// Undo's copy of the campaigns one action can change: those from `from` on.
struct HistoryCheckpoint final : CampaignHistory::Checkpoint {
    qint64 from = 0;
    std::vector<QVariantList> campaigns;
    std::vector<QVariantList> battles;
    std::vector<QVariantList> gaps;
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

}  // namespace

std::shared_ptr<const CampaignHistory::Checkpoint> HistoryStore::checkpoint(
    const Checkpoint* since) {
    auto taken = std::make_shared<HistoryCheckpoint>();
    // Before the first action of a new history: nothing from the first campaign on.
    if (database_->absent()) {
        if (const auto* before = dynamic_cast<const HistoryCheckpoint*>(since))
            taken->from = before->from;
        else
            taken->from = 1;
        return taken;
    }
    const bool read = database_->read([&](const QSqlDatabase& database) {
        if (const auto* before = dynamic_cast<const HistoryCheckpoint*>(since)) {
            taken->from = before->from;
        } else if (const std::optional<StoredCampaign> current = currentCampaign(database)) {
            taken->from = current->id;
        } else {
            QSqlQuery next =
                run(database, QStringLiteral("SELECT coalesce(max(id), 0) + 1 FROM campaigns"));
            next.next();
            taken->from = next.value(0).toLongLong();
        }
        QSqlQuery campaigns =
            run(database,
                QStringLiteral("SELECT %1 FROM campaigns WHERE id >= ? ORDER BY id")
                    .arg(columnList(campaignColumnNames)),
                {taken->from});
        taken->campaigns = rowsOf(campaigns, campaignColumnNames.size());
        QSqlQuery battles = run(database,
                                QStringLiteral("SELECT %1 FROM battles WHERE campaign >= ? "
                                               "ORDER BY campaign, \"order\"")
                                    .arg(columnList(battleColumnNames)),
                                {taken->from});
        taken->battles = rowsOf(battles, battleColumnNames.size());
        battles.finish();
        QSqlQuery gaps = run(database,
                             QStringLiteral("SELECT %1 FROM gaps WHERE campaign >= ? "
                                            "ORDER BY campaign, before_order")
                                 .arg(gapColumns),
                             {taken->from});
        taken->gaps = rowsOf(gaps, gapColumnCount);
    });
    if (!read)
        return nullptr;
    return taken;
}

void HistoryStore::restore(const Checkpoint& checkpoint) {
    const auto* taken = dynamic_cast<const HistoryCheckpoint*>(&checkpoint);
    if (!taken)
        return;
    database_->transact([&](const QSqlDatabase& database) {
        run(database, QStringLiteral("DELETE FROM gaps WHERE campaign >= ?"), {taken->from});
        run(database, QStringLiteral("DELETE FROM battles WHERE campaign >= ?"), {taken->from});
        run(database, QStringLiteral("DELETE FROM campaigns WHERE id >= ?"), {taken->from});
        const QString insertCampaign =
            QStringLiteral("INSERT INTO campaigns (%1) VALUES (%2)")
                .arg(columnList(campaignColumnNames), placeholders(campaignColumnNames.size()));
        for (const QVariantList& row : taken->campaigns)
            run(database, insertCampaign, row);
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
