// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;

namespace marvek::history_view {

// Tells a screen reader each time the rows or columns of `table` change (another campaign's
// battles, a filter, a sort, an undo), so that it counts the table's cells again.
//
// Qt passes such a change to its accessibility bridge as a table-model change, which the
// Linux bridge of Qt 6.4 drops: a reader went on with the cells the table had before and asked
// for cells that were gone, each ask answered on standard error with "QAccessibleTable::child:
// Invalid index". The table is announced instead as taken out and put back, which the bridge
// passes on as its parent's children changing, and after which a reader reads it anew.
void announceTableChanges(QAbstractItemView* table);

}  // namespace marvek::history_view
