// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

namespace marvek {

class UndoHistory;

// Ctrl+Z undoes the last action that wrote a file, Ctrl+Y and Ctrl+Shift+Z redo it, while
// `window` (a widget or a window) is the active window and no modal box is open. In a text box
// with typing of its own to undo or redo the keys go to that typing first, as players expect;
// otherwise the box would swallow them and the window's undo would seem dead there.
void installUndoKeys(QObject* window, UndoHistory& history);

}  // namespace marvek
