// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_box_dialogs.h"

#include <QMessageBox>

namespace marvek {

namespace {

// Shows statements and yes/no questions as boxes that block until answered. Both choose their icon
// here by comparing the title, so any title other than warningTitle gets the information icon.
QMessageBox::Icon iconFor(const QString& title) {
    return title == warningTitle ? QMessageBox::Warning : QMessageBox::Information;
}

}  // namespace

void MessageBoxDialogs::tell(const QString& prompt, const QString& title) {
    QMessageBox box(iconFor(title), title, prompt, QMessageBox::Ok, parent_);
    // Left to itself, Qt guesses the format and could draw a prompt with tags in it as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBoxDialogs::ask(const QString& prompt, const QString& title) {
    QMessageBox box(iconFor(title), title, prompt, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace marvek
