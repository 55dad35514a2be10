// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class QWidget;

// The order in which Tab and Shift+Tab go through the history window's controls.
namespace marvek::history_view {

// Chains `stops`, controls of one window, in this order in the window's focus chain, the
// first after the last, so that Tab goes from each to the next shown and enabled one and
// Shift+Tab back. A control that hands its focus to another (a focus proxy) is a stop of its
// own for Tab wherever it lies in the chain: the window's containers have none.
void setKeyboardOrder(const std::vector<QWidget*>& stops);

}  // namespace marvek::history_view
