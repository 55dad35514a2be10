// SPDX-License-Identifier: GPL-3.0-or-later
// The CAMPAIGN HISTORY window on a real display, for a script that presses its keys from the
// outside (history_keys_under_xvfb.sh): plays a campaign into a data folder whose hall of fame
// holds campaigns the history has not seen (so that their import is offered), opens the window
// from the main window as the program does, chooses the newest battle (so that its note button
// is on), and prints "ready", then a line "focus NAME" each time the focus moves, NAME being
// the object name of the control that has it. It ends when the window is closed.

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/main_window.h"
#include "history_wiring.h"
#include "robustness/history_probe_campaign.h"
#include "support/scripted_dialogs.h"
#include "support/started_parts.h"
#include "test_application.h"

namespace {

void say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

int probe() {
    QTemporaryDir folder;
    marvek::testing::keepSettingsIn(folder.filePath("settings"));

    if (!marvek::robustness::writeUnseenHallOfFame(folder.path(), "history_keys_probe"))
        return 1;

    marvek::testing::ScriptedDialogs dialogs{marvek::testing::answerYes};
    marvek::testing::StartedParts program(folder.path(), dialogs);
    if (!marvek::robustness::playThreeBattles(program, QStringLiteral("ROMMEL"),
                                              "history_keys_probe"))
        return 1;

    marvek::MainWindow window(program.form(), [] {});
    marvek::testing::wireHistoryWindow(window, program.store());
    window.show();
    window.openHistory();
    QWidget* history = window.historyWindow();
    if (!history || !history->isVisible()) {
        std::fputs("history_keys_probe: the history window did not open\n", stderr);
        return 1;
    }
    auto* battles = history->findChild<QTableView*>(QStringLiteral("battleTable"));
    if (!battles || battles->model()->rowCount() == 0) {
        std::fputs("history_keys_probe: the window shows no battle\n", stderr);
        return 1;
    }
    battles->selectionModel()->setCurrentIndex(
        battles->model()->index(battles->model()->rowCount() - 1, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    QObject::connect(qApp, &QApplication::focusChanged, [history](QWidget*, QWidget* now) {
        if (now && now->window() == history)
            say("focus " + now->objectName().toUtf8());
    });
    // Closed with Esc at the end of the script; a script that stopped half-way ends it too.
    QTimer ending;
    QObject::connect(&ending, &QTimer::timeout, [history] {
        if (!history->isVisible())
            QApplication::quit();
    });
    ending.start(100);
    QTimer::singleShot(120000, qApp, &QApplication::quit);
    say("ready");
    QApplication::exec();
    for (const QString& message : program.warnings())
        std::fprintf(stderr, "history_keys_probe: %s\n", qPrintable(message));
    return program.warnings().isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    return marvek::testing::runTestApplication(argc, argv, probe);
}
