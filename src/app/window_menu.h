// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAction;
class QMenu;
class QString;
class QWidget;

namespace marvek {

// What the main window's actions do.
struct WindowActionRuns {
    std::function<void()> openHistory;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> openDataFolder;
};

// The main window's actions, each with its keys defined here and nowhere else: the keys work
// while the main window, or another window the actions are added to (the history window), is
// active, and the context menu shows the same actions with their keys.
struct WindowActions {
    QAction* openHistory;
    QAction* undo;
    QAction* redo;
    QAction* openDataFolder;
};

// Makes the actions, added to `window` and owned by it. Undo and redo do nothing while a
// message box is open: the box is answered first.
WindowActions addWindowActions(QWidget* window, const WindowActionRuns& runs);

// The menu of a right click on the main window's background: the campaign history, undo and
// redo of the last action that wrote a file, and the folder the data files are kept in. Undo
// and redo name the step they take ("Undo OK, battle 7, POLAND", `undoName` and `redoName`),
// and are greyed while the menu shows when there is none (an empty name).
QMenu* windowMenu(const WindowActions& actions, const QString& undoName, const QString& redoName,
                  QWidget* parent);

}  // namespace marvek
