// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/room_for_rows.h"

#include <QHeaderView>
#include <QLayout>
#include <QSplitter>
#include <QTableView>
#include <algorithm>

namespace marvek::history_view {

// Measures how many pixels of height the table's viewport lacks for the rows, then shifts that
// much from the first part to the second, stopping at the first part's smallest height.
void giveRowsRoom(QSplitter& split, const QTableView& table, int rows) {
    if (split.count() != 2)
        return;
    // A pending layout is applied first, because the heights read below could otherwise be out of
    // date.
    if (QLayout* layout = split.window()->layout())
        layout->activate();
    const int missing =
        rows * table.verticalHeader()->defaultSectionSize() - table.viewport()->height();
    const QWidget* first = split.widget(0);
    QList<int> sizes = split.sizes();
    const int smallest = first->minimumSize().height() > 0 ? first->minimumSize().height()
                                                           : first->minimumSizeHint().height();
    const int given = std::min(missing, sizes[0] - smallest);
    if (given <= 0)
        return;
    sizes[0] -= given;
    sizes[1] += given;
    split.setSizes(sizes);
}

}  // namespace marvek::history_view
