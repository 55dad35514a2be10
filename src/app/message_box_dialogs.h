// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "form/dialogs.h"

namespace marvek {

// The program's message boxes: modal over the main window, plain text, titled as asked.
class MessageBoxDialogs final : public Dialogs {
public:
    // The window the boxes are modal over; none before the window exists.
    void setParentWindow(QWidget* window) { parent_ = window; }

    void tell(const QString& prompt, const QString& title) override;
    // Enter and Esc both answer No: a question of the program always guards a step that
    // deletes or ends something.
    bool ask(const QString& prompt, const QString& title) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace marvek
