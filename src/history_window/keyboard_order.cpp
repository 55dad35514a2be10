// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/keyboard_order.h"

#include <QWidget>

namespace marvek::history_view {

void setKeyboardOrder(const std::vector<QWidget*>& stops) {
    // Starts at the second stop because each call links a pair; an empty or single-entry list
    // changes nothing.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace marvek::history_view
