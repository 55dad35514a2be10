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
// retreats), and where the file keeps each campaign's first battle, (stored place, retreat,
// battles after, retreats after, then those of the first battle row).
QString differences(bool withFirstBattle) {
    // Ends in a comma because both halves of the UNION put more columns after it: the found values
    // in the first half, four NULLs in the second.
    const QString first = withFirstBattle ? QStringLiteral(
                                                "k.first_order, k.first_retreat, "
                                                "k.first_battles_after, k.first_retreats_after, ")
                                          : QString();
    // A first row whose battle is NULL is a retreat, so the CASE gives 1 for it, 0 for a battle,
    // and NULL when the campaign has no rows at all.
    const QString found = withFirstBattle
                              ? QStringLiteral(
                                    "f.\"order\", CASE WHEN f.\"order\" IS NULL THEN NULL ELSE "
                                    "f.battle IS NULL END, f.battles_after, f.retreats_after")
                              : QString();
    // The reader takes columns by position: these are 0 to 4, the stored first battle is 5 to 8
    // and the found one 9 to 12.
    QStringList columns{QStringLiteral("c.id"), QStringLiteral("k.battles"),
                        QStringLiteral("k.retreats"), QStringLiteral("t.battles"),
                        QStringLiteral("t.retreats")};
    // The LEFT JOINs keep campaigns that lack a counts row or battle rows. count(battle) skips
    // NULLs, so five rows of which two have a NULL battle count as 3 battles and 2 retreats.
    QString sql = QStringLiteral(
                      "SELECT %1 FROM campaigns c "
                      "LEFT JOIN campaign_counts k ON k.campaign = c.id "
                      "LEFT JOIN (SELECT campaign, count(battle) AS battles, "
                      "count(*) - count(battle) AS retreats FROM battles "
                      "GROUP BY campaign) t ON t.campaign = c.id ")
                      .arg(columns.join(QStringLiteral(", ")) +
                           (withFirstBattle ? QStringLiteral(", ") + first + found : QString()));
    // Joins the campaign's lowest-order row, which supplies the f columns selected above. As a
    // join it has to be appended before the WHERE.
    if (withFirstBattle)
        sql += QStringLiteral(
            "LEFT JOIN battles f ON f.campaign = c.id AND f.\"order\" = "
            "(SELECT min(\"order\") FROM battles WHERE campaign = c.id) ");
    // A missing side counts as zero: no counts row and no battles agree, while no counts row
    // beside three battles is reported.
    sql += QStringLiteral(
        "WHERE coalesce(k.battles, 0) != coalesce(t.battles, 0) "
        "OR coalesce(k.retreats, 0) != coalesce(t.retreats, 0) ");
    // IS NOT treats two NULLs as equal and NULL against a value as different. With != such a
    // comparison would yield NULL and the row would drop out unreported.
    if (withFirstBattle)
        sql += QStringLiteral(
            "OR k.first_order IS NOT f.\"order\" OR k.first_retreat IS NOT (CASE WHEN "
            "f.\"order\" IS NULL THEN NULL ELSE f.battle IS NULL END) "
            "OR k.first_battles_after IS NOT f.battles_after "
            "OR k.first_retreats_after IS NOT f.retreats_after ");
    // The first half starts from campaigns and cannot reach these rows. The NULLs pad them to the
    // same number of columns, 5 or 13, which UNION ALL requires.
    sql += QStringLiteral(
               "UNION ALL SELECT k.campaign, k.battles, k.retreats, NULL, NULL%1 "
               "FROM campaign_counts k WHERE k.campaign NOT IN (SELECT id FROM "
               "campaigns)")
               .arg(withFirstBattle
                        ? QStringLiteral(", ") + first + QStringLiteral("NULL, NULL, NULL, NULL")
                        : QString());
    return sql;
}

// Qt keeps connections by name for the whole process, and adding a name already in use replaces
// that connection, so every connection opened here takes a fresh number.
std::atomic<int> nextConnection{0};

}  // namespace

// The statements of a recount, prepared on first use: preparing the recount costs more than
// running it on a history of a few campaigns. SQLite prepares a statement again by itself when
// the schema changes under it.
struct CountsStatements {
    // All four queries belong to the given connection, so this object has to be destroyed before
    // that connection is removed.
    explicit CountsStatements(const QSqlDatabase& database)
        : table(database), column(database), recount{QSqlQuery(database), QSqlQuery(database)} {}
    QSqlQuery table, column;
    QSqlQuery recount[2];  // without and with the first battle
    // Indexed like recount. Each form is prepared separately, because a file may gain the
    // first-battle columns while the connection stays open.
    bool prepared[2] = {false, false};
    bool looked = false;
};

namespace {

// Looks for the counts table, then for its first_order column, and runs the recount that fits. An
// empty text means no difference; a failed read is returned as a problem too.
QString problemIn(CountsStatements& statements) {
    if (!statements.looked) {
        // The || stops at the first failure, so joining both error texts below shows the one that
        // occurred.
        if (!statements.table.prepare(QStringLiteral(
                "SELECT count(*) FROM sqlite_master WHERE name = 'campaign_counts'")) ||
            !statements.column.prepare(
                QStringLiteral("SELECT count(*) FROM pragma_table_info('campaign_counts') "
                               "WHERE name = 'first_order'")))
            return QStringLiteral("the history cannot be read: ") +
                   statements.table.lastError().text() + statements.column.lastError().text();
        statements.looked = true;
    }
    QSqlQuery& table = statements.table;
    if (!table.exec() || !table.next())
        return QStringLiteral("the history cannot be read: ") + table.lastError().text();
    const bool counts = table.value(0).toInt() != 0;
    // Ends the read at once: a SELECT left unfinished keeps its read transaction open on the file.
    table.finish();
    if (!counts)
        return {};
    QSqlQuery& column = statements.column;
    if (!column.exec() || !column.next())
        return QStringLiteral("the counts' columns cannot be read: ") + column.lastError().text();
    const bool withFirstBattle = column.value(0).toInt() > 0;
    column.finish();
    // The bool serves as the index: 0 for the plain recount, 1 for the one with the first battle.
    QSqlQuery& query = statements.recount[withFirstBattle];
    if (!statements.prepared[withFirstBattle]) {
        if (!query.prepare(differences(withFirstBattle)))
            return QStringLiteral("the counts cannot be read: ") + query.lastError().text();
        // Set only after success, so a failed prepare is tried again on the next call.
        statements.prepared[withFirstBattle] = true;
    }
    if (!query.exec())
        return QStringLiteral("the counts cannot be read: ") + query.lastError().text();
    QStringList wrong;
    // Reads from the row the query stands on. NULL becomes "none", which keeps a missing count
    // apart from a stored 0.
    const auto text = [&query](int column) {
        return query.value(column).isNull() ? QStringLiteral("none")
                                            : query.value(column).toString();
    };
    while (query.next()) {
        // One arg() call fills all the places together, so a percent sign inside a value is not
        // taken for another place.
        QString line = QStringLiteral(
                           "campaign %1 stores %2 battles and %3 retreats, counts %4 "
                           "and %5")
                           .arg(text(0), text(1), text(2), text(3), text(4));
        if (withFirstBattle)
            line +=
                QStringLiteral(
                    "; its first battle stored as (%1, %2, %3, %4), found as "
                    "(%5, %6, %7, %8)")
                    .arg(text(5), text(6), text(7), text(8), text(9), text(10), text(11), text(12));
        wrong << line;
    }
    query.finish();
    return wrong.isEmpty() ? QString()
                           : QStringLiteral("stored counts differ from a recount: ") +
                                 wrong.join(QStringLiteral("; "));
}

}  // namespace

HistoryFileWatch::HistoryFileWatch(QString historyFile)
    : file_(std::move(historyFile)),
      connectionName_(QStringLiteral("history-watch-%1").arg(nextConnection++)) {}

HistoryFileWatch::~HistoryFileWatch() {
    close();
}

// The queries go before the connection, since removeDatabase() expects nothing to be using it any
// more. Calling this again, or before any look, does no harm, and the next changed() returns true.
void HistoryFileWatch::close() {
    counts_.reset();
    version_.reset();
    if (database_) {
        database_->close();
        database_.reset();
        QSqlDatabase::removeDatabase(connectionName_);
    }
    looked_ = false;
}

bool HistoryFileWatch::changed() {
    if (!QFileInfo::exists(file_)) {
        // Worked out before close(), which clears looked_. A file still missing at the second look
        // gives false.
        const bool gone = !looked_ || present_;
        close();
        looked_ = true;
        present_ = false;
        return gone;
    }
    const bool opened = database_.has_value();
    if (!opened) {
        database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        database_->setDatabaseName(file_);
        // Has to be set before open() to take effect. Read-only also means that looking never
        // creates the file; the timeout is in milliseconds.
        database_->setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        version_.emplace(*database_);
        if (!database_->open() || !version_->prepare(QStringLiteral("PRAGMA data_version"))) {
            // Leaves looked_ false, so the next call opens the file afresh and reports a change
            // again.
            close();
            return true;
        }
    }
    // Unknown is changed: the check then reads and finds what is wrong.
    if (!version_->exec() || !version_->next()) {
        close();
        return true;
    }
    const qint64 version = version_->value(0).toLongLong();
    version_->finish();
    // data_version can be compared only with earlier values from the same connection, so a newly
    // opened one always counts as changed.
    const bool changed = !opened || !looked_ || !present_ || version != dataVersion_;
    looked_ = true;
    present_ = true;
    dataVersion_ = version;
    return changed;
}

QString HistoryFileWatch::storedCountsProblem() {
    // Without an open connection, before the first look or after close(), the free function opens
    // one for this call; it also covers a missing file.
    if (!database_)
        return robustness::storedCountsProblem(file_);
    if (!counts_)
        counts_ = std::make_unique<CountsStatements>(*database_);
    return problemIn(*counts_);
}

QString storedCountsProblem(const QString& historyFile) {
    if (!QFileInfo::exists(historyFile))
        return {};
    const QString name = QStringLiteral("stored-counts-%1").arg(nextConnection++);
    QString problem;
    {
        // The inner scope destroys this handle, and the statements before it, ahead of
        // removeDatabase() below.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(historyFile);
        database.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (database.open()) {
            CountsStatements statements(database);
            problem = problemIn(statements);
        } else {
            problem =
                QStringLiteral("the history cannot be opened: ") + database.lastError().text();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

}  // namespace marvek::robustness
