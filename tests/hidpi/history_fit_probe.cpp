// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a campaign of a player with a very long name into a data folder whose hall of fame is
// full of campaigns the history has not seen (so that their import is offered), opens the
// CAMPAIGN HISTORY window from the main window as the program does, and prints as JSON, in
// logical pixels: the screen's free area, the window's minimum size and its frame as it first
// opens, and the controls of its lines of choices and buttons, as opened and again with the
// window at its smallest; how many rows the campaign table has room for as it opens, and at
// that size again, with the hall of fame imported (both games' outcomes), how wide the
// scenario statistics' columns are against their table. The fit test runs it on a small screen at a
// large scale.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "app/main_window.h"
#include "history_wiring.h"
#include "robustness/history_probe_campaign.h"
#include "support/scripted_dialogs.h"
#include "support/started_parts.h"
#include "test_application.h"

namespace {

QJsonArray rectArray(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Lets the window manager's part and the window's own queued fitting run.
void settle() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Every shown button and choice of the window: where it lies on the screen, and for a button
// the width its whole caption needs.
QJsonObject controlsOf(QWidget* window) {
    QJsonObject controls;
    const auto add = [&](QWidget* widget, const QString& name, const QJsonObject& more) {
        if (!widget->isVisibleTo(window))
            return;
        QJsonObject entry = more;
        entry.insert("rect", rectArray(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())));
        controls.insert(name, entry);
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        add(button, button->text(), {{"captionWidth", button->sizeHint().width()}});
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        add(combo, combo->objectName(), {});
    return controls;
}

int probe() {
    QTemporaryDir folder;
    // The window's kept place and size, none yet, in a settings file of this run's own.
    marvek::testing::keepSettingsIn(folder.filePath("settings"));

    if (!marvek::robustness::writeUnseenHallOfFame(folder.path(), "history_fit_probe"))
        return 1;

    marvek::testing::ScriptedDialogs dialogs{marvek::testing::answerYes};
    marvek::testing::StartedParts program(folder.path(), dialogs);
    if (!marvek::robustness::playThreeBattles(program, QString(60, u'W'), "history_fit_probe"))
        return 1;

    marvek::MainWindow window(program.form(), [] {});
    marvek::testing::wireHistoryWindow(window, program.store());
    window.showMaximized();
    window.openHistory();
    QWidget* history = window.historyWindow();
    if (!history || !history->isVisible()) {
        std::fputs("history_fit_probe: the history window did not open\n", stderr);
        return 1;
    }
    settle();
    const QJsonObject opened{{"frame", rectArray(history->frameGeometry())},
                             {"controls", controlsOf(history)}};
    auto* campaigns = history->findChild<QTableView*>(QStringLiteral("campaignTable"));
    const int rowsInView =
        campaigns->viewport()->height() / campaigns->verticalHeader()->defaultSectionSize();
    const QSize openedSize = history->size();
    history->resize(history->minimumSizeHint());
    settle();
    const QJsonObject smallest{{"frame", rectArray(history->frameGeometry())},
                               {"controls", controlsOf(history)}};

    history->resize(openedSize);
    settle();
    history->findChild<QPushButton*>(QStringLiteral("importHallOfFame"))->click();
    history->findChild<QTabWidget*>(QStringLiteral("campaignTabs"))->setCurrentIndex(1);
    settle();
    auto* statistics = history->findChild<QTableView*>(QStringLiteral("scenarioStatistics"));
    const QJsonObject statisticsShown{{"columns", statistics->model()->columnCount()},
                                      {"columnsWidth", statistics->horizontalHeader()->length()},
                                      {"tableWidth", statistics->viewport()->width()}};

    const QSize minimum = history->minimumSizeHint();
    const QJsonObject result{
        {"devicePixelRatio", history->devicePixelRatioF()},
        {"screen", rectArray(history->screen()->availableGeometry())},
        {"minimumSizeHint", QJsonArray{minimum.width(), minimum.height()}},
        {"opened", opened},
        {"smallest", smallest},
        {"campaignRowsInView", rowsInView},
        {"statistics", statisticsShown},
    };
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Indented).constData(), stdout);
    for (const QString& message : program.warnings())
        std::fprintf(stderr, "history_fit_probe: %s\n", qPrintable(message));
    return program.warnings().isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    return marvek::testing::runTestApplication(argc, argv, probe);
}
