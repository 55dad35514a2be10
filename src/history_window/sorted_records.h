// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

namespace marvek::history_view {

// A table of the history in the order the player chose. The sorted column's heading tells a
// screen reader which way it is sorted, as the arrow on it shows.
class SortedRecords : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

}  // namespace marvek::history_view
