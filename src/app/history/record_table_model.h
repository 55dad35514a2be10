// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <span>
#include <vector>

// A read-only table of the history's rows, one row per record, its columns given by a table:
// a heading, the text shown, and the key the column sorts by (a number or a date where the
// text would sort wrongly), and where the text shown may be cut short, the whole of it as the
// tooltip. Views sort it through a QSortFilterProxyModel on `sortRole`.
namespace marvek::history_view {

inline constexpr int sortRole = Qt::UserRole;

template <typename Record>
struct RecordColumn {
    const char* heading;
    QVariant (*shown)(const Record&);
    QVariant (*sortKey)(const Record&);  // nullptr: sorts by the text shown
    bool numeric;                        // aligned right
    QVariant (*toolTip)(const Record&) = nullptr;
};

template <typename Record>
class RecordTableModel final : public QAbstractTableModel {
public:
    explicit RecordTableModel(std::span<const RecordColumn<Record>> columns,
                              QObject* parent = nullptr)
        : QAbstractTableModel(parent), columns_(columns) {}

    void setRecords(std::vector<Record> records) {
        beginResetModel();
        records_ = std::move(records);
        endResetModel();
    }
    const std::vector<Record>& records() const { return records_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(records_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const Record& record = records_[static_cast<size_t>(index.row())];
        const RecordColumn<Record>& column = columns_[static_cast<size_t>(index.column())];
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
                return column.shown(record);
            case Qt::ToolTipRole:
                return column.toolTip ? column.toolTip(record) : QVariant();
            case sortRole:
                return column.sortKey ? column.sortKey(record) : column.shown(record);
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::AlignVCenter |
                                           (column.numeric ? Qt::AlignRight : Qt::AlignLeft));
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() ||
            (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return QAbstractTableModel::headerData(section, orientation, role);
        return QString::fromLatin1(columns_[static_cast<size_t>(section)].heading);
    }

private:
    std::span<const RecordColumn<Record>> columns_;
    std::vector<Record> records_;
};

}  // namespace marvek::history_view
