// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

#include "app/history/history_columns.h"
#include "app/history/history_view.h"
#include "app/history/sorted_records.h"
#include "history/scenario_statistics.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace marvek {

struct HistoryReader;
class RecordBookPanel;

namespace history_view {
class CampaignFilterBar;
class CampaignFilterModel;
class ScenarioStatisticsModel;
}  // namespace history_view

// "CAMPAIGN HISTORY": every recorded campaign of both games and the battles of one of them.
//
// Above, the shown campaign: the chart of its score after each battle and the points of each
// battle (score_chart.h), beside it the table of its battles. Below, the table of all
// campaigns the filter above it shows, sortable by any column, and a line per game; beside it,
// on a tab of its own, the statistics of each scenario over the same campaigns. The window
// shows the campaign the main window is playing and follows it from action to action, until the
// player selects another campaign in the table; selecting the running one again follows it again.
//
// It only reads, through a HistoryReader, and changes nothing the main window shows. It is a
// window of its own, closed with Esc or its close button and opened again as it was. It first
// opens beside the main window's controls; its place, size, sort and filter are kept in the
// program's settings (history_settings.h), and it is never larger than its screen.
class HistoryWindow final : public QWidget, public HistoryView {
public:
    explicit HistoryWindow(const HistoryReader& reader, QWidget* parent = nullptr);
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
    const history::ScenarioStatisticsTable& statisticsShown();
    void takeNewerTallies();
    std::optional<qint64> campaignToShow(const std::vector<history::CampaignRecord>& campaigns,
                                         std::optional<qint64> running) const;
    void exportCsv();
    void saveChartPng();
    // Where the file dialogs begin: the folder last chosen, else the data folder.
    QString startFolder() const;
    void warn(const QString& text);
    void battleChosen(const QModelIndex& current);
    void keepPlace() const;
    void takePlace();
    void keepSelectedInView();

    const HistoryReader& reader_;
    history_view::CampaignTableModel* campaigns_;
    history_view::CampaignFilterModel* sortedCampaigns_;
    history_view::CampaignFilterBar* filterBar_;
    history_view::BattleTableModel* battles_;
    history_view::ScenarioStatisticsModel* statistics_;
    history_view::SortedRecords* sortedStatistics_;
    QTabWidget* listTabs_;
    QTableView* statisticsTable_;
    // Read when the statistics are first shown, in campaign order; after a change only the
    // tallies of the campaigns from the first that changed (talliesFrom_) are read again.
    std::optional<history::ScenarioTallies> tallies_;
    std::optional<qint64> talliesFrom_;
    // The count of the campaigns the filter shows before countedUpTo_, the newest campaign
    // when it was made: a change of the newest campaigns counts only those again. Made anew
    // for another filter.
    std::optional<history::ScenarioCount> olderCount_;
    qint64 countedUpTo_ = 0;
    bool statisticsStale_ = true;
    QTableView* campaignTable_;
    QTableView* battleTable_;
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
    QString lastFolder_;
};

}  // namespace marvek
