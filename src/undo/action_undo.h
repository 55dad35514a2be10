// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <functional>
#include <optional>

#include "form/marvek_car.h"

namespace marvek {

// Undo and redo, for this run, of the actions that write the data files: recording a battle ("OK"),
// deleting the campaign, resetting and entering the hall of fame.
//
// Every click runs through click() or run(). For an action that writes files it takes the whole
// window (a snapshot) and the exact bytes of sav.dat and hof.dat before and after it; when anything
// changed it keeps both sides as one undo step, with the bytes of the files the action changed only
// (each read at most dataFileBound bytes). Undo puts the window back as it was just before the
// action and the files it changed back to their earlier bytes; redo puts back the window as it was
// just after and the files as they were written then. So undo and redo only ever bring back states
// the window really was in. The other clicks are not steps of their own: undoing an action also
// drops what they changed since.
//
// The campaign history goes with the files: undo and redo put back what it held of the
// campaigns the action changed, so undoing "OK" takes that battle out of it again. A step
// taken before "Restore history…" replaced the history still puts back the window and the
// files; the restored history then follows sav.dat, and once undo or redo reaches a step of
// the history it holds, the history goes with the files again.
//
// An action whose write failed is still a step: the window changed although the file did not,
// and undo and redo put back the window and leave that file alone, as it is on disk both
// before and after. A click that changes nothing (a question answered No) is no step. A file
// is put back as a save writes it (data_files.h): one changed from outside since the program
// last read or wrote it only on the player's Yes.
//
// Undo and redo are refused while a click, an undo or a redo is running, which covers the
// message boxes they show (a box runs its own event loop, so keys can reach the window while
// it is open). Redo is only offered while the window is as the last undo or redo left it: a
// change made after an undo would otherwise be lost without a word.
class UndoHistory {
public:
    static constexpr int depth = 100;

    explicit UndoHistory(MarvekCar& form);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Runs the click reaction of the named control, if it has one; the four actions that
    // write files are recorded, each step named as stepName() names it.
    void click(const QString& controlName);
    // Runs `reaction` on the form. With `writesFiles` it becomes an undo step when it changed
    // anything; without, it is no step and nothing is taken (no other click writes a file).
    void run(const std::function<void(MarvekCar&)>& reaction, bool writesFiles,
             const QString& name = QString());

    bool busy() const { return running_ > 0; }
    // The names of the steps undo and redo would take now ("OK, battle 7, POLAND"); empty
    // when there is none.
    QString undoName() const { return canUndo() ? stack_.undoText() : QString(); }
    QString redoName() const { return canRedo() ? stack_.redoText() : QString(); }
    bool canUndo() const;
    bool canRedo() const;
    // False when refused or when there is nothing to undo or redo.
    bool undo();
    bool redo();

    const QUndoStack& stack() const { return stack_; }

    // A warning from outside the window's own rules (the campaign history's): shown once the
    // click, undo or redo running now has ended, its writes and questions done, so that it
    // never stands between an action and its files; at once when none runs.
    void warnAfterAction(const QString& message);

private:
    class Step;
    struct State;
    class Running;

    // `before`: the campaign history's checkpoint taken before the action, when capturing
    // after it, so that both sides cover the same campaigns.
    // `name` names the step once the action has run.
    void runStep(const std::function<void(MarvekCar&)>& reaction, bool writesFiles,
                 const std::function<QString()>& name);
    State capture(const CampaignHistory::Checkpoint* before = nullptr) const;
    void apply(const State& target, const State& other);
    void showKeptWarnings();

    MarvekCar& form_;
    QUndoStack stack_;
    int running_ = 0;
    QStringList keptWarnings_;
    bool showingWarnings_ = false;
    // The window as the last undo or redo left it.
    std::optional<FormSnapshot> settled_;
};

}  // namespace marvek
