// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/start_up.h"

namespace marvek::testing {

// Stands between the tests and the real window: build() makes a MainWindow on the current form,
// widgets are looked up by control name, and clicks and keys go to them as QTest events. build()
// or start() has to come before a lookup, which otherwise fails the test.
ViewFixture::~ViewFixture() = default;

MainWindow& ViewFixture::build() {
    // Destroys the old window before the new one is constructed; the assignment alone would have
    // both on the same form for a moment.
    window_.reset();
    window_ = std::make_unique<MainWindow>(form(), [this] { ++quitCalls_; });
    window_->setDocumentOpener([this](const QUrl& url) {
        opened_.push_back(url);
        // Read at each call, so a test can change the outcome after the window is built.
        return openerSucceeds;
    });
    return *window_;
}

MainWindow& ViewFixture::start() {
    build();
    startUp(*window_, form());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
}

MainWindow& ViewFixture::restart() {
    // The window was given the old form, so it goes before that form is replaced.
    window_.reset();
    recreateForm();
    return start();
}

QWidget* ViewFixture::widget(const QString& name) const {
    QWidget* found = window_ ? window_->controlWidget(name) : nullptr;
    EXPECT_NE(found, nullptr) << "no widget " << name.toStdString();
    return found;
}

QString ViewFixture::shownText(const QString& name) const {
    QWidget* shown = widget(name);
    if (auto* label = qobject_cast<QLabel*>(shown))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(shown))
        return button->text();
    if (auto* box = qobject_cast<QLineEdit*>(shown))
        return box->text();
    // Also reached when widget() found nothing, since qobject_cast of null is null.
    ADD_FAILURE() << name.toStdString() << " shows no text";
    return {};
}

bool ViewFixture::isShownEnabled(const QString& name) const {
    return widget(name)->isEnabled();
}

bool ViewFixture::isShown(const QString& name) const {
    return widget(name)->isVisible();
}

void ViewFixture::click(const QString& name) {
    QWidget* target = widget(name);
    ASSERT_TRUE(target->isVisible()) << name.toStdString() << " is not shown";
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

void ViewFixture::clickWindowAt(QPoint point) {
    QWidget* target = window_->childAt(point);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      target->mapFrom(window_.get(), point));
}

void ViewFixture::choose(QComboBox* combo, const QString& text) {
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // Stops at the last item when the text is not in the list: with 3 items, index 2 gives 2 + 1 <
    // 3, which is false, and the check below fails.
    while (combo->currentText() != text && combo->currentIndex() + 1 < combo->count())
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), text);
}

void ViewFixture::typeName(const QString& text) {
    auto* box = widgetAs<QLineEdit>(QStringLiteral("Namtext"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, text);
}

}  // namespace marvek::testing
