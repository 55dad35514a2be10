// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>

#include "history/history_copy.h"
#include "history/history_database.h"
#include "history/record_book.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"

// What the history window writes into the history itself, and its copies.
namespace marvek::history {

// The function of the same name in record_book does the writing. A failing statement throws out of
// the lambda, which leaves the handling to transact().
bool HistoryStore::setCampaignNote(qint64 campaign, const QString& note) {
    return database_->transact(
        [&](const QSqlDatabase& database) {
            record_book::setCampaignNote(database, campaign, note);
        },
        campaign);
}

bool HistoryStore::setBattleNote(qint64 campaign, int order, const QString& note) {
    return database_->transact(
        [&](const QSqlDatabase& database) {
            record_book::setBattleNote(database, campaign, order, note);
        },
        campaign);
}

bool HistoryStore::setCampaignHidden(qint64 campaign, bool hidden) {
    return database_->transact(
        [&](const QSqlDatabase& database) {
            record_book::setCampaignHidden(database, campaign, hidden);
        },
        campaign);
}

// Rows with a refusal are counted too, so the number can be higher than what importHallOfFame()
// then imports. If the reading breaks off before the comparison is done, missing stays empty and
// the answer is 0.
int HistoryStore::hallOfFameCampaignsToImport() const {
    const auto rows = record_book::hallOfFameCampaigns(database_->directory());
    // Before there is a history every row is one to import.
    if (rows.empty() || database_->absent())
        return static_cast<int>(rows.size());
    std::vector<record_book::HallOfFameCampaign> missing;
    database_->read([&](const QSqlDatabase& database) {
        missing = record_book::campaignsNotInHistory(database, rows);
    });
    return static_cast<int>(missing.size());
}

// The comparison with the history runs in the same transaction as the inserts, so the rows are
// checked against the state they are added to.
HallOfFameImport HistoryStore::importHallOfFame() {
    const auto rows = record_book::hallOfFameCampaigns(database_->directory());
    HallOfFameImport result;
    result.written = database_->transact(
        [&](const QSqlDatabase& database) {
            std::vector<record_book::HallOfFameCampaign> importable;
            QStringList refused;
            for (record_book::HallOfFameCampaign& row :
                 record_book::campaignsNotInHistory(database, rows)) {
                // A refused row does not stop the others. Its text has the form: game row 2
                // (player): BAT "-3" is below 0. Player and refusal go into one arg() call, so a
                // "%4" within a player's name is not taken for a placeholder.
                if (row.refusal.isEmpty())
                    importable.push_back(std::move(row));
                else
                    refused << QStringLiteral("%1 row %2 (%3): %4")
                                   .arg(row.game)
                                   .arg(row.row)
                                   .arg(row.player, row.refusal);
            }
            record_book::importCampaigns(database, importable);
            result.imported = static_cast<int>(importable.size());
            result.refused = refused;
        },
        anyCampaign);
    // The lambda fills in the numbers before the transaction has ended. If it was not written,
    // they would report campaigns that are not in the history.
    if (!result.written)
        result = {};
    return result;
}

QString HistoryStore::backUp(const QString& file) const {
    // The target is judged before the history is opened for copying; a reason ends the backup
    // here.
    if (const QString why = whyNotABackupTarget(file, database_->directory()); !why.isEmpty())
        return why;
    return database_->attempt(
        [&](const QSqlDatabase& database) { return copyHistory(database, file); });
}

HistoryCopyContents HistoryStore::examineCopy(const QString& file) const {
    // Canonical paths resolve links and "..", so the history is recognised under another path as
    // well.
    if (QFileInfo(file).canonicalFilePath() == QFileInfo(databasePath()).canonicalFilePath()) {
        HistoryCopyContents itself;
        itself.problem = QStringLiteral("it is the history itself");
        return itself;
    }
    return examineHistoryCopy(file);
}

// Rows without a battle number are retreats and are left out. An invalid `when` counts every
// battle.
int HistoryStore::battlesRecordedAfter(const QDateTime& when) const {
    int count = 0;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery rows =
            run(database, QStringLiteral("SELECT recorded FROM battles WHERE battle IS NOT NULL"));
        while (rows.next()) {
            // Compared as times and not as text in SQL, because the offsets can differ:
            // 20:15+02:00 is 18:15Z and so earlier than 19:00Z, though its text sorts later. A
            // battle at exactly `when` is not counted.
            if (!when.isValid() || recordedTimeFrom(rows.value(0)) > when)
                ++count;
        }
        // next() also returns false when a step fails, so leaving the loop does not by itself show
        // that all rows were read.
        endOfRows(rows);
    });
    return count;
}

QString HistoryStore::restoreFrom(const QString& file) {
    return database_->replaceWith(file);
}

}  // namespace marvek::history
