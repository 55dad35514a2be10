// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

namespace marvek {

namespace {

// Makes the main window's actions and builds the context menu that shows them. The menu holds the
// same QAction objects the keys trigger, so renaming or disabling one for the menu changes it
// everywhere, and a disabled action ignores its keys. For that reason windowMenu() changes undo
// and redo only until the menu hides, then puts back these plain texts and enables both.
const QString undoText = QStringLiteral("&Undo");
const QString redoText = QStringLiteral("&Redo");

QAction* addAction(QWidget* window, const QString& name, const QString& text,
                   const QList<QKeySequence>& keys, std::function<void()> run, bool modalFirst) {
    auto* action = new QAction(text, window);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // `run` is called without a test for emptiness, and calling an empty std::function throws, so
    // every run must be set.
    QObject::connect(action, &QAction::triggered, window, [run = std::move(run), modalFirst] {
        // Tested at each trigger, since a modal window can open long after the action is made.
        if (modalFirst && QGuiApplication::modalWindow())
            return;
        run();
    });
    // Being the action's parent is not enough: its shortcut works only once it is added to a
    // widget.
    window->addAction(action);
    return action;
}

}  // namespace

WindowActions addWindowActions(QWidget* window, const WindowActionRuns& runs) {
    // The order must match the fields of WindowActions: all are QAction pointers, so a swap would
    // still compile.
    return {
        addAction(window, QStringLiteral("openHistory"), QStringLiteral("Campaign &history"),
                  {QKeySequence(Qt::CTRL | Qt::Key_H)}, runs.openHistory, false),
        addAction(window, QStringLiteral("undo"), undoText, {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                  runs.undo, true),
        addAction(
            window, QStringLiteral("redo"), redoText,
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            runs.redo, true),
        addAction(window, QStringLiteral("openDataFolder"), QStringLiteral("Open &data folder"), {},
                  runs.openDataFolder, false),
    };
}

QMenu* windowMenu(const WindowActions& actions, const QString& undoName, const QString& redoName,
                  QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("windowMenu"));
    menu->setAccessibleName(QStringLiteral("Window menu"));
    menu->addAction(actions.openHistory);
    menu->addSeparator();
    menu->addAction(actions.undo);
    menu->addAction(actions.redo);
    menu->addSeparator();
    menu->addAction(actions.openDataFolder);
    const auto named = [](const QString& action, const QString& step) {
        // Both texts go in with one arg() call, so a "%1" within the step's name is not replaced
        // in turn.
        return step.isEmpty() ? action : QStringLiteral("%1 %2").arg(action, step);
    };
    actions.undo->setText(named(undoText, undoName));
    actions.redo->setText(named(redoText, redoName));
    actions.undo->setEnabled(!undoName.isEmpty());
    actions.redo->setEnabled(!redoName.isEmpty());
    // Greyed and named only in the menu: the keys stay ready for the step the next action
    // makes.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [undo = actions.undo, redo = actions.redo] {
        undo->setText(undoText);
        redo->setText(redoText);
        undo->setEnabled(true);
        redo->setEnabled(true);
    });
    return menu;
}

}  // namespace marvek
