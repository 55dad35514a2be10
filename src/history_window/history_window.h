// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "history/scenario_statistics.h"
#include "history_window/history_columns.h"
#include "history_window/history_view.h"
#include "history_window/history_window_widgets.h"
#include "history_window/sorted_records.h"
#include "history_window/statistics_cache.h"
#include "history_window/statistics_counting.h"

namespace marvek::history_view {
class HistoryFileActions;
class ScenarioStatisticsModel;
}  // namespace marvek::history_view

namespace marvek {

// "CAMPAIGN HISTORY": every recorded campaign of both games and the battles of one of them.
//
// Above, the shown campaign: the chart of its score after each battle and the points of each
// battle (score_chart.h), beside it the table of its battles. Below, the table of all
// campaigns the filter above it shows, sortable by any column, and a line per game; beside it,
// on a tab of its own, the statistics of each scenario over the same campaigns. The window
// shows the campaign the main window is playing and follows it from action to action, until the
// player selects another campaign in the table; selecting the running one again follows it again.
//
// It reads the history through a HistoryAccess and changes nothing the main window shows. It is a
// window of its own, closed with Esc or its close button and opened again as it was. It first
// opens clear of the main window's controls in use (window_place.h); its place, size, sort,
// filter, split and the widths the player gave columns are kept in the program's settings
// (history_settings.h), and it is never larger than its screen.
class HistoryWindow final : public QWidget, public HistoryView {
public:
    explicit HistoryWindow(HistoryAccess& access, QWidget* parent = nullptr);
    ~HistoryWindow() override;

    QWidget* widget() override { return this; }
    void refresh() override;
    bool undoOwnStep() override;
    bool redoOwnStep() override;
    void mainWindowStepTaken(const QString& said) override;
    void hallOfFameMayHaveChanged() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reload();
    void showCampaign(std::optional<qint64> campaign);
    void selectCampaignRow(std::optional<qint64> campaign);
    void campaignChosen(const QModelIndex& current);
    void sortChosen(int column);
    void filterChosen();
    void tabChosen();
    void showStatistics();
    bool countApart();
    void counted(history_view::StatisticsCounting::Counted counted);
    void showCareer();
    void comparisonChosen();
    void chooseCampaign(qint64 campaign);
    std::optional<qint64> campaignToShow(const std::vector<history::CampaignRecord>& campaigns,
                                         std::optional<qint64> running) const;
    void battleChosen(const QModelIndex& current);
    void keepPlace() const;
    void takePlace();
    void keepSelectedInView();

    HistoryAccess& access_;
    history_view::CampaignTableModel* campaigns_;
    history_view::CampaignFilterModel* sortedCampaigns_;
    history_view::CampaignFilterBar* filterBar_;
    history_view::BattleTableModel* battles_;
    history_view::ScenarioStatisticsModel* statistics_;
    history_view::SortedRecords* sortedStatistics_;
    QTabWidget* listTabs_;
    QTableView* statisticsTable_;
    history_view::StatisticsCache statisticsCache_;
    bool statisticsStale_ = true;
    history_view::StatisticsCounting* counting_;
    // Counts the changes of the history: a count begun before one is not shown.
    quint64 historyChanges_ = 0;
    bool countsApart_ = true;  // false once the history could not be read apart
    QLabel* countingLine_;
    history_view::CareerChart* careerChart_;
    bool careerStale_ = true;
    // The second campaign selected in the table, drawn beside the shown one.
    std::optional<qint64> compared_;
    std::optional<qint64> previousShown_;  // the one shown before the last choice in the table
    QTableView* campaignTable_;
    QTableView* battleTable_;
    QSplitter* split_;
    history_view::KeptColumnWidths* campaignWidths_;
    history_view::KeptColumnWidths* battleWidths_;
    history_view::KeptColumnWidths* statisticsWidths_;
    // At the first opening, until it has shown: the campaign table is given room for rows.
    bool roomForRows_ = false;
    QChartView* chartView_;
    QStackedWidget* chartPlace_;
    QLabel* noBattles_;
    QLabel* battlesHeading_;
    QLabel* gapsLine_;  // what of the shown campaign was not recorded
    QLabel* summary_;
    QLabel* status_;
    QComboBox* sortChoice_;
    RecordBookPanel* recordBook_;
    std::optional<qint64> shown_;
    bool followsRunning_ = true;
    bool stale_ = true;
    bool loaded_ = false;  // every campaign read once
    bool reloadQueued_ = false;
    bool selecting_ = false;
    bool placed_ = false;
    std::unique_ptr<history_view::HistoryFileActions> files_;
};

}  // namespace marvek
