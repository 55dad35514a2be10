// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

namespace marvek::testing {

// Another program holding a folder's lock: folder_lock_holder, started on `folder`. Ended by
// closing its input, or killed.
class LockHolder {
public:
    explicit LockHolder(const QString& folder);
    ~LockHolder();
    // What the holder said of its lock: "TAKEN", "HELD", "UNAVAILABLE", or why it said nothing.
    QString outcome() const { return outcome_; }
    void end();
    void kill();

private:
    QProcess process_;
    QString outcome_;
};

}  // namespace marvek::testing
