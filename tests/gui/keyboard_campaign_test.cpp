// SPDX-License-Identifier: GPL-3.0-or-later
// A whole campaign by keyboard alone on the real window with its real message boxes: the name
// typed, every button reached with Tab and pressed with Space or Enter, the question answered
// from the keyboard, up to the campaign's row in the hall of fame.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "app/message_box_dialogs.h"
#include "app/start_up.h"
#include "core/form_setup.h"
#include "form/marvek_car.h"

namespace marvek::testing {
namespace {

class KeyboardCampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(directory_.isValid());
        form_ = createMarvekCar(directory_.path(), dialogs_);
        window_ = std::make_unique<MainWindow>(*form_, [] {});
        dialogs_.setParentWindow(window_.get());
        startUp(*window_, *form_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    QString focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    QString shown(const char* name) const {
        QWidget* widget = window_->controlWidget(QString::fromLatin1(name));
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        return static_cast<QPushButton*>(widget)->text();
    }
    void key(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the focus";
        QTest::keyClick(focus, key);
    }
    // Tab until the control has the focus, as a player would.
    void tabTo(const char* name) {
        for (int i = 0; i < 40 && focused() != QLatin1String(name); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(focused(), QLatin1String(name));
    }
    void pressWith(const char* name, Qt::Key pressKey, int times = 1) {
        tabTo(name);
        for (int i = 0; i < times; ++i)
            key(pressKey);
    }
    // The next message box is read and answered with the key of the button wanted, from inside
    // the box's own event loop.
    void answerNextBoxWith(Qt::Key answer) {
        answer_ = answer;
        boxWatch_.setInterval(10);
        QObject::connect(&boxWatch_, &QTimer::timeout, window_.get(), [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxWatch_.stop();
            prompts_.push_back(box->text());
            QTest::keyClick(box, answer_);
        });
        boxWatch_.start();
    }

    QTemporaryDir directory_;
    MessageBoxDialogs dialogs_;
    std::unique_ptr<MarvekCar> form_;
    std::unique_ptr<MainWindow> window_;
    QStringList prompts_;
    QTimer boxWatch_;
    Qt::Key answer_ = Qt::Key_unknown;
};

TEST_F(KeyboardCampaignTest, FromTheNameIntoTheHallOfFame) {
    ASSERT_EQ(focused(), u"Namtext");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("KESSELRING"));
    pressWith("ComGAM", Qt::Key_Space, 2);  // MARVEK II
    EXPECT_EQ(shown("gam"), u"MARVEK II");
    pressWith("ComCAMP", Qt::Key_Return);  // STANDARD
    EXPECT_EQ(shown("Camp"), u"STANDARD");
    pressWith("ComDIF", Qt::Key_Space, 4);  // 100
    EXPECT_EQ(shown("Dif"), u"100");

    for (const char* scenario : {"MADRID", "CIECHANOW"}) {
        pressWith("ComLBT", Qt::Key_Return);
        EXPECT_EQ(shown("LB"), QLatin1String(scenario));
        pressWith("ComOUT", Qt::Key_Space);
        EXPECT_EQ(shown("BOut"), u"BRIL.VICTORY");
        pressWith("ComSBAT", Qt::Key_Return);
    }
    EXPECT_EQ(shown("Bat"), u"2");
    EXPECT_EQ(shown("CSco"), u"2000");

    // The question is answered Yes with its own key; Enter alone would answer No.
    answerNextBoxWith(Qt::Key_Y);
    pressWith("ComECAMP", Qt::Key_Return);
    EXPECT_EQ(prompts_, QStringList{QStringLiteral("REALLY END THE CAMPAIGN?")});
    EXPECT_EQ(shown("war"), u"RETIRED");
    EXPECT_EQ(shown("FSco"), u"1000");
    // The window manager gives the window its activation back when the box closes; the
    // offscreen platform has none.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

    pressWith("ComTRANS", Qt::Key_Space);
    EXPECT_EQ(shown("hof(1)"), u"KESSELRING");
    EXPECT_EQ(shown("hof(2)"), u"100");
    EXPECT_EQ(shown("hof(3)"), u"RETIRED");
    EXPECT_EQ(shown("hof(8)"), u"1000");
    // The window is ready for the next campaign, the focus back in the name box.
    EXPECT_EQ(focused(), u"Namtext");
    EXPECT_EQ(static_cast<QLineEdit*>(window_->controlWidget(QStringLiteral("Namtext")))->text(),
              QString());
}

}  // namespace
}  // namespace marvek::testing
