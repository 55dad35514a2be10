// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <map>

#include "app/history_window_host.h"
#include "app/read_me.h"
#include "app/window_menu.h"
#include "undo/action_undo.h"

// The Qt view of the MARVEK GENERAL window.
//
// MainWindow builds one widget per control of the form's layout table (control_widgets.h),
// each named after its control, placed in its container and stacked by its layer. It keeps
// every widget equal to its control through the form's single change observer, and forwards
// clicks and typing to the reactions (reactions.h). It holds no campaign rule: every change
// the player sees is made on the form first.
namespace marvek {

class Control;
class MarvekCar;

class MainWindow final : public QWidget {
public:
    // `quit` ends the program: EXIT and Esc call it, at once unless a save failed (then only
    // when the player agrees to end without it).
    MainWindow(MarvekCar& form, std::function<void()> quit, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The widget of the named control ("ComSBAT", "hof(12)"), nullptr when there is none.
    QWidget* controlWidget(const QString& name) const;

    // How the read-me document is handed to the desktop; tests replace it.
    void setDocumentOpener(DocumentOpener open);

    // Puts the keyboard focus where the window's tab order begins.
    void focusFirstInTabOrder();

    // The client area that shows every control whole, in pixels.
    static QSize layoutSize();

    // The "CAMPAIGN HISTORY" window (Ctrl+H, or the context menu) reads and writes through
    // `access`, kept with it; historyChanged() after each action that changed the history
    // keeps an open one live.
    void setHistoryAccess(std::unique_ptr<HistoryAccess> access);
    void historyChanged();
    void openHistory();
    // The history window once it was opened, nullptr before.
    QWidget* historyWindow() const { return historyWindow_.window(); }
    // The history's warning, shown once the action running now has written its files and
    // asked its questions.
    void historyWarning(const QString& message) { undo_.warnAfterAction(message); }

protected:
    // The window has no border to drag and no maximise button: once maximised it stays so.
    void changeEvent(QEvent* event) override;
    // A right click on the window's background, or the menu key, opens the window's menu.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildWidgets();
    void stackByLayer();
    void setTabOrder();
    void describeForScreenReaders();
    void showControl(const Control& control);
    // Takes the controls that an open panel or a covering label lies over out of the tab
    // order, and puts the uncovered ones back.
    void updateCovering();
    bool isCovered(const Control& control) const;
    void followPanel(const Panel& panel, bool focusWasInside);
    void click(const QString& controlName);
    // Typing and pasting into the name box: it takes what the data files can hold, and a
    // longer paste is cut with a warning.
    void nameTyped(const QString& text);
    void end();
    void openReadMe();
    void openDataFolder();

    MarvekCar& form_;
    std::function<void()> quit_;
    UndoHistory undo_;
    std::map<const Control*, QWidget*> widgets_;
    std::map<QString, QWidget*> byName_;
    DocumentOpener openDocument_;
    HistoryWindowHost historyWindow_;
    WindowActions actions_{};
};

}  // namespace marvek
