// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

// A read-only table of the history's rows, one row per record, its columns given by a table:
// a heading, the text shown, and the key the column sorts by (a number or a date where the
// text would sort wrongly), and where the text shown may be cut short, the whole of it as the
// tooltip and the text a screen reader reads. Views sort it through a QSortFilterProxyModel on
// `sortRole`.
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
        sortKeys_.clear();
        endResetModel();
    }
    // Puts `tail` in place of the records from row `first` on, telling views of those rows
    // alone: a long history changes at its end.
    void replaceTail(std::size_t first, std::vector<Record> tail) {
        first = std::min(first, records_.size());
        const std::size_t kept = std::min(records_.size() - first, tail.size());
        const auto row = [](std::size_t at) { return static_cast<int>(at); };
        sortKeys_.resize(std::min(sortKeys_.size(), first));
        std::move(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(kept),
                  records_.begin() + static_cast<std::ptrdiff_t>(first));
        if (kept > 0)
            Q_EMIT dataChanged(index(row(first), 0),
                               index(row(first + kept - 1), columnCount() - 1));
        const std::size_t end = first + kept;
        if (records_.size() > end) {
            beginRemoveRows({}, row(end), row(records_.size() - 1));
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(end), records_.end());
            sortKeys_.resize(std::min(sortKeys_.size(), records_.size()));
            endRemoveRows();
        } else if (tail.size() > kept) {
            beginInsertRows({}, row(end), row(first + tail.size() - 1));
            std::move(tail.begin() + static_cast<std::ptrdiff_t>(kept), tail.end(),
                      std::back_inserter(records_));
            endInsertRows();
        }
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
                return column.shown(record);
            case Qt::AccessibleTextRole: {
                // A screen reader is given the whole of a text the table draws cut.
                const QVariant whole = column.toolTip ? column.toolTip(record) : QVariant();
                return whole.toString().isEmpty() ? column.shown(record) : whole;
            }
            case Qt::ToolTipRole:
                return column.toolTip ? column.toolTip(record) : QVariant();
            case sortRole:
                return sortKey(index.row(), index.column());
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
    // A sort of thousands of rows asks for each row's key many times: the keys of the column
    // sorted are made once, from the records, up to the last record, and made again from
    // the first record that changed.
    const QVariant& sortKey(int row, int column) const {
        if (column != keyedColumn_) {
            keyedColumn_ = column;
            sortKeys_.clear();
        }
        const RecordColumn<Record>& keyed = columns_[static_cast<size_t>(column)];
        if (sortKeys_.empty())
            sortKeys_.reserve(records_.size());
        for (std::size_t r = sortKeys_.size(); r < records_.size(); ++r)
            sortKeys_.push_back(keyed.sortKey ? keyed.sortKey(records_[r])
                                              : keyed.shown(records_[r]));
        return sortKeys_[static_cast<size_t>(row)];
    }

    std::span<const RecordColumn<Record>> columns_;
    std::vector<Record> records_;
    mutable int keyedColumn_ = -1;
    mutable std::vector<QVariant> sortKeys_;
};

}  // namespace marvek::history_view
