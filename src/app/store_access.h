// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history_window/history_access.h"

namespace marvek::history {
class HistoryStore;
}

namespace marvek {

// The history window's reader over the program's campaign history, and its writer of the
// record book's own changes; `store` must outlive it.
HistoryReader storeReader(history::HistoryStore& store);

}  // namespace marvek
