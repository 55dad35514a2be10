// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QChartView;
class QLabel;
class QWidget;

namespace marvek {

class HistoryAccess;

namespace history_view {

struct CampaignFilter;

// The history window's files: the history exported as CSV and the shown chart saved as a
// PNG picture. Each asks for its place in a file dialog of `window`, which begins in the
// folder chosen last, else in the data folder; `status` says what was written, a warning
// what could not be.
class HistoryFileActions {
public:
    HistoryFileActions(QWidget& window, HistoryAccess& access, QLabel& status)
        : window_(window), access_(access), status_(status) {}

    // campaigns.csv, battles.csv and scenarios.csv, the statistics over the campaigns
    // `filter` shows, as the tab shows them; asks before replacing any.
    void exportCsv(const CampaignFilter& filter);
    void saveChartPng(QChartView& chart);

private:
    QString startFolder() const;
    void warn(const QString& text);

    QWidget& window_;
    HistoryAccess& access_;
    QLabel& status_;
    QString lastFolder_;
};

}  // namespace history_view
}  // namespace marvek
