// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace marvek {

class HistoryAccess;

// The "CAMPAIGN HISTORY" window as the main window sees it. The window with its chart lives
// in a module of its own (history_window_host.h), so that the chart library is loaded the
// first time the window opens and not at every start of the program.
class HistoryView {
public:
    virtual ~HistoryView() = default;
    // The window itself, to show, raise and find its widgets.
    virtual QWidget* widget() = 0;
    // The history changed: the program calls it after every action that changed it. A shown
    // window reads it again as soon as the program is idle; a hidden one when it is shown.
    virtual void refresh() = 0;
    // Takes back the newest step done in the window itself (a campaign hidden or shown again,
    // a note changed)
    // while no action of the main window came after it; false when there is none.
    virtual bool undoOwnStep() = 0;
    // Puts back the step undoOwnStep() took back last, while nothing came after; false when
    // there is none.
    virtual bool redoOwnStep() = 0;
    // An undo or redo of the main window took a step: the window says so (`said`, "Undone:
    // OK, battle 7, POLAND") and forgets its own steps, which the main window's came after.
    virtual void mainWindowStepTaken(const QString& said) = 0;
    // An action of the main window ended that may have written hof.dat (ENTER HOF, RESET, an
    // undo or redo of them): a shown window counts the hall of fame's campaigns to import
    // again when the file changed.
    virtual void hallOfFameMayHaveChanged() = 0;
};

// The module's one entry point: a new window reading and writing through `access` (which must
// outlive it), a window of its own above `parent`.
using CreateHistoryView = HistoryView* (*)(HistoryAccess* access, QWidget* parent);
inline constexpr const char* createHistoryViewSymbol = "marvek_create_history_view";

}  // namespace marvek
