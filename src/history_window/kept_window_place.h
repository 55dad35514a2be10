// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QSplitter;
class QTableView;
class QWidget;

// The history window's place from one opening to the next and from run to run: its size and
// position, the split between the campaigns and the shown campaign, and the campaigns' sort,
// kept in the program's settings.
namespace marvek::history_view {

// The campaign table's sort as the window opens.
struct CampaignSort {
    int column;
    Qt::SortOrder order;
};

// The campaigns' sort as it was kept, of `columns` columns; else by the `started` column.
CampaignSort keptSort(int columns, int started);

// Keeps the window's size and position, the split and the campaigns' sort.
void keepWindowPlace(const QWidget& window, const QSplitter& split, const QTableView& campaigns);

// Gives the window its kept size and position, whole on the main window's screen (its parent's)
// or, the first time, a place beside the main window; and the split as it was kept. True when
// the split had nothing kept, so that the campaign table is still to be given room for rows.
bool takeWindowPlace(QWidget& window, QSplitter& split);

}  // namespace marvek::history_view
