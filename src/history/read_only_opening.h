// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

class QTemporaryDir;

// How a history file is opened only to be read. SQLite reads a database in WAL mode through
// its -shm, which it makes beside the file; in a folder the program cannot write (a read-only
// mount, another user's folder) it cannot make one, and opens nothing. Nothing can be writing
// a history there either, so SQLite is told that the file does not change (immutable=1) and
// reads it alone. Where the file alone is not the whole history (its -wal holds changes and
// no -shm is there to read them through, or a -journal holds what a write cut short must put
// back), SQLite reads a copy of them in a folder of its own, as it would read them in place.
namespace marvek::history {

class ReadOnlyOpening {
public:
    explicit ReadOnlyOpening(const QString& file);
    ~ReadOnlyOpening();
    ReadOnlyOpening(const ReadOnlyOpening&) = delete;
    ReadOnlyOpening& operator=(const ReadOnlyOpening&) = delete;

    // Why the file cannot be read (no copy could be made); empty when it can.
    const QString& problem() const { return problem_; }
    // Names what `database` opens and how. What is read may be a copy, which lasts as long as
    // this does: the connection must be closed first.
    void prepare(QSqlDatabase& database) const;

private:
    void readACopy(const QString& file);

    QString name_;
    QString options_;
    QString problem_;
    std::unique_ptr<QTemporaryDir> copy_;
};

}  // namespace marvek::history
