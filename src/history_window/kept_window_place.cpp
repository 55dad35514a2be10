// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/kept_window_place.h"

#include <QHeaderView>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QSplitter>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <vector>

#include "history_window/history_settings.h"
#include "history_window/window_place.h"

namespace marvek::history_view {

namespace {

// Carries the window's size, position, split and campaign sort from one opening to the next
// through the program's settings. Keeping writes them all under the keys below; taking restores
// the split, settles a size and then a place on the screen, and the sort is read by a function of
// its own. Without a kept position the window is placed beside the main window, or at the screen's
// corner if it has no parent.
const QString sizeKey = QStringLiteral("historyWindow/size");
const QString positionKey = QStringLiteral("historyWindow/position");
const QString sortColumnKey = QStringLiteral("historyWindow/sortColumn");
const QString sortOrderKey = QStringLiteral("historyWindow/sortOrder");
const QString splitKey = QStringLiteral("historyWindow/split");

// The first size, before the player gives it another: room for the chart and the tables.
const QSize defaultSize(1100, 760);

// Clear of the main window's controls that the player keeps using while the history is open,
// with this window's frame as large as the main window's (not known before it is shown).
QRect firstPlaceBeside(const QWidget& window, const QWidget& mainWindow, QSize wanted, QRect area) {
    // What the frame adds on both sides together: an outer size of 816 by 639 around 800 by 600
    // gives 16 by 39.
    const QSize frame = mainWindow.frameGeometry().size() - mainWindow.size();
    std::vector<QRect> controls;
    // NAME, LB, BAT and OK.
    for (const char* name : {"Namtext", "ComLBT", "ComOUT", "ComSBAT"}) {
        if (const auto* control = mainWindow.findChild<QWidget*>(QString::fromLatin1(name)))
            controls.emplace_back(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    const QRect place = firstPlace({area, mainWindow.frameGeometry(), controls, wanted + frame,
                                    window.minimumSizeHint() + frame});
    // The place was found for the window with its frame, but resize() takes the size without it,
    // so the frame comes off again; the corner stays, as move() counts from the frame.
    return {place.topLeft(), place.size() - frame};
}

}  // namespace

// A kept column outside the table falls back to `started`: with 8 columns, 7 is taken but 8 or -1
// is not. A missing order reads as 0, which is ascending.
CampaignSort keptSort(int columns, int started) {
    const ProgramSettings settings;
    const int column = settings->value(sortColumnKey, started).toInt();
    return {column >= 0 && column < columns ? column : started,
            settings->value(sortOrderKey).toInt() == Qt::DescendingOrder ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder};
}

void keepWindowPlace(const QWidget& window, const QSplitter& split, const QTableView& campaigns) {
    const ProgramSettings settings;
    settings->setValue(sizeKey, window.size());
    settings->setValue(positionKey, window.pos());
    settings->setValue(splitKey, split.saveState());
    const QHeaderView* header = campaigns.horizontalHeader();
    settings->setValue(sortColumnKey, header->sortIndicatorSection());
    settings->setValue(sortOrderKey, static_cast<int>(header->sortIndicatorOrder()));
}

bool takeWindowPlace(QWidget& window, QSplitter& split) {
    const QWidget* mainWindow = window.parentWidget();
    const QScreen* shownOn = mainWindow ? mainWindow->screen() : window.screen();
    if (!shownOn)
        return false;
    const QRect area = shownOn->availableGeometry();
    const ProgramSettings settings;
    // With no kept split there is nothing to restore and restoreState() returns false, which tells
    // the caller to give the rows room itself.
    const bool roomForRows = !split.restoreState(settings->value(splitKey).toByteArray());
    // Each dimension is raised on its own: 1100 by 760 against a smallest size of 1200 by 700
    // gives 1200 by 760.
    const QSize wanted =
        settings->value(sizeKey, defaultSize).toSize().expandedTo(window.minimumSizeHint());
    QRect place;
    if (settings->contains(positionKey)) {
        // The kept position may lie on a screen area that has since changed, so it is fitted to
        // the present one.
        place = onScreen(QRect(settings->value(positionKey).toPoint(), wanted), area);
    } else if (mainWindow) {
        place = firstPlaceBeside(window, *mainWindow, wanted, area);
    } else {
        place = onScreen(QRect(area.topLeft(), wanted), area);
    }
    window.resize(place.size());
    window.move(place.topLeft());
    return roomForRows;
}

}  // namespace marvek::history_view
