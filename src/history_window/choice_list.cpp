// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/choice_list.h"

namespace marvek::history_view {

// Serves a filter's choice to a view as a list model: row 0 is the entry without a value, and row
// n is values_[n - 1]. setValues replaces the list, rowCount reports one row more than it holds,
// and data gives a row's text through shown_ or its raw value.
ChoiceList::ChoiceList(QString any, Shown shown, QObject* parent)
    : QAbstractListModel(parent), any_(std::move(any)), shown_(shown) {}

// The reset tells attached views to drop their indexes and read the rows again, so the swap has to
// stay between its two calls.
void ChoiceList::setValues(QStringList values) {
    beginResetModel();
    values_ = std::move(values);
    endResetModel();
}

int ChoiceList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(values_.size()) + 1;
}

QVariant ChoiceList::data(const QModelIndex& index, int role) const {
    // A row equal to size() is still an item: three values make rows 0 to 3.
    if (!index.isValid() || index.row() > values_.size())
        return {};
    const int row = index.row();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row == 0 ? any_ : shown_(values_[row - 1]);
        case Qt::UserRole:
            return row == 0 ? QVariant() : QVariant(values_[row - 1]);
        default:
            return {};
    }
}

}  // namespace marvek::history_view
