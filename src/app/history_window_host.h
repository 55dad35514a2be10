// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "history_window/history_access.h"

class QWidget;

namespace marvek {

class HistoryView;

// The main window's side of the "CAMPAIGN HISTORY" window. Nothing of the window exists until
// it is first opened: then its module, with the chart library, is loaded and the window made;
// later opens show the same window again. Refreshes before that cost nothing.
class HistoryWindowHost {
public:
    explicit HistoryWindowHost(QWidget* mainWindow);
    ~HistoryWindowHost();
    HistoryWindowHost(const HistoryWindowHost&) = delete;
    HistoryWindowHost& operator=(const HistoryWindowHost&) = delete;

    // Where the window reads and writes the history, set before the window first opens:
    // `access` must outlive the window, or the host keeps it. Without one, the window shows
    // an empty history and offers no writes.
    void setAccess(HistoryAccess& access);
    void setAccess(std::unique_ptr<HistoryAccess> access);

    // Shows the window, raised and active; false with the reason when it cannot be made.
    bool open(QString* reason);
    // The history changed: an open window shows it at once, a hidden one when it opens.
    void refresh();

    // Ctrl+Z in the history window takes back the window's own newest step first; false when
    // the window is not the active one or has none.
    bool undoOwnStep();
    // Ctrl+Y there puts back the window's own step taken back last first.
    bool redoOwnStep();
    // An undo or redo of the main window took a step: an open window's status says so.
    void mainWindowStepTaken(const QString& said);
    // An action of the main window ended that may have written hof.dat: an open window's
    // line of campaigns to import follows it.
    void hallOfFameMayHaveChanged();

    // The window, once it was opened; nullptr before.
    QWidget* window() const;

private:
    QWidget* mainWindow_;
    std::unique_ptr<HistoryAccess> kept_;
    HistoryAccess* access_;
    HistoryView* view_ = nullptr;
    QPointer<QWidget> window_;
};

// The places the window's module is looked for, in this order: beside the installed program,
// and the build tree for a program run from there.
QStringList historyModuleFiles();

}  // namespace marvek
