// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>

#include "history/history_database.h"
#include "history/history_store.h"
#include "history/sql_statements.h"

// The history window's search through the battles: their scenarios and notes.
namespace marvek::history {

std::vector<qint64> HistoryStore::campaignsWithBattlesMatching(const QString& text,
                                                               qint64 from) const {
    std::vector<qint64> campaigns;
    if (text.isEmpty())
        return campaigns;
    database_->read([&](const QSqlDatabase& database) {
        // A history has a few dozen scenario names over all its battles: they are compared
        // here, as the window compares names, and only the battles of those that match are
        // looked up. SQLite's own comparison folds no letter beyond ASCII.
        QStringList matching;
        QSqlQuery scenarios = run(
            database, QStringLiteral("SELECT DISTINCT scenario FROM battles WHERE campaign >= ?"),
            {from});
        while (scenarios.next()) {
            const QString scenario = scenarios.value(0).toString();
            if (scenario.contains(text, Qt::CaseInsensitive))
                matching << scenario;
        }
        endOfRows(scenarios);
        if (!matching.isEmpty()) {
            QVariantList values{from};
            for (const QString& scenario : matching)
                values << scenario;
            // One pass over the battles, however many names matched.
            QSqlQuery found = run(database,
                                  QStringLiteral("SELECT DISTINCT campaign FROM battles "
                                                 "WHERE campaign >= ? AND scenario IN (%1)")
                                      .arg(placeholders(matching.size())),
                                  values);
            while (found.next())
                campaigns.push_back(found.value(0).toLongLong());
            endOfRows(found);
        }
        // The notes of battles still in the history: one that an undo took out keeps no note.
        // The few notes lead (CROSS JOIN keeps that order): each battle is then one seek.
        QSqlQuery notes = run(database,
                              QStringLiteral("SELECT n.campaign, n.note FROM battle_notes n "
                                             "CROSS JOIN battles b ON b.campaign = n.campaign AND "
                                             "b.\"order\" = n.\"order\" AND "
                                             "b.recorded = n.recorded WHERE n.campaign >= ?"),
                              {from});
        while (notes.next()) {
            if (notes.value(1).toString().contains(text, Qt::CaseInsensitive))
                campaigns.push_back(notes.value(0).toLongLong());
        }
        endOfRows(notes);
    });
    std::sort(campaigns.begin(), campaigns.end());
    campaigns.erase(std::unique(campaigns.begin(), campaigns.end()), campaigns.end());
    return campaigns;
}

}  // namespace marvek::history
