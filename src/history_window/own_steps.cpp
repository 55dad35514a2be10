// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/own_steps.h"

namespace marvek::history_view {

void OwnSteps::took(OwnStep step) {
    done_.push_back(std::move(step));
    // Redo after a new step finds nothing, so it cannot write a side older than that step.
    undone_.clear();
}

std::optional<OwnStep> OwnSteps::undo() {
    if (done_.empty())
        return std::nullopt;
    // Moved across before the pop; the caller gets a copy, which outlasts a later forget().
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return undone_.back();
}

std::optional<OwnStep> OwnSteps::redo() {
    if (undone_.empty())
        return std::nullopt;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return done_.back();
}

void OwnSteps::forget() {
    done_.clear();
    undone_.clear();
}

}  // namespace marvek::history_view
