// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "history/read_only_opening.h"

namespace marvek::history {

// A connection of its own to one database file (or ":memory:"), apart from the store's,
// closed and removed when it goes: for the copies of the history and the checks on them.
class OwnConnection {
public:
    // A connection that only reads a database in WAL mode makes its -wal and -shm, and cannot
    // remove them: Leaves::Nothing removes them when it made them and the -wal holds nothing, so
    // that looking at a copy leaves nothing beside it.
    enum class Leaves { AsSQLiteDoes, Nothing };
    OwnConnection(const QString& file, const QString& options,
                  Leaves leaves = Leaves::AsSQLiteDoes);
    // Only reads `file`, also where its folder cannot be written: a copy on a read-only medium
    // is read as the history is there (read_only_opening.h).
    OwnConnection(const QString& file, Leaves leaves);
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    // Why it could not be opened; empty when it is open.
    const QString& problem() const { return problem_; }
    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }
    // Closes it before it goes, so that its file can be renamed or removed.
    void close();

private:
    // Opens the connection once `name` has said what it opens and how.
    void open(Leaves leaves, const std::function<void(QSqlDatabase&)>& name);

    static inline std::atomic<int> next{0};
    QString name_;
    QString problem_;
    QString file_;
    bool tidy_ = false;
    std::unique_ptr<ReadOnlyOpening> reading_;
};

// What SQLite or the driver said of a failure, for the player.
QString reasonOf(const class QSqlError& error);

}  // namespace marvek::history
