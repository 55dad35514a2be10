// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/note_dialog.h"

#include <QInputDialog>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>

namespace marvek::history_view {

// Asks for a note of several lines in a modal dialog and returns the text as it stands on
// acceptance. Cancelling gives nullopt, so the caller can tell it from a note emptied and
// accepted, which comes back as an empty string.
std::optional<QString> askForNote(QWidget* parent, const QString& title, const QString& heading,
                                  const QString& note) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("noteDialog"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(heading);
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog.setTextValue(note);
    // Tab moves on to the buttons instead of typing a tab into the note.
    if (auto* box = dialog.findChild<QPlainTextEdit*>())
        box->setTabChangesFocus(true);
    // Enter starts a new line of the note; with Ctrl it is done.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        // Return is the main key, Enter the keypad's.
        auto* done = new QShortcut(QKeySequence(keys), &dialog);
        done->setContext(Qt::WindowShortcut);
        QObject::connect(done, &QShortcut::activated, &dialog, &QDialog::accept);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

}  // namespace marvek::history_view
