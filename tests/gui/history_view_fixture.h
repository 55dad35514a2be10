// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "history/history_store.h"
#include "test_application.h"
#include "view_fixture.h"

namespace marvek::testing {

// Acts on the next modal box of type `Box` once it shows.
template <typename Box>
void answerNext(std::function<void(Box*)> answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        answer(box);
    });
    timer->start(10);
}

// Answers the next file dialog with `path`, once it shows; `startedIn` learns where it began.
void answerFileDialog(const QString& path, QString* startedIn = nullptr);
// Answers the next message box with `answer`, once it shows; `text` learns what it asked.
void answerMessageBox(QMessageBox::StandardButton answer, QString* text = nullptr);

// The real window of a form on a temporary directory, with settings of the test's own (the
// history window remembers its size and place there) and, once started with the store, the
// program's own campaign history on that directory, wired as the program wires it.
class HistoryViewFixture : public ViewFixture {
protected:
    void SetUp() override;

    // Starts the program with its history on the test's folder; the history's warnings go to
    // warnings_.
    MainWindow& startWithStore();
    // Records a battle as the player does: LAST BATTLE TYPE, OUTCOME, OK.
    void recordBattle();
    // As the desktop does when the player clicks the main window, or closes the history.
    // (The main window counts as active while the history window above it is.)
    void activateMainWindow();
    // Opens the history window with Ctrl+H in the main window; null when none opened.
    QWidget* openWithKeys();

    // The history window's part of that name; fails the test when there is none.
    template <typename W>
    static W* part(QWidget* history, const char* name) {
        W* found = history->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<history::HistoryStore> store_;
    QStringList warnings_;
};

}  // namespace marvek::testing
