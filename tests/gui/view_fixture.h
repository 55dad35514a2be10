// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "support/form_fixture.h"

class QComboBox;
class QWidget;

namespace marvek::testing {

// A form on a temporary directory shown in the real window, with a quit hook and a document
// opener that only record what they were asked.
class ViewFixture : public FormFixture {
protected:
    ~ViewFixture() override;

    // Builds the window on the current form; start() also runs the start-up sequence.
    MainWindow& build();
    MainWindow& start();
    MainWindow& window() { return *window_; }
    // Closes the window and starts the program again on the same directory.
    MainWindow& restart();

    // The widget named after a control; fails the test when there is none.
    QWidget* widget(const QString& name) const;
    template <typename W>
    W* widgetAs(const QString& name) const {
        return qobject_cast<W*>(widget(name));
    }
    QString shownText(const QString& name) const;  // a label's, button's or text box's text
    bool isShownEnabled(const QString& name) const;
    bool isShown(const QString& name) const;

    // A left click in the middle of the control's widget, as the mouse would give it.
    void click(const QString& name);
    // A left click at a point of the window, reaching whatever widget lies on top there.
    void clickWindowAt(QPoint point);
    void typeName(const QString& text);
    // Chooses `text` in a choice as the keyboard does, from its first item down.
    static void choose(QComboBox* combo, const QString& text);

    int quitCalls() const { return quitCalls_; }
    const std::vector<QUrl>& openedDocuments() const { return opened_; }
    bool openerSucceeds = true;

private:
    std::unique_ptr<MainWindow> window_;
    int quitCalls_ = 0;
    std::vector<QUrl> opened_;
};

}  // namespace marvek::testing
