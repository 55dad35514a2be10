// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace marvek::history_view {

// Gives every button and check box of the history window an accessible description of what
// it does, so that a screen reader says more than the caption; one the table does not know
// is described by its tooltip.
void describeButtons(QWidget* window);

// On an empty history "Back up history…", "Export CSV…" and "Save chart as PNG…" have
// nothing to work on: greyed, each with a tooltip saying why; offered again once the history
// holds a campaign.
void offerWhatTheHistoryHolds(QWidget* window, bool historyEmpty);

}  // namespace marvek::history_view
