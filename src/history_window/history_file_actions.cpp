// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/history_file_actions.h"

#include <QBuffer>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include "form/whole_file_writer.h"
#include "history/history_csv.h"
#include "history_window/campaign_filter.h"
#include "history_window/history_access.h"

namespace marvek::history_view {

namespace {

// "a", "a and b", "a, b and c".
QString namesList(QStringList names) {
    // Needs at least one name, as takeLast may not be called on an empty list; exportCsv asks for
    // the text only when it found a file. The list is a copy, so taking from it leaves the
    // caller's whole.
    const QString last = names.takeLast();
    return names.isEmpty()
               ? last
               : QStringLiteral("%1 and %2").arg(names.join(QStringLiteral(", ")), last);
}

}  // namespace

// Runs from the choice of a folder through the question about files already there to the export,
// and ends in either a status line or a warning. Cancelling the dialog or declining to replace
// returns before anything is written and leaves the status as it was.
void HistoryFileActions::exportCsv(const CampaignFilter& filter) {
    const QString folder =
        QFileDialog::getExistingDirectory(&window_, QStringLiteral("Export CSV"), startFolder());
    if (folder.isEmpty())
        return;
    // Kept before the question below, so the next dialog opens here even after a No.
    lastFolder_ = folder;
    QStringList present;
    for (const QString& name :
         {history::campaignsCsvName, history::battlesCsvName, history::scenariosCsvName}) {
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            present << name;
    }
    // The question comes up only if a file is present, and No is its default button, so Enter
    // alone replaces nothing.
    if (!present.isEmpty() &&
        QMessageBox::question(
            &window_, QStringLiteral("Export CSV"),
            QStringLiteral("%1 already in %2. Replace?")
                .arg(namesList(present) +
                         (present.size() > 1 ? QStringLiteral(" are") : QStringLiteral(" is")),
                     QDir::toNativeSeparators(folder)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The scenario statistics over the campaigns the filter shows, as the tab shows them.
    const auto shown = [filter](const history::CampaignRecord& c) { return filter.shows(c); };
    // The capability is asked first because an empty reason counts as success: EmptyHistoryAccess
    // returns an empty string from exportCsv and writes nothing, which would otherwise be reported
    // as done.
    const QString reason = access_.can(HistoryAccess::Capability::ExportsCsv)
                               ? access_.exportCsv(folder, shown)
                               : QStringLiteral("there is no history");
    if (!reason.isEmpty()) {
        // Takes away the message of an earlier success, which would contradict the warning.
        status_.clear();
        warn(QStringLiteral("THE HISTORY COULD NOT BE EXPORTED TO %1:\n%2")
                 .arg(QDir::toNativeSeparators(folder), reason));
        return;
    }
    status_.setText(QStringLiteral("Wrote campaigns.csv, battles.csv and scenarios.csv to %1")
                        .arg(QDir::toNativeSeparators(folder)));
}

// Asks for a file, draws the chart as it looks on the screen and writes the picture, sharing the
// remembered folder with exportCsv.
void HistoryFileActions::saveChartPng(QChartView& chart) {
    const QString start = startFolder();
    QString file =
        QFileDialog::getSaveFileName(&window_, QStringLiteral("Save chart as PNG"),
                                     QDir(start).filePath(QStringLiteral("campaign-chart.png")),
                                     QStringLiteral("PNG images (*.png)"));
    if (file.isEmpty())
        return;
    // "chart" becomes "chart.png", while "chart.PNG" stays as typed.
    if (!file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        file += QLatin1String(".png");
    lastFolder_ = QFileInfo(file).absolutePath();
    // Drawn into memory, then written whole: a full disk leaves an older picture as it was.
    QByteArray picture;
    QBuffer drawn(&picture);
    QString reason;
    // The order matters: writeWholeFile runs only once the picture is complete in memory, so a
    // failed drawing does not touch the file. Only that last step can fill in reason, which is why
    // the warning leaves out its second line when it is empty.
    if (!drawn.open(QIODevice::WriteOnly) || !chart.grab().save(&drawn, "PNG") ||
        !writeWholeFile(file, picture, &reason)) {
        status_.clear();
        warn(QStringLiteral("THE CHART COULD NOT BE SAVED AS %1.%2")
                 .arg(QDir::toNativeSeparators(file),
                      reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        return;
    }
    status_.setText(QStringLiteral("Saved the chart as %1").arg(QDir::toNativeSeparators(file)));
}

// The folder last chosen for an export or a picture wins, then the folder of the history's data,
// and the home folder where the access names none, as EmptyHistoryAccess does.
QString HistoryFileActions::startFolder() const {
    if (!lastFolder_.isEmpty())
        return lastFolder_;
    const QString data = access_.dataFolder();
    return data.isEmpty() ? QDir::homePath() : data;
}

void HistoryFileActions::warn(const QString& text) {
    QMessageBox::warning(&window_, QStringLiteral("WARNING"), text);
}

}  // namespace marvek::history_view
