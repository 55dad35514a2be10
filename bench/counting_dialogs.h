// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <deque>

#include "form/dialogs.h"

namespace marvek::bench {

// Message boxes that are never shown: questions are answered from a queue, then Yes. Counts
// what would have been shown, so that a benchmark can tell a warning from a quiet run; unlike
// the tests' ScriptedDialogs it keeps no box, so that a long run measures the program alone.
class CountingDialogs final : public Dialogs {
public:
    void answerNext(bool yes) { answers_.push_back(yes); }
    void clearAnswers() { answers_.clear(); }

    void tell(const QString&, const QString& title) override {
        ++told_;
        if (title == warningTitle)
            ++warnings_;
    }
    bool ask(const QString&, const QString&) override {
        ++asked_;
        if (answers_.empty())
            return true;
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }

    long told() const { return told_; }
    long asked() const { return asked_; }
    long warnings() const { return warnings_; }

private:
    std::deque<bool> answers_;
    long told_ = 0;
    long asked_ = 0;
    long warnings_ = 0;
};

}  // namespace marvek::bench
