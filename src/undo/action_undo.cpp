// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/action_undo.h"

#include <QUndoCommand>
#include <array>

#include "campaign/campaign_file.h"
#include "core/reactions.h"
#include "form/data_files.h"
#include "form/dialogs.h"
#include "form/find_row.h"
#include "halloffame/hof_file.h"
#include "undo/step_name.h"

namespace marvek {

namespace {

// Whether the window holds the same: where an action sends the focus (the name box, after
// "DEL CAMPAIGN") is no change that an undo would take back.
bool showsTheSame(FormSnapshot a, const FormSnapshot& b) {
    if (a.controls.size() != b.controls.size())
        return false;
    for (std::size_t i = 0; i < a.controls.size(); ++i)
        a.controls[i].focusRequests = b.controls[i].focusRequests;
    return a == b;
}

struct TrackedFile {
    const QString& name;
    int lines;
};

constexpr size_t trackedFileCount = 2;
const std::array<TrackedFile, trackedFileCount> trackedFiles{{
    {campaignFileName, savdatSize},
    {hallOfFameFileName, hofRows* hofColumns},
}};

}  // namespace

struct UndoHistory::State {
    FormSnapshot form;
    std::array<FileContent, trackedFileCount> files;
    // What the campaign history held of the campaigns the action could change.
    std::shared_ptr<const CampaignHistory::Checkpoint> campaignHistory;
};

// Counts a click, undo or redo as running for as long as it lasts; the warnings kept while it
// ran are shown when it ends.
class UndoHistory::Running {
public:
    explicit Running(UndoHistory& history) : history_(history) { ++history_.running_; }
    ~Running() {
        if (--history_.running_ == 0)
            history_.showKeptWarnings();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    UndoHistory& history_;
};

class UndoHistory::Step final : public QUndoCommand {
public:
    Step(UndoHistory& history, State before, State after, const QString& name)
        : QUndoCommand(name),
          history_(history),
          before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { history_.apply(before_, after_); }
    void redo() override {
        // The first redo is the push: the action has just done it itself.
        if (pushed_)
            history_.apply(after_, before_);
        pushed_ = true;
    }

private:
    UndoHistory& history_;
    State before_;
    State after_;
    bool pushed_ = false;
};

UndoHistory::UndoHistory(MarvekCar& form) : form_(form) {
    stack_.setUndoLimit(depth);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::click(const QString& controlName) {
    Reaction reaction = clickReaction(controlName);
    if (!reaction)
        return;
    const ActionScene scene = sceneBefore(form_);
    runStep(reaction, clickWritesFiles(controlName),
            [&] { return stepName(controlName, scene, form_); });
}

void UndoHistory::run(const std::function<void(MarvekCar&)>& reaction, bool writesFiles,
                      const QString& name) {
    runStep(reaction, writesFiles, [&name] { return name; });
}

void UndoHistory::runStep(const std::function<void(MarvekCar&)>& reaction, bool writesFiles,
                          const std::function<QString()>& name) {
    // A click inside a running one is part of that one's step.
    if (busy()) {
        reaction(form_);
        return;
    }
    if (!writesFiles) {
        // No other click writes a data file, so none is a step; taking the window and reading
        // both files before and after each would cost most of a click.
        Running running(*this);
        reaction(form_);
        return;
    }
    // The campaign history's checkpoints before and after belong to the action too: a warning they
    // meet waits for its end.
    Running running(*this);
    State before = capture();
    reaction(form_);
    State after = capture(before.campaignHistory.get());
    const bool filesChanged = before.files != after.files;
    const bool formChanged = !showsTheSame(before.form, after.form);
    if (!filesChanged && !(writesFiles && formChanged))
        return;
    // A step keeps the bytes of the files it changed only: both sides of a file it left alone
    // are dropped alike, so that undo and redo pass it by. The steps then hold at most the
    // bound of a data file read, twice per file, each.
    for (std::size_t i = 0; i < trackedFiles.size(); ++i) {
        if (before.files[i] == after.files[i])
            before.files[i] = after.files[i] = FileContent{};
    }
    stack_.push(new Step(*this, std::move(before), std::move(after), name()));
}

void UndoHistory::warnAfterAction(const QString& message) {
    keptWarnings_.append(message);
    if (!busy())
        showKeptWarnings();
}

void UndoHistory::showKeptWarnings() {
    // Each box runs an event loop of its own, in which a warning can come and is kept for the
    // loop that runs here.
    while (!keptWarnings_.isEmpty() && !showingWarnings_) {
        showingWarnings_ = true;
        const QString message = keptWarnings_.takeFirst();
        form_.dialogs().tell(message, warningTitle);
        showingWarnings_ = false;
    }
}

bool UndoHistory::canUndo() const {
    return !busy() && stack_.canUndo();
}

bool UndoHistory::canRedo() const {
    return !busy() && stack_.canRedo() && settled_ && form_.snapshot() == *settled_;
}

bool UndoHistory::undo() {
    if (!canUndo())
        return false;
    Running running(*this);
    stack_.undo();
    return true;
}

bool UndoHistory::redo() {
    if (!canRedo())
        return false;
    Running running(*this);
    stack_.redo();
    return true;
}

UndoHistory::State UndoHistory::capture(const CampaignHistory::Checkpoint* before) const {
    State state;
    state.form = form_.snapshot();
    for (size_t i = 0; i < trackedFiles.size(); ++i)
        state.files[i] = readDataFileContent(form_, trackedFiles[i].name);
    state.campaignHistory = form_.campaignHistory().checkpoint(before);
    return state;
}

// Puts back the window and each file the step changed; `other` is the step's other side.
void UndoHistory::apply(const State& target, const State& other) {
    form_.restore(target.form);
    settled_ = target.form;
    for (size_t i = 0; i < trackedFiles.size(); ++i) {
        const TrackedFile& file = trackedFiles[i];
        if (target.files[i] == other.files[i])
            continue;
        if (readDataFileContent(form_, file.name) == target.files[i])
            continue;
        restoreDataFileContent(form_, file.name, target.files[i], file.lines);
    }
    if (target.campaignHistory)
        form_.campaignHistory().restore(*target.campaignHistory, other.campaignHistory.get());
}

}  // namespace marvek
