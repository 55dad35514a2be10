// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace marvek {
class MainWindow;
namespace history {
class HistoryStore;
}
}  // namespace marvek

namespace marvek::testing {

// As the program wires them: the window's CAMPAIGN HISTORY reads `store` and follows it after
// every change; `store` must outlive the window.
void wireHistoryWindow(MainWindow& window, history::HistoryStore& store);

}  // namespace marvek::testing
