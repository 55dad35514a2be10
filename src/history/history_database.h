// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "history/history_problem.h"
#include "history/history_store.h"
#include "history/read_only_opening.h"

namespace marvek::history {

// How the commit that ends bringUpToDate meets the disk.
enum class FileWrite {
    WhenChanged,  // only when the migration or the reconciling changed something
    Always,       // the schema's version written again, so that the commit writes the file
};

// What the history's first opening in a run does to it, and a restore to its copy first:
// every commit on the disk, foreign keys kept, the schema migrated, and the latest campaign
// brought in line with the sav.dat in `directory` in one write transaction.
void bringUpToDate(const QSqlDatabase& database, const QString& directory,
                   FileWrite write = FileWrite::WhenChanged);

// The store's connection to history.db: opened when first needed, set aside and begun anew
// when damaged or another program's, disabled for the run when made by a newer version, and
// tried again at the next use after any other failure (a lock, a full disk). Every failure
// inside comes as a HistoryProblem and ends here. A history that cannot be written (a
// read-only folder) is still read, through a connection that only reads.
class HistoryStore::Database {
public:
    Database(HistoryStore& owner, QString directory, Warning warn, Access access);
    ~Database();

    QString path() const;
    const QString& directory() const { return directory_; }
    // Why the history is disabled; empty while it is not.
    const QString& disabledReason() const { return disabledReason_; }

    bool ensureOpen();

    // Runs `work` as one write transaction. A damaged database is set aside and the work done
    // on the new one; any other failure disables the history. `touching` names a campaign the
    // work changes that may be older than the newest (a note, a hiding).
    bool transact(const std::function<void(const QSqlDatabase&)>& work,
                  qint64 touching = HistoryStore::noChange);

    // The first campaign a change may have touched since the last call: every change is made
    // from the newest campaign on (see transact), and a history opened, reconciled or begun
    // anew may have changed any (anyCampaign). noChange when nothing changed.
    qint64 takeChangedFrom();

    // True while a store that records has no history.db yet; reading creates none. A store
    // that only reads finds a missing file a problem instead.
    bool absent() const;

    // Runs `work` on the database in one read transaction, so that every read in it sees the
    // same history; nothing happens while the history is disabled or absent().
    bool read(const std::function<void(const QSqlDatabase&)>& work);

    // Runs `work` on the open database (or the one that reads a history in a folder this one
    // cannot write) and tells its failure without disabling the history: a copy that cannot
    // be written is its target's fault, not the history's.
    QString attempt(const std::function<QString(const QSqlDatabase&)>& work);

    // Puts the history `copy` in place of history.db, which is kept aside, and opens it as at
    // a start: made ready and checked beside it first (history_restore.h), so that a failure
    // or a kill at any step leaves one whole history or the other. The reason when it could
    // not, saying where the history replaced is.
    QString replaceWith(const QString& copy);

    // Which history is in place: another one after a copy restored or a damaged file begun
    // anew. What undo took of one history does not belong to another.
    int generation() const { return generation_; }

private:
    enum class Status { Closed, Open, Disabled };

    QSqlDatabase connection() const;
    void openFile();
    void closeConnection();
    bool renew(const HistoryProblem& damage);
    bool readOnlyHere() const;
    // The connection that reads such a history.
    Database& reader();
    void disable(const HistoryProblem& problem);
    void warnOnce(const QString& message);

    static inline std::atomic<int> nextConnection{0};

    HistoryStore& owner_;
    QString directory_;
    Warning warn_;
    Access access_;
    QString connectionName_;
    Status status_ = Status::Closed;
    bool warned_ = false;
    qint64 changedFrom_ = HistoryStore::anyCampaign;
    int generation_ = 0;
    QString disabledReason_;
    // Reads a history this one cannot open for recording, in a folder it cannot write.
    std::unique_ptr<Database> viewer_;
    // What a store that only reads has open: the file, or a copy of it.
    std::unique_ptr<ReadOnlyOpening> reading_;
};

}  // namespace marvek::history
