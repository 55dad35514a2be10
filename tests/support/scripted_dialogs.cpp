// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace marvek::testing {

// Records each box first, then runs the hook, so the hook finds the box already in the record. A
// question then takes the oldest queued answer, or asks the rule. The default rule's failure does
// not stop the test, which goes on with No.
ScriptedDialogs::ScriptedDialogs()
    : rule_([](const QString& prompt) {
          ADD_FAILURE() << "unexpected question: " << prompt.toStdString();
          return false;
      }) {}

void ScriptedDialogs::tell(const QString& prompt, const QString& title) {
    shown_.push_back({prompt, title, false});
    if (whileShown_)
        whileShown_(shown_.back());
}

bool ScriptedDialogs::ask(const QString& prompt, const QString& title) {
    shown_.push_back({prompt, title, true});
    if (whileShown_)
        whileShown_(shown_.back());
    // Checked after the hook, so an answer queued there can serve this question.
    if (answers_.empty())
        return rule_(prompt);
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

std::vector<QString> ScriptedDialogs::prompts() const {
    std::vector<QString> prompts;
    for (const Shown& box : shown_)
        prompts.push_back(box.prompt);
    return prompts;
}

}  // namespace marvek::testing
