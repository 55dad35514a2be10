// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/started_parts.h"

#include "core/form_setup.h"
#include "core/form_show.h"
#include "core/interrupted_entry.h"

namespace marvek::testing {

StartedParts::StartedParts(const QString& directory, Dialogs& dialogs, History history) {
    if (history == History::With)
        store_ = std::make_unique<history::HistoryStore>(
            directory, [this](const QString& message) { warnings_.append(message); });
    form_ = createMarvekCar(directory, dialogs);
    form_->setCampaignHistory(store_.get());
    form_show(*form_);
    finishInterruptedEntry(*form_);
    if (store_)
        store_->openIfPresent();
}

// The form tells the history of its actions to the last: it goes first.
StartedParts::~StartedParts() {
    form_.reset();
    store_.reset();
}

}  // namespace marvek::testing
