// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/undo_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>

namespace marvek {

namespace {

// Lets the window's shortcuts have the keys unless the focused text box has typing to undo
// or redo: a text box claims them for its own history even when that history is empty.
class TypingFirst final : public QObject {
public:
    TypingFirst(QAction* undo, QAction* redo) : QObject(undo), undo_(undo), redo_(redo) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!undo_->associatedObjects().contains(window))
            return false;
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        struct Move {
            const QAction* action;
            const char* typing;
        };
        for (const Move& move :
             std::array<Move, 2>{{{undo_, "undoAvailable"}, {redo_, "redoAvailable"}}}) {
            if (!move.action->shortcuts().contains(keys))
                continue;
            if (watched->property(move.typing).toBool())
                return false;
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QAction* undo_;
    QAction* redo_;
};

}  // namespace

void letTypingUndoFirst(QAction* undo, QAction* redo) {
    QCoreApplication::instance()->installEventFilter(new TypingFirst(undo, redo));
}

}  // namespace marvek
