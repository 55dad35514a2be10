// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "form/dialogs.h"

namespace marvek::testing {

// Message boxes for tests, the one kind every test and test program uses: records every box
// shown, and answers a question from the queue of answers, or by the rule when none is
// queued. Unless another rule is given, a question with no answer queued fails the test and
// is answered No.
class ScriptedDialogs final : public Dialogs {
public:
    using Rule = std::function<bool(const QString& prompt)>;
    struct Shown {
        QString prompt;
        QString title;
        bool question;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    ScriptedDialogs();
    explicit ScriptedDialogs(Rule rule) : rule_(std::move(rule)) {}

    void answer(bool yes) { answers_.push_back(yes); }
    void setRule(Rule rule) { rule_ = std::move(rule); }
    // Runs with each box while it is shown, before it is answered: what a real box allows
    // meanwhile (its own event loop delivers keys, another program looks at the files).
    void setWhileShown(std::function<void(const Shown&)> whileShown) {
        whileShown_ = std::move(whileShown);
    }

    void tell(const QString& prompt, const QString& title) override;
    bool ask(const QString& prompt, const QString& title) override;

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<QString> prompts() const;
    void clear() { shown_.clear(); }
    bool allAnswersUsed() const { return answers_.empty(); }

private:
    std::deque<bool> answers_;
    Rule rule_;
    std::function<void(const Shown&)> whileShown_;
    std::vector<Shown> shown_;
};

// The rule of a player who says Yes to every question.
inline bool answerYes(const QString&) {
    return true;
}

}  // namespace marvek::testing
