// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>

#include "history/history_copy.h"
#include "history/history_database.h"
#include "history/record_book.h"

// What the history window writes into the history itself, and its copies.
namespace marvek::history {

// An id without a campaign makes the statement write no row, which is not an error in itself.
bool HistoryStore::setCampaignNote(qint64 campaign, const QString& note) {
    return database_->transact([&](const QSqlDatabase& database) {
        record_book::setCampaignNote(database, campaign, note);
    });
}

bool HistoryStore::setBattleNote(qint64 campaign, int order, const QString& note) {
    return database_->transact([&](const QSqlDatabase& database) {
        record_book::setBattleNote(database, campaign, order, note);
    });
}

bool HistoryStore::setCampaignHidden(qint64 campaign, bool hidden) {
    return database_->transact([&](const QSqlDatabase& database) {
        record_book::setCampaignHidden(database, campaign, hidden);
    });
}

// Reads hof.dat first and asks the database only when there are filled rows to compare.
int HistoryStore::hallOfFameCampaignsToImport() const {
    const auto rows = record_book::hallOfFameCampaigns(database_->directory());
    // Before there is a history every row is one to import.
    if (rows.empty() || database_->absent())
        return static_cast<int>(rows.size());
    std::vector<record_book::HallOfFameCampaign> missing;
    // Should the comparison not run to its end, the list stays empty and the answer is 0: nothing
    // is offered for import.
    database_->read([&](const QSqlDatabase& database) {
        missing = record_book::campaignsNotInHistory(database, rows);
    });
    return static_cast<int>(missing.size());
}

int HistoryStore::importHallOfFame() {
    const auto rows = record_book::hallOfFameCampaigns(database_->directory());
    int imported = 0;
    // Comparing and inserting share one transaction, so the rows are added to the very state they
    // were found missing from. The number is set after the inserts; a statement that throws before
    // that leaves it at 0.
    database_->transact([&](const QSqlDatabase& database) {
        const auto missing = record_book::campaignsNotInHistory(database, rows);
        record_book::importCampaigns(database, missing);
        imported = static_cast<int>(missing.size());
    });
    return imported;
}

// The text copyHistory() returns is passed on through attempt(), empty meaning success.
QString HistoryStore::backUp(const QString& file) const {
    return database_->attempt(
        [&](const QSqlDatabase& database) { return copyHistory(database, file); });
}

QString HistoryStore::restoreFrom(const QString& file) {
    return database_->replaceWith(file);
}

}  // namespace marvek::history
