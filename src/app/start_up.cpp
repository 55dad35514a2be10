// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include "app/main_window.h"
#include "core/form_show.h"
#include "core/interrupted_entry.h"

namespace marvek {

// Puts the window on screen before the load, and sets the focus last, after the steps that work on
// the form.
void startUp(MainWindow& window, MarvekCar& form) {
    window.showMaximized();
    window.raise();
    window.activateWindow();
    form_show(form);
    finishInterruptedEntry(form);
    window.focusFirstInTabOrder();
}

}  // namespace marvek
