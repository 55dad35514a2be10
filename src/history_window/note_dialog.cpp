// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/note_dialog.h"

#include <QEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace marvek::history_view {

namespace {

// Enter starts a new line of the note; with Ctrl it is done. Taken from the note's own keys
// rather than as a shortcut, which only reaches a window the system has made active.
class DoneOnCtrlEnter final : public QObject {
public:
    explicit DoneOnCtrlEnter(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers().testFlag(Qt::ControlModifier)) {
                dialog_.accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& dialog_;
};

}  // namespace

std::optional<QString> askForNote(QWidget* parent, const QString& title, const QString& heading,
                                  const QString& note) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("noteDialog"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(heading);
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog.setTextValue(note);
    if (auto* box = dialog.findChild<QPlainTextEdit*>()) {
        box->setTabChangesFocus(true);
        box->installEventFilter(new DoneOnCtrlEnter(dialog));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

}  // namespace marvek::history_view
