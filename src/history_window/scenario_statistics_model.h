// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/scenario_statistics.h"

// The scenario statistics as a table for the history window: game, number and name of each
// scenario, how often it was fought, each outcome's count with its share of those, and the
// average points. An outcome that none of the rows' games has gets no column. Sorted through
// a QSortFilterProxyModel on `sortRole` (record_table_model.h): counts and points as numbers.
namespace marvek::history_view {

class ScenarioStatisticsModel final : public QAbstractTableModel {
public:
    explicit ScenarioStatisticsModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setStatistics(history::ScenarioStatisticsTable statistics);
    const history::ScenarioStatisticsTable& statistics() const { return statistics_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    history::ScenarioStatisticsTable statistics_;
    std::vector<size_t> shownOutcomes_;  // the outcomes with a column, by their index
};

}  // namespace marvek::history_view
