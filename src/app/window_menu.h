// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace marvek {

// What the main window's context menu offers, and whether undo and redo have a step to take.
struct WindowMenuActions {
    std::function<void()> openHistory;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> openDataFolder;
    bool canUndo = false;
    bool canRedo = false;
};

// The menu of a right click on the main window's background: the campaign history, undo and
// redo of the last action that wrote a file, and the folder the data files are kept in. Each
// entry shows the key that does the same.
QMenu* windowMenu(const WindowMenuActions& actions, QWidget* parent);

}  // namespace marvek
