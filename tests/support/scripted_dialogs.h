// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "form/dialogs.h"

namespace marvek::testing {

// Message boxes for tests: records every box shown and answers Yes/No from a queue. A question
// with no answer queued fails the test and is answered No.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString prompt;
        QString title;
        bool question;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void answer(bool yes) { answers_.push_back(yes); }
    void tell(const QString& prompt, const QString& title) override;
    bool ask(const QString& prompt, const QString& title) override;

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<QString> prompts() const;
    void clear() { shown_.clear(); }
    bool allAnswersUsed() const { return answers_.empty(); }

private:
    std::deque<bool> answers_;
    std::vector<Shown> shown_;
};

}  // namespace marvek::testing
