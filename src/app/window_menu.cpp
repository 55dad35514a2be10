// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_menu.h"

#include <QMenu>

namespace marvek {

namespace {

QAction* addEntry(QMenu* menu, const QString& name, const QString& text, const QKeySequence& keys,
                  const std::function<void()>& run) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    // The keys are the window's own shortcuts; the menu only shows them.
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, menu, [run] { run(); });
    return action;
}

}  // namespace

QMenu* windowMenu(const WindowMenuActions& actions, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("windowMenu"));
    menu->setAccessibleName(QStringLiteral("Window menu"));
    addEntry(menu, QStringLiteral("openHistory"), QStringLiteral("Campaign &history"),
             QKeySequence(Qt::CTRL | Qt::Key_H), actions.openHistory);
    menu->addSeparator();
    addEntry(menu, QStringLiteral("undo"), QStringLiteral("&Undo"),
             QKeySequence(Qt::CTRL | Qt::Key_Z), actions.undo)
        ->setEnabled(actions.canUndo);
    addEntry(menu, QStringLiteral("redo"), QStringLiteral("&Redo"),
             QKeySequence(Qt::CTRL | Qt::Key_Y), actions.redo)
        ->setEnabled(actions.canRedo);
    menu->addSeparator();
    addEntry(menu, QStringLiteral("openDataFolder"), QStringLiteral("Open &data folder"),
             QKeySequence(), actions.openDataFolder);
    return menu;
}

}  // namespace marvek
