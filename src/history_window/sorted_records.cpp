// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/sorted_records.h"

namespace marvek::history_view {

// Answers the accessible description of the sorted column's heading and leaves other requests to
// the base proxy model; while nothing is sorted, sortColumn() is -1 and matches no section.
QVariant SortedRecords::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::AccessibleDescriptionRole && orientation == Qt::Horizontal &&
        section == sortColumn())
        return sortOrder() == Qt::AscendingOrder ? QStringLiteral("sorted ascending")
                                                 : QStringLiteral("sorted descending");
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

}  // namespace marvek::history_view
