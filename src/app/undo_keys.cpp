// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/undo_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <array>

#include "undo/action_undo.h"

namespace marvek {

namespace {

enum class Move { Undo, Redo };

struct UndoKey {
    QKeyCombination keys;
    Move move;
};

const std::array<UndoKey, 3> undoKeys{{
    {Qt::CTRL | Qt::Key_Z, Move::Undo},
    {Qt::CTRL | Qt::Key_Y, Move::Redo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Move::Redo},
}};

bool isInside(const QObject* object, const QObject* window) {
    for (; object; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

// Lets the window's shortcuts have the keys unless the focused text box has typing to undo
// or redo: a text box claims them for its own history even when that history is empty.
class TypingFirst final : public QObject {
public:
    explicit TypingFirst(QObject* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !isInside(watched, window_))
            return false;
        const QKeyCombination keys = static_cast<QKeyEvent*>(event)->keyCombination();
        for (const UndoKey& key : undoKeys) {
            if (key.keys != keys)
                continue;
            const char* typing = key.move == Move::Undo ? "undoAvailable" : "redoAvailable";
            if (watched->property(typing).toBool())
                return false;
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QObject* window_;
};

}  // namespace

void installUndoKeys(QObject* window, UndoHistory& history) {
    for (const UndoKey& key : undoKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key.keys), window);
        shortcut->setContext(Qt::WindowShortcut);
        const Move move = key.move;
        QObject::connect(shortcut, &QShortcut::activated, window, [&history, move] {
            // A box of the program's own, or of the view, is answered first.
            if (QGuiApplication::modalWindow())
                return;
            if (move == Move::Undo)
                history.undo();
            else
                history.redo();
        });
    }
    QCoreApplication::instance()->installEventFilter(new TypingFirst(window));
}

}  // namespace marvek
