// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSplitter;
class QTableView;

namespace marvek::history_view {

// Moves the handle of `split`, whose second part holds `table`, so that the table has room
// for `rows` rows where the first part can give it, down to that part's smallest size: a
// small screen or a large scale still shows a few campaigns under the chart.
void giveRowsRoom(QSplitter& split, const QTableView& table, int rows);

}  // namespace marvek::history_view
