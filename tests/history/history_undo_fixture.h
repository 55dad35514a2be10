// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "history_fixture.h"
#include "undo/action_undo.h"

namespace marvek::testing {

// The history fixture with the main window's undo history on its form, as the window's
// clicks go through it.
class HistoryUndoFixture : public HistoryFixture {
protected:
    // The undo history of the program running now: a restarted one begins its own.
    UndoHistory& undo() {
        if (!undo_ || undoForm_ != &form()) {
            undo_ = std::make_unique<UndoHistory>(form());
            undoForm_ = &form();
        }
        return *undo_;
    }
    // A battle recorded with "OK" through the undo history, its outcome clicked
    // `outcomeClicks` times.
    void playBattle(int outcomeClicks = 1) {
        undo().click(QStringLiteral("ComLBT"));
        for (int i = 0; i < outcomeClicks; ++i)
            undo().click(QStringLiteral("ComOUT"));
        undo().click(QStringLiteral("ComSBAT"));
    }
    // A restart that first lets go of the undo history, which holds the old program's form.
    void restartWithoutUndo(const std::function<void()>& whileStopped = {}) {
        undo_.reset();
        restart(whileStopped);
    }

private:
    std::unique_ptr<UndoHistory> undo_;
    const MarvekCar* undoForm_ = nullptr;
};

}  // namespace marvek::testing
