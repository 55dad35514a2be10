// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/history_window_widgets.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "history_window/campaign_filter.h"
#include "history_window/campaign_filter_bar.h"
#include "history_window/career_chart.h"
#include "history_window/elided_label.h"
#include "history_window/history_access.h"
#include "history_window/history_settings.h"
#include "history_window/kept_column_widths.h"
#include "history_window/keyboard_order.h"
#include "history_window/record_book_panel.h"
#include "history_window/sorted_records.h"

namespace marvek::history_view {

namespace {

QTableView* recordTable(QAbstractItemModel* model, const QString& name, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of walking its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as high as their line of text needs, not the style's taller default: at a large
    // scale the window still shows a few campaigns under the chart.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    // Columns are fitted to the rows in view and a few more, not to every row of a long
    // history: measuring a thousand campaigns' cells cost more than reading them.
    table->horizontalHeader()->setResizeContentsPrecision(40);
    return table;
}

QLabel* heading(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setBuddy(buddy);
    return label;
}

// A tab's Alt key goes on to the table on it, also when the tab is the one shown already: the
// page itself, or the control named for it. (Not a focus proxy of the page's: Tab would stop at
// the page wherever it lies in the focus chain and go back to the table.)
class FocusPageOnShortcut final : public QObject {
public:
    explicit FocusPageOnShortcut(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {
        tabs->tabBar()->installEventFilter(this);
    }
    void focusOn(QWidget* page, QWidget* control) { controls_.insert(page, control); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            watched->event(event);
            if (QWidget* page = tabs_->currentWidget())
                controls_.value(page, page)->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTabWidget* tabs_;
    QHash<QWidget*, QWidget*> controls_;
};

}  // namespace

HistoryWindowWidgets buildHistoryWindowWidgets(QWidget& window, HistoryAccess& access,
                                               const HistoryWindowModels& models, CampaignSort sort,
                                               std::function<void()> changed,
                                               std::function<void(const QString&)> told) {
    HistoryWindowWidgets w;
    auto* split = new QSplitter(Qt::Vertical, &window);
    split->setObjectName(QStringLiteral("historySplit"));
    split->setChildrenCollapsible(false);
    w.split = split;

    // The shown campaign: its chart and its battles.
    auto* campaignPart = new QWidget(split);
    w.chartView = new QChartView(campaignPart);
    w.chartView->setObjectName(QStringLiteral("scoreChart"));
    w.chartView->setAccessibleName(QStringLiteral("Score chart"));
    w.chartView->setRenderHint(QPainter::Antialiasing);
    w.chartView->setMinimumSize(chartSmallest);
    w.chartView->setFocusPolicy(Qt::StrongFocus);
    w.noBattles = new QLabel(campaignPart);
    w.noBattles->setObjectName(QStringLiteral("noBattles"));
    w.noBattles->setAlignment(Qt::AlignCenter);
    w.noBattles->setTextFormat(Qt::PlainText);
    w.noBattles->setWordWrap(true);
    // A name too long for a line is cut rather than widening the window past a small screen;
    // the whole of it is in the tooltip.
    QSizePolicy cutWhenNarrow = w.noBattles->sizePolicy();
    cutWhenNarrow.setHorizontalPolicy(QSizePolicy::Ignored);
    w.noBattles->setSizePolicy(cutWhenNarrow);
    w.chartPlace = new QStackedWidget(campaignPart);
    w.chartPlace->addWidget(w.chartView);
    w.chartPlace->addWidget(w.noBattles);
    w.battleTable = recordTable(models.battles, QStringLiteral("battleTable"), campaignPart);
    w.battleTable->setAccessibleName(QStringLiteral("Battles"));
    w.battlesHeading = heading(QStringLiteral("&Battles"), w.battleTable, campaignPart);
    w.gapsLine = new QLabel(campaignPart);
    w.gapsLine->setObjectName(QStringLiteral("gapsLine"));
    w.gapsLine->setWordWrap(true);
    w.gapsLine->hide();
    auto* battleColumn = new QVBoxLayout;
    battleColumn->addWidget(w.battlesHeading);
    battleColumn->addWidget(w.battleTable);
    battleColumn->addWidget(w.gapsLine);
    auto* campaignRow = new QHBoxLayout(campaignPart);
    campaignRow->setContentsMargins(0, 0, 0, 0);
    campaignRow->addWidget(w.chartPlace, 3);
    campaignRow->addLayout(battleColumn, 2);

    // The campaigns the filter shows, and a line per game.
    auto* listPart = new QWidget(split);
    w.filterBar = new CampaignFilterBar(listPart);
    w.filterBar->setFilter(models.sortedCampaigns->filter());
    w.campaignTable =
        recordTable(models.sortedCampaigns, QStringLiteral("campaignTable"), listPart);
    w.campaignTable->setAccessibleName(QStringLiteral("Campaigns"));
    w.campaignTable->setSortingEnabled(true);
    w.campaignTable->sortByColumn(sort.column, sort.order);
    w.sortChoice = new QComboBox(listPart);
    w.sortChoice->setObjectName(QStringLiteral("sortChoice"));
    w.sortChoice->setAccessibleName(QStringLiteral("Sort campaigns by"));
    for (const auto& column : campaignColumns())
        w.sortChoice->addItem(QString::fromLatin1(column.heading));
    w.sortChoice->setCurrentIndex(w.campaignTable->horizontalHeader()->sortIndicatorSection());
    auto* sortLabel = new QLabel(QStringLiteral("&Sort by:"), listPart);
    sortLabel->setBuddy(w.sortChoice);
    w.summary = new QLabel(listPart);
    w.summary->setObjectName(QStringLiteral("gameSummaries"));
    w.summary->setTextFormat(Qt::PlainText);
    w.summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w.summary->setWordWrap(true);
    w.listTabs = new QTabWidget(listPart);
    w.listTabs->setObjectName(QStringLiteral("campaignTabs"));
    // The tab bar is a stop of the keyboard order of its own, not the tabs' focus proxy, which
    // Tab would stop at too.
    w.listTabs->setFocusProxy(nullptr);
    w.listTabs->setFocusPolicy(Qt::NoFocus);
    auto* campaignsPage = new QWidget(w.listTabs);
    w.recordBook = new RecordBookPanel(access, std::move(changed), std::move(told), campaignsPage);
    w.recordBook->focusAfterHiding(w.campaignTable);
    // The shown campaign's note stands under its battles; its buttons share the line of the
    // sort, which adds no height to a window that has to fit a small screen.
    battleColumn->addWidget(w.recordBook->noteLine());
    auto* listHead = new QHBoxLayout;
    listHead->addStretch(1);
    for (QWidget* button : w.recordBook->noteButtons())
        listHead->addWidget(button);
    listHead->addWidget(sortLabel);
    listHead->addWidget(w.sortChoice);
    auto* campaignsColumn = new QVBoxLayout(campaignsPage);
    // The tab's frame is margin enough, and the window has to fit a small screen.
    campaignsColumn->setContentsMargins(0, 0, 0, 0);
    campaignsColumn->addLayout(listHead);
    campaignsColumn->addWidget(w.campaignTable);
    campaignsColumn->addWidget(w.recordBook);
    w.listTabs->addTab(campaignsPage, QStringLiteral("&Campaigns"));

    // Each scenario's battles over the campaigns the filter shows.
    w.statisticsTable =
        recordTable(models.sortedStatistics, QStringLiteral("scenarioStatistics"), w.listTabs);
    w.statisticsTable->setAccessibleName(QStringLiteral("Scenario statistics"));
    w.statisticsTable->setSortingEnabled(true);
    w.statisticsTable->sortByColumn(-1, Qt::AscendingOrder);
    w.listTabs->addTab(w.statisticsTable, QStringLiteral("Scenario stat&istics"));
    w.countingLine =
        new QLabel(QStringLiteral("Counting the battles…"), w.statisticsTable->viewport());
    w.countingLine->setObjectName(QStringLiteral("statisticsCounting"));
    w.countingLine->setAlignment(Qt::AlignCenter);
    w.countingLine->setAutoFillBackground(true);
    w.countingLine->hide();
    // Over the whole of the table's rows, whatever its size.
    (new QVBoxLayout(w.statisticsTable->viewport()))->addWidget(w.countingLine);
    // Every campaign shown over time.
    w.careerChart = new CareerChart(w.listTabs);
    w.listTabs->addTab(w.careerChart, QStringLiteral("Career &view"));
    (new FocusPageOnShortcut(w.listTabs))->focusOn(campaignsPage, w.campaignTable);
    w.campaignWidths =
        new KeptColumnWidths(w.campaignTable, QStringLiteral("historyWindow/columns/campaigns"));
    w.battleWidths =
        new KeptColumnWidths(w.battleTable, QStringLiteral("historyWindow/columns/battles"));
    w.statisticsWidths =
        new KeptColumnWidths(w.statisticsTable, QStringLiteral("historyWindow/columns/statistics"));

    auto* listColumn = new QVBoxLayout(listPart);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(w.filterBar);
    listColumn->addWidget(w.listTabs);
    listColumn->addWidget(w.summary);

    split->addWidget(campaignPart);
    split->addWidget(listPart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    w.status = new QLabel(&window);
    w.status->setObjectName(QStringLiteral("historyStatus"));
    w.status->setTextFormat(Qt::PlainText);
    // A long folder name is cut rather than widening the window past a small screen.
    w.status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    w.exportButton = new QPushButton(QStringLiteral("&Export CSV…"), &window);
    w.exportButton->setObjectName(QStringLiteral("exportCsv"));
    w.pngButton = new QPushButton(QStringLiteral("Save chart as &PNG…"), &window);
    w.pngButton->setObjectName(QStringLiteral("saveChartPng"));
    w.closeButton = new QPushButton(QStringLiteral("Close"), &window);
    w.closeButton->setObjectName(QStringLiteral("closeHistory"));
    for (QPushButton* button : {w.exportButton, w.pngButton, w.closeButton}) {
        // Enter presses the focused button, as Space does.
        button->setAutoDefault(true);
    }
    // The program's own backups, taken while this is on (the program reads the same setting).
    auto* automaticBackups = new QCheckBox(QStringLiteral("Back up automatically"), &window);
    automaticBackups->setObjectName(QStringLiteral("automaticBackups"));
    automaticBackups->setToolTip(
        QStringLiteral("After each ENTER HOF and before a run's first battle, into the folder "
                       "\"backups\" beside the data files"));
    automaticBackups->setChecked(history_view::keptAutomaticBackups());
    automaticBackups->setVisible(access.can(HistoryAccess::Capability::BacksUp));
    QObject::connect(automaticBackups, &QCheckBox::toggled, &window,
                     &history_view::keepAutomaticBackups);
    // With the switch, the status takes a line of its own beside it, so that the buttons keep
    // their room on a small screen.
    const bool backsUp = access.can(HistoryAccess::Capability::BacksUp);
    auto* buttons = new QHBoxLayout;
    auto* statusLine = backsUp ? new QHBoxLayout : buttons;
    statusLine->addWidget(automaticBackups);
    statusLine->addWidget(w.status, 1);
    buttons->addWidget(w.recordBook->backUpButton());
    buttons->addWidget(w.recordBook->restoreButton());
    buttons->addWidget(w.exportButton);
    buttons->addWidget(w.pngButton);
    buttons->addWidget(w.closeButton);
    if (backsUp)
        buttons->insertStretch(0, 1);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(split, 1);
    if (backsUp)
        layout->addLayout(statusLine);
    layout->addLayout(buttons);

    // The order of the guide. The chart comes before the battles it draws, so that a screen
    // reader goes on to its data; its description says so.
    w.stops = {w.campaignTable, w.sortChoice};
    for (const auto& part : {w.filterBar->focusOrder(), w.recordBook->focusOrder()})
        w.stops.insert(w.stops.end(), part.begin(), part.end());
    w.stops.insert(w.stops.end(),
                   {w.listTabs->tabBar(), w.statisticsTable, w.careerChart, w.chartView,
                    w.battleTable, automaticBackups, w.recordBook->backUpButton(),
                    w.recordBook->restoreButton(), w.exportButton, w.pngButton, w.closeButton});
    history_view::setKeyboardOrder(w.stops);
    return w;
}

}  // namespace marvek::history_view
