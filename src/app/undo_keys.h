// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;

namespace marvek {

// In a text box with typing of its own to undo or redo, the keys of the window's `undo` and
// `redo` actions go to that typing first, as players expect; otherwise the box would swallow
// them and the window's undo would seem dead there. Where the box has nothing to undo or redo,
// the keys go to the actions, in every window they are added to.
void letTypingUndoFirst(QAction* undo, QAction* redo);

}  // namespace marvek
