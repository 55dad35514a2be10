// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_wiring.h"

#include <memory>

#include "app/main_window.h"
#include "app/store_access.h"
#include "history/history_store.h"

namespace marvek::testing {

void wireHistoryWindow(MainWindow& window, history::HistoryStore& store) {
    window.setHistoryAccess(std::make_unique<StoreHistoryAccess>(store));
    // Qt drops the connection when either side is destroyed, so a restarted window must be wired
    // anew. Wiring one window twice would connect it twice.
    QObject::connect(&store, &history::HistoryStore::changed, &window, &MainWindow::historyChanged);
}

}  // namespace marvek::testing
