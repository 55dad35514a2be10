// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

#include "history_window/history_columns.h"
#include "history_window/kept_window_place.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QWidget;

namespace marvek {

class HistoryAccess;
class RecordBookPanel;

namespace history_view {

class CampaignFilterBar;
class CampaignFilterModel;
class CareerChart;
class KeptColumnWidths;
class SortedRecords;

// Small enough that the window fits a small screen (or a large scale) whole with a few
// campaigns in view.
inline constexpr QSize chartSmallest(200, 90);

// The models the history window's tables show.
struct HistoryWindowModels {
    CampaignFilterModel* sortedCampaigns;
    BattleTableModel* battles;
    SortedRecords* sortedStatistics;
};

// The widgets of the "CAMPAIGN HISTORY" window that it goes on to use, all children of it.
struct HistoryWindowWidgets {
    QSplitter* split;
    // The shown campaign: its chart, or the line saying it has no battle, and its battles.
    QChartView* chartView;
    QStackedWidget* chartPlace;
    QLabel* noBattles;
    QTableView* battleTable;
    QLabel* battlesHeading;
    QLabel* gapsLine;  // what of the shown campaign was not recorded
    // The campaigns the filter shows, their statistics and their careers, each on a tab.
    CampaignFilterBar* filterBar;
    QTableView* campaignTable;
    QComboBox* sortChoice;
    QLabel* summary;
    QTabWidget* listTabs;
    RecordBookPanel* recordBook;
    QTableView* statisticsTable;
    QLabel* countingLine;
    CareerChart* careerChart;
    KeptColumnWidths* campaignWidths;
    KeptColumnWidths* battleWidths;
    KeptColumnWidths* statisticsWidths;
    QLabel* status;
    QPushButton* exportButton;
    QPushButton* pngButton;
    QPushButton* closeButton;
    // The keyboard order, as the guide gives it.
    std::vector<QWidget*> stops;
};

// Makes the window's widgets and lays them out in `window`, as the guide shows them: above,
// the shown campaign; below, the tabs of the campaigns the filter shows; under both, the
// status and the buttons. The record book's panel writes through `access` and offers what it
// can; `changed` and `told` are its calls back to the window.
HistoryWindowWidgets buildHistoryWindowWidgets(QWidget& window, HistoryAccess& access,
                                               const HistoryWindowModels& models, CampaignSort sort,
                                               std::function<void()> changed,
                                               std::function<void(const QString&)> told);

}  // namespace history_view
}  // namespace marvek
