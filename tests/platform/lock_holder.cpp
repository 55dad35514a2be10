// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lock_holder.h"

namespace marvek::testing {

// Starts the holder program and waits for its one line of answer, so outcome() is settled once the
// constructor returns. The process then lives until end(), kill() or the destructor.
LockHolder::LockHolder(const QString& folder) {
    process_.setProgram(QStringLiteral(MARVEK_FOLDER_LOCK_HOLDER));
    process_.setArguments({folder});
    process_.start();
    if (!process_.waitForStarted(30000)) {
        outcome_ = QStringLiteral("not started: ") + process_.errorString();
        return;
    }
    // Output may arrive in pieces, so this waits for a whole line, until a wait times out or the
    // program ends.
    while (!process_.canReadLine() && process_.waitForReadyRead(30000)) {
    }
    outcome_ = process_.canReadLine() ? QString::fromLatin1(process_.readLine()).trimmed()
                                      : QStringLiteral("no answer");
}

LockHolder::~LockHolder() {
    end();
}

void LockHolder::end() {
    if (process_.state() == QProcess::NotRunning)
        return;
    // The holder reads until its input ends, so this lets it leave normally and release its lock.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        kill();
}

void LockHolder::kill() {
    process_.kill();
    process_.waitForFinished(30000);
}

}  // namespace marvek::testing
