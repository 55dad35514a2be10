// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/history_window.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/focus_ring.h"
#include "form/whole_file_writer.h"
#include "history/history_csv.h"
#include "history_window/announced_table.h"
#include "history_window/battle_columns_shown.h"
#include "history_window/button_texts.h"
#include "history_window/campaign_filter.h"
#include "history_window/campaign_filter_bar.h"
#include "history_window/campaign_search.h"
#include "history_window/career_chart.h"
#include "history_window/game_summary.h"
#include "history_window/history_access.h"
#include "history_window/history_file_actions.h"
#include "history_window/history_settings.h"
#include "history_window/history_window_widgets.h"
#include "history_window/kept_column_widths.h"
#include "history_window/kept_window_place.h"
#include "history_window/record_book_panel.h"
#include "history_window/room_for_rows.h"
#include "history_window/scenario_statistics_model.h"
#include "history_window/score_chart.h"
#include "history_window/shown_values.h"
#include "history_window/window_place.h"

namespace marvek {

namespace {

using history::BattleRecord;
using history::CampaignRecord;
using namespace history_view;

const QString historyTitle = QStringLiteral("CAMPAIGN HISTORY");
// How many campaigns the table has room for at the first opening, where the chart can give it.
constexpr int campaignRowsShown = 5;

QString campaignTitle(const CampaignRecord& campaign) {
    QStringList about{campaign.game, campaign.type, campaign.difficulty};
    about.removeAll(QString());
    return QStringLiteral("%1 (%2)").arg(shownName(campaign.player),
                                         about.join(QStringLiteral(", ")));
}

// The campaign `id` of `campaigns`, kept in the order of their ids; null when there is none.
const CampaignRecord* campaignOf(const std::vector<CampaignRecord>& campaigns, qint64 id) {
    const auto found = campaignsFrom(campaigns, id);
    return found != campaigns.end() && found->id == id ? &*found : nullptr;
}

}  // namespace

HistoryWindow::HistoryWindow(HistoryAccess& access, QWidget* parent)
    : QWidget(parent, Qt::Window),
      access_(access),
      campaigns_(new CampaignTableModel(campaignColumns(), this)),
      sortedCampaigns_(new CampaignFilterModel(campaigns_, this)),
      battles_(new BattleTableModel(battleColumns(), this)),
      statistics_(new ScenarioStatisticsModel(this)),
      sortedStatistics_(new SortedRecords(this)) {
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(historyTitle);
    setAccessibleName(historyTitle);

    sortedCampaigns_->setFilter(keptCampaignFilter());
    sortedStatistics_->setSourceModel(statistics_);
    sortedStatistics_->setSortRole(sortRole);
    sortedStatistics_->setSortCaseSensitivity(Qt::CaseInsensitive);

    const CampaignSort sort = history_view::keptSort(campaigns_->columnCount(), startedColumn());
    HistoryWindowWidgets w = buildHistoryWindowWidgets(
        *this, access_, {sortedCampaigns_, battles_, sortedStatistics_}, sort, [this] { reload(); },
        [this](const QString& text) { status_->setText(text); });
    split_ = w.split;
    chartView_ = w.chartView;
    chartPlace_ = w.chartPlace;
    noBattles_ = w.noBattles;
    battleTable_ = w.battleTable;
    battlesHeading_ = w.battlesHeading;
    gapsLine_ = w.gapsLine;
    filterBar_ = w.filterBar;
    campaignTable_ = w.campaignTable;
    sortChoice_ = w.sortChoice;
    summary_ = w.summary;
    listTabs_ = w.listTabs;
    recordBook_ = w.recordBook;
    statisticsTable_ = w.statisticsTable;
    countingLine_ = w.countingLine;
    careerChart_ = w.careerChart;
    campaignWidths_ = w.campaignWidths;
    battleWidths_ = w.battleWidths;
    statisticsWidths_ = w.statisticsWidths;
    status_ = w.status;
    files_ = std::make_unique<HistoryFileActions>(*this, access_, *status_);
    counting_ = new StatisticsCounting(
        [this](StatisticsCounting::Counted counted) { this->counted(std::move(counted)); }, this);
    careerChart_->onPicked([this](qint64 campaign) { chooseCampaign(campaign); });

    connect(campaignTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { campaignChosen(current); });
    // Ctrl+click selects a second campaign, whose score the chart draws beside.
    campaignTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(campaignTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryWindow::comparisonChosen);
    connect(battleTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { battleChosen(current); });
    connect(campaignTable_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column) { sortChoice_->setCurrentIndex(column); });
    connect(sortChoice_, &QComboBox::activated, this, &HistoryWindow::sortChosen);
    filterBar_->onChange([this] { filterChosen(); });
    connect(listTabs_, &QTabWidget::currentChanged, this, &HistoryWindow::tabChosen);
    connect(w.exportButton, &QPushButton::clicked, this,
            [this] { files_->exportCsv(sortedCampaigns_->filter()); });
    connect(w.pngButton, &QPushButton::clicked, this,
            [this] { files_->saveChartPng(*chartView_); });
    connect(w.closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* ring = new FocusRing(this);
    ring->setObjectName(QStringLiteral("focusRing"));
    for (QWidget* stop : w.stops)
        ring->watch(stop);

    history_view::describeButtons(this);
    for (QAbstractItemView* table : {campaignTable_, battleTable_, statisticsTable_})
        history_view::announceTableChanges(table);
    showCampaign(std::nullopt);
    campaignTable_->setFocus();
}

HistoryWindow::~HistoryWindow() {
    if (isVisible())
        keepPlace();
    delete chartView_->chart();
}

void HistoryWindow::refresh() {
    ++historyChanges_;
    // A change the window did not make itself is an action of the main window, newer than
    // the window's own hides and shows.
    if (!recordBook_->writing())
        recordBook_->forgetHiding();
    stale_ = true;
    // Read again once the action that changed the history has finished and the main window
    // shows it: the action does not wait for the window, and a burst of changes (an undo of
    // several files) is read once.
    if (isVisible() && !reloadQueued_) {
        reloadQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            reloadQueued_ = false;
            if (stale_ && isVisible())
                reload();
        });
    }
}

void HistoryWindow::showEvent(QShowEvent* event) {
    if (!placed_)
        takePlace();
    // What the last opening said about a saved file is old news now.
    status_->clear();
    // hof.dat changes with the main window's entries and resets; counted at each opening.
    recordBook_->countImports();
    if (stale_)
        reload();
    QWidget::showEvent(event);
    // Once the window manager has framed it: the frame too stays on the screen.
    QTimer::singleShot(0, this, [this] {
        const QScreen* shownOn = screen();
        if (!shownOn)
            return;
        const QRect frame = frameGeometry();
        const QRect fitted = history_view::onScreen(frame, shownOn->availableGeometry());
        if (fitted != frame) {
            resize(size() - (frame.size() - fitted.size()));
            move(fitted.topLeft());
        }
        if (std::exchange(roomForRows_, false))
            history_view::giveRowsRoom(*split_, *campaignTable_, campaignRowsShown);
        keepSelectedInView();
    });
}

void HistoryWindow::closeEvent(QCloseEvent* event) {
    keepPlace();
    QWidget::closeEvent(event);
}

void HistoryWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepSelectedInView();
}

void HistoryWindow::keepPlace() const {
    history_view::keepWindowPlace(*this, *split_, *campaignTable_);
}

void HistoryWindow::takePlace() {
    placed_ = true;
    roomForRows_ = history_view::takeWindowPlace(*this, *split_);
}

void HistoryWindow::keepSelectedInView() {
    const QModelIndex current = campaignTable_->currentIndex();
    if (current.isValid())
        campaignTable_->scrollTo(current);
}

void HistoryWindow::reload() {
    stale_ = false;
    ++historyChanges_;
    // After an action only its campaigns are read again, the newest ones: a history of
    // thousands of campaigns is read whole only when the window first shows it.
    const bool followsChanges = access_.can(HistoryAccess::Capability::FollowsChanges);
    const std::optional<qint64> from =
        followsChanges ? access_.changedFrom() : HistoryAccess::anyCampaign;
    const bool whole = !loaded_ || !followsChanges || from == HistoryAccess::anyCampaign;
    if (whole) {
        campaigns_->setRecords(access_.campaigns());
        loaded_ = true;
        filterBar_->offer(campaigns_->records());
    } else if (!from) {
        return;
    } else {
        const std::vector<CampaignRecord>& known = campaigns_->records();
        const auto first = static_cast<std::size_t>(campaignsFrom(known, *from) - known.begin());
        const std::vector<CampaignRecord> before(known.begin() + static_cast<std::ptrdiff_t>(first),
                                                 known.end());
        campaigns_->replaceTail(first, access_.campaignsFrom(*from));
        const std::vector<CampaignRecord>& now = campaigns_->records();
        filterBar_->offerChange(
            now, before, std::span(now.begin() + static_cast<std::ptrdiff_t>(first), now.end()));
    }
    sortedCampaigns_->setFilter(withBattlesMatching(sortedCampaigns_->filter(),
                                                    sortedCampaigns_->filter(), access_,
                                                    whole ? HistoryAccess::anyCampaign : from));
    const std::vector<CampaignRecord>& campaigns = campaigns_->records();
    history_view::offerWhatTheHistoryHolds(this, campaigns.empty());
    const std::optional<qint64> running = access_.runningCampaign();
    const std::optional<qint64> shown = campaignToShow(campaigns, running);
    summary_->setText(gameSummaries(campaigns, sortedCampaigns_->filter()).join(QLatin1Char('\n')));
    if (whole)
        campaignWidths_->fit();
    // The campaign drawn beside the shown one follows as it does.
    if (whole || shown != shown_ || (shown && *shown >= *from) ||
        (compared_ && *compared_ >= *from))
        showCampaign(shown);
    selectCampaignRow(shown);
    // The tallies follow as the campaigns do, once the statistics are shown.
    if (whole || !access_.can(HistoryAccess::Capability::TalliesFrom))
        statisticsCache_.forgetAll();
    else
        statisticsCache_.campaignsChangedFrom(*from);
    statisticsStale_ = true;
    careerStale_ = true;
    tabChosen();
}

// The campaign followed or chosen while the filter shows it; else the running one, else the
// latest one shown; none when the filter shows none.
std::optional<qint64> HistoryWindow::campaignToShow(const std::vector<CampaignRecord>& campaigns,
                                                    std::optional<qint64> running) const {
    const CampaignFilter& filter = sortedCampaigns_->filter();
    const auto shows = [&](std::optional<qint64> id) {
        const CampaignRecord* campaign = id ? campaignOf(campaigns, *id) : nullptr;
        return campaign && filter.shows(*campaign);
    };
    if (followsRunning_ && shows(running))
        return running;
    if (shows(shown_))
        return shown_;
    if (shows(running))
        return running;
    for (auto c = campaigns.rbegin(); c != campaigns.rend(); ++c) {
        if (filter.shows(*c))
            return c->id;
    }
    return std::nullopt;
}

void HistoryWindow::filterChosen() {
    const CampaignFilter filter = withBattlesMatching(
        filterBar_->filter(), sortedCampaigns_->filter(), access_, std::nullopt);
    sortedCampaigns_->setFilter(filter);
    keepCampaignFilter(filter);
    const std::vector<CampaignRecord>& campaigns = campaigns_->records();
    summary_->setText(gameSummaries(campaigns, filter).join(QLatin1Char('\n')));
    const std::optional<qint64> running = access_.runningCampaign();
    const std::optional<qint64> shown = campaignToShow(campaigns, running);
    if (shown != shown_)
        showCampaign(shown);
    selectCampaignRow(shown);
    statisticsCache_.filterChanged();
    statisticsStale_ = true;
    careerStale_ = true;
    tabChosen();
}

void HistoryWindow::tabChosen() {
    if (listTabs_->currentWidget() == statisticsTable_)
        showStatistics();
    else if (listTabs_->currentWidget() == careerChart_)
        showCareer();
}

// The statistics of the campaigns the filter shows, counted again when the history or the
// filter changed since: the older campaigns' count is kept, and the newest campaigns' tallies
// are counted on after it, in the order a count of all of them takes. Reading every tally and
// counting them all is done apart, and shown when it is done; the window answers meanwhile.
// Only while they are shown: the window opens and follows the history without them.
void HistoryWindow::showStatistics() {
    if (!statisticsStale_ || counting_->counting())
        return;
    if (!statisticsCache_.counted() && countApart())
        return;
    statisticsStale_ = false;
    const history::ScenarioCount count = statisticsCache_.count(
        campaigns_->records(), sortedCampaigns_->filter(),
        [this] { return access_.scenarioTallies(); },
        [this](qint64 from) { return access_.scenarioTalliesFrom(from); });
    statistics_->setStatistics(count.table());
    statisticsWidths_->fit();
    countingLine_->hide();
    statisticsTable_->setAccessibleDescription(QString());
}

// True when the count was begun apart; the tab says it is counting until it is done.
bool HistoryWindow::countApart() {
    if (!countsApart_ || !access_.can(HistoryAccess::Capability::TalliesApart))
        return false;
    if (!statisticsCache_.beginCountApart(
            [this](qint64 from) { return access_.scenarioTalliesFrom(from); }))
        return false;
    counting_->start(
        {historyChanges_, [&access = access_] { return access.scenarioTalliesApart(); },
         statisticsCache_.tallies(), campaigns_->records(), sortedCampaigns_->filter()});
    countingLine_->show();
    statisticsTable_->setAccessibleDescription(countingLine_->text());
    return true;
}

// A count made apart: taken where the history has not changed since it began, the count too
// where the filter has not; then shown, or begun again.
void HistoryWindow::counted(StatisticsCounting::Counted result) {
    if (!result.tallies) {
        countsApart_ = false;
    } else if (result.history == historyChanges_) {
        const bool sameFilter = result.filter == sortedCampaigns_->filter();
        statisticsCache_.takeCounted(std::move(result.tallies),
                                     sameFilter ? std::move(result.olderCount) : std::nullopt,
                                     result.countedUpTo);
    }
    if (listTabs_->currentWidget() == statisticsTable_)
        showStatistics();
    else
        countingLine_->hide();
}

void HistoryWindow::showCareer() {
    if (!careerStale_)
        return;
    careerStale_ = false;
    careerChart_->setCampaigns(campaigns_->records(),
                               [&filter = sortedCampaigns_->filter()](const CampaignRecord& c) {
                                   return filter.shows(c);
                               });
    careerChart_->setSelected(shown_);
}

// A campaign picked in the career view, selected in the table as a click there selects it.
void HistoryWindow::chooseCampaign(qint64 campaign) {
    const auto& records = campaigns_->records();
    const CampaignRecord* record = campaignOf(records, campaign);
    if (!record)
        return;
    const QModelIndex index = sortedCampaigns_->mapFromSource(
        campaigns_->index(static_cast<int>(record - records.data()), 0));
    if (index.isValid())
        campaignTable_->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void HistoryWindow::selectCampaignRow(std::optional<qint64> campaign) {
    selecting_ = true;
    campaignTable_->clearSelection();
    const auto& records = campaigns_->records();
    if (const CampaignRecord* record = campaign ? campaignOf(records, *campaign) : nullptr) {
        const QModelIndex index = sortedCampaigns_->mapFromSource(
            campaigns_->index(static_cast<int>(record - records.data()), 0));
        campaignTable_->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        campaignTable_->scrollTo(index);
    }
    // The campaign drawn beside it stays selected while the filter shows it.
    const CampaignRecord* compared = compared_ ? campaignOf(records, *compared_) : nullptr;
    const QModelIndex comparedIndex = compared
                                          ? sortedCampaigns_->mapFromSource(campaigns_->index(
                                                static_cast<int>(compared - records.data()), 0))
                                          : QModelIndex();
    if (comparedIndex.isValid() && compared_ != campaign)
        campaignTable_->selectionModel()->select(
            comparedIndex, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    else
        compared_.reset();
    selecting_ = false;
}

void HistoryWindow::campaignChosen(const QModelIndex& current) {
    if (selecting_ || !current.isValid())
        return;
    previousShown_ = shown_;
    const int row = sortedCampaigns_->mapToSource(current).row();
    const qint64 id = campaigns_->records()[static_cast<size_t>(row)].id;
    const std::optional<qint64> running = access_.runningCampaign();
    followsRunning_ = running == id;
    showCampaign(id);
}

// Two campaigns selected: the one shown first, and the one Ctrl+click added, drawn beside it.
void HistoryWindow::comparisonChosen() {
    if (selecting_)
        return;
    std::vector<qint64> selected;
    for (const QModelIndex& row : campaignTable_->selectionModel()->selectedRows())
        selected.push_back(
            campaigns_->records()[static_cast<size_t>(sortedCampaigns_->mapToSource(row).row())]
                .id);
    std::optional<qint64> shown = shown_;
    std::optional<qint64> compared;
    if (selected.size() == 2 && shown_ &&
        std::find(selected.begin(), selected.end(), *shown_) != selected.end()) {
        const qint64 other = selected[0] == *shown_ ? selected[1] : selected[0];
        if (previousShown_ == other) {
            compared = shown_;
            shown = other;
        } else {
            compared = other;
        }
    }
    if (shown == shown_ && compared == compared_)
        return;
    compared_ = compared;
    const std::optional<qint64> running = access_.runningCampaign();
    followsRunning_ = shown && running == shown;
    showCampaign(shown);
}

void HistoryWindow::showCampaign(std::optional<qint64> campaign) {
    shown_ = campaign;
    careerChart_->setSelected(campaign);
    std::vector<BattleRecord> battles;
    QStringList notRecorded;
    QString title = campaigns_->records().empty() ? QStringLiteral("No campaign recorded yet")
                                                  : QStringLiteral("No campaign shown");
    QString wholeName;
    const CampaignRecord* record =
        campaign ? campaignOf(campaigns_->records(), *campaign) : nullptr;
    // Told once: a focused button turned off on the way would hand the focus to the next one.
    recordBook_->showCampaign(record);
    if (record) {
        title = campaignTitle(*record);
        wholeName = wholeNameTip(record->player);
        battles = access_.battles(record->id);
        notRecorded = access_.notRecorded(record->id);
    }
    // Said beside the battles, so that a missing number in them is not taken for a mistake.
    gapsLine_->setText(notRecorded.join(QStringLiteral("; ")));
    gapsLine_->setVisible(!notRecorded.isEmpty());
    // Brought along in place where it can be: a new chart is laid out whole and the old one's
    // bars deleted one by one, which would cost the most of an OK.
    if (!history_view::bringScoreChart(chartView_->chart(), battles, title)) {
        QChart* old = chartView_->chart();
        QChart* chart = history_view::scoreChart(battles, title);
        // Not as high as its title, axes and legend would have it: at a large scale on a small
        // screen the campaigns below come first. Before the view takes it, which never lowers
        // its own smallest size again.
        chart->setMinimumSize(chartSmallest);
        chartView_->setChart(chart);
        delete old;
    }
    std::vector<BattleRecord> comparedBattles;
    QString comparedTitle;
    const CampaignRecord* compared = compared_ && compared_ != campaign
                                         ? campaignOf(campaigns_->records(), *compared_)
                                         : nullptr;
    if (compared && sortedCampaigns_->filter().shows(*compared)) {
        comparedBattles = access_.battles(compared->id);
        comparedTitle = campaignTitle(*compared);
    }
    history_view::compareScores(chartView_->chart(), battles, title, comparedBattles,
                                comparedTitle);
    chartView_->setAccessibleDescription(
        QStringLiteral("%1; its battles are in the Battles table, next in the tab order")
            .arg(title));
    noBattles_->setText(campaign ? QStringLiteral("No battle recorded for %1").arg(title) : title);
    chartPlace_->setCurrentWidget(battles.empty() ? static_cast<QWidget*>(noBattles_) : chartView_);
    battlesHeading_->setText(campaign ? QStringLiteral("&Battles of %1").arg(title)
                                      : QStringLiteral("&Battles"));
    battlesHeading_->setToolTip(wholeName);
    chartView_->setToolTip(wholeName);
    noBattles_->setToolTip(wholeName);
    history_view::showCollapseColumnsOf(
        battleTable_, campaign ? campaignOf(campaigns_->records(), *campaign) : nullptr, battles);
    battles_->setRecords(std::move(battles));
    recordBook_->showBattle(nullptr);
    // The columns fit the rows in view and a few more: the newest battles, at the bottom, are
    // in view first. Then again, for a scroll bar the new widths bring takes a row's height.
    if (battles_->rowCount() > 0)
        battleTable_->scrollToBottom();
    battleWidths_->fit();
    if (battles_->rowCount() > 0)
        battleTable_->scrollToBottom();
}

void HistoryWindow::battleChosen(const QModelIndex& current) {
    const auto& records = battles_->records();
    recordBook_->showBattle(current.isValid() && static_cast<size_t>(current.row()) < records.size()
                                ? &records[static_cast<size_t>(current.row())]
                                : nullptr);
}

bool HistoryWindow::undoOwnStep() {
    return recordBook_->undoOwnStep();
}

bool HistoryWindow::redoOwnStep() {
    return recordBook_->redoOwnStep();
}

void HistoryWindow::mainWindowStepTaken(const QString& said) {
    recordBook_->forgetHiding();
    status_->setText(said);
}

void HistoryWindow::hallOfFameMayHaveChanged() {
    if (isVisible())
        recordBook_->countImportsIfHallOfFameChanged();
}

void HistoryWindow::sortChosen(int column) {
    QHeaderView* header = campaignTable_->horizontalHeader();
    // Choosing the sorted column again turns the order round, as a second click on a heading.
    const Qt::SortOrder order = header->sortIndicatorSection() == column &&
                                        header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    campaignTable_->sortByColumn(column, order);
}

}  // namespace marvek

// The module's entry point, looked up by name when the window is first opened.
extern "C" Q_DECL_EXPORT marvek::HistoryView* marvek_create_history_view(
    marvek::HistoryAccess* access, QWidget* parent) {
    return new marvek::HistoryWindow(*access, parent);
}
