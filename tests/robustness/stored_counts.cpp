// SPDX-License-Identifier: GPL-3.0-or-later
#include "robustness/stored_counts.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <atomic>

namespace marvek::robustness {

namespace {

// Every campaign whose stored counts differ from a count of its battles, and stored counts of
// a campaign not there: (campaign, stored battles, stored retreats, counted battles, counted
// retreats).
const QString differences = QStringLiteral(
    "SELECT c.id, k.battles, k.retreats, t.battles, t.retreats FROM campaigns c "
    "LEFT JOIN campaign_counts k ON k.campaign = c.id "
    "LEFT JOIN (SELECT campaign, count(battle) AS battles, count(*) - count(battle) AS retreats "
    "FROM battles GROUP BY campaign) t ON t.campaign = c.id "
    "WHERE coalesce(k.battles, 0) != coalesce(t.battles, 0) "
    "OR coalesce(k.retreats, 0) != coalesce(t.retreats, 0) "
    "UNION ALL SELECT k.campaign, k.battles, k.retreats, NULL, NULL FROM campaign_counts k "
    "WHERE k.campaign NOT IN (SELECT id FROM campaigns)");

std::atomic<int> nextConnection{0};

QString problemIn(const QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'campaign_counts'")) ||
        !query.next())
        return QStringLiteral("the history cannot be read: ") + query.lastError().text();
    if (query.value(0).toInt() == 0)
        return {};
    query.finish();
    if (!query.exec(differences))
        return QStringLiteral("the counts cannot be read: ") + query.lastError().text();
    QStringList wrong;
    const auto text = [&query](int column) {
        return query.value(column).isNull() ? QStringLiteral("none")
                                            : query.value(column).toString();
    };
    while (query.next())
        wrong << QStringLiteral("campaign %1 stores %2 battles and %3 retreats, counts %4 and %5")
                     .arg(text(0), text(1), text(2), text(3), text(4));
    return wrong.isEmpty() ? QString()
                           : QStringLiteral("stored counts differ from a recount: ") +
                                 wrong.join(QStringLiteral("; "));
}

}  // namespace

QString storedCountsProblem(const QString& historyFile) {
    if (!QFileInfo::exists(historyFile))
        return {};
    const QString name = QStringLiteral("stored-counts-%1").arg(nextConnection++);
    QString problem;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(historyFile);
        database.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        problem = database.open() ? problemIn(database)
                                  : QStringLiteral("the history cannot be opened: ") +
                                        database.lastError().text();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

}  // namespace marvek::robustness
