// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo keys on the real window, on the offscreen platform.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/message_box_dialogs.h"
#include "app/start_up.h"
#include "core/form_setup.h"
#include "support/data_lines.h"
#include "support/saved_campaigns.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

// Drives the main window with simulated clicks and key presses and checks that undo and redo bring
// back both the form's snapshot and the bytes of sav.dat. The tests record the state around a
// click, send the keys, then compare. The first fixture answers questions from a queue filled
// beforehand. The second builds its own window with real message boxes, whose nested event loops
// let keys arrive while a question is open; there the code that acts on the box is scheduled
// before the click that opens it.
class UndoWindowTest : public ViewFixture {
protected:
    // Keys go where the focus is, as the keyboard sends them.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Null when no widget of the application has the focus; the window itself then takes the
        // key.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &window(), key, modifiers);
    }
    void undoKeys() { press(Qt::Key_Z, Qt::ControlModifier); }

    void startOnCampaign() {
        // The file has to be in place before start(), so that the window comes up on ANNA's
        // campaign.
        writeRaw("sav.dat", savedCampaignAnna());
        start();
    }
    QByteArray savDat() const { return readRaw("sav.dat"); }
};

TEST_F(UndoWindowTest, CtrlZAfterOkPutsBackWindowAndFile) {
    startOnCampaign();
    click("ComLBT");
    click("ComOUT");
    // Taken after the scenario and outcome clicks: these write no file and so make no step, and
    // undoing ComSBAT comes back to here, not to the start-up state.
    const FormSnapshot before = form().snapshot();
    const QByteArray fileBefore = savDat();
    const QString battlesBefore = shownText("Bat");
    click("ComSBAT");
    const FormSnapshot after = form().snapshot();
    const QByteArray fileAfter = savDat();
    // If the click changed nothing, the comparisons after undo and redo would pass without proving
    // anything.
    ASSERT_NE(shownText("Bat"), battlesBefore);
    ASSERT_NE(fileAfter, fileBefore);

    undoKeys();
    EXPECT_EQ(form().snapshot(), before);
    EXPECT_EQ(shownText("Bat"), battlesBefore);
    EXPECT_TRUE(isShownEnabled("ComSBAT"));
    EXPECT_EQ(savDat(), fileBefore);

    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form().snapshot(), after);
    EXPECT_FALSE(isShownEnabled("ComSBAT"));
    EXPECT_EQ(savDat(), fileAfter);

    // Undone once more so that the second redo key, Ctrl+Shift+Z, has a step to bring back.
    undoKeys();
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form().snapshot(), after);
    EXPECT_EQ(savDat(), fileAfter);
}

TEST_F(UndoWindowTest, CtrlZInTheEmptiedNameBoxUndoesTheDeletion) {
    startOnCampaign();
    const FormSnapshot before = form().snapshot();
    const QByteArray fileBefore = savDat();
    dialogs().answer(true);
    click("ComDELCAR");
    auto* box = widgetAs<QLineEdit>("Namtext");
    ASSERT_TRUE(box->hasFocus());
    // A writable line edit with the focus handles Ctrl+Z as its own text undo, so the key reaches
    // the history only if the box lets it through.
    ASSERT_FALSE(box->isReadOnly());
    undoKeys();
    EXPECT_EQ(shownText("Namtext"), "ANNA");
    EXPECT_EQ(form().snapshot(), before);
    EXPECT_EQ(savDat(), fileBefore);
}

TEST_F(UndoWindowTest, UndoingTheDeletionLeavesTheFocusWhereThePlayerPutIt) {
    startOnCampaign();
    dialogs().answer(true);
    click("ComDELCAR");
    ASSERT_TRUE(widgetAs<QLineEdit>("Namtext")->hasFocus());
    QWidget* exit = window().controlWidget("ComEXIT");
    // The deletion gave the focus to the name box; undoing it must restore the text without moving
    // the focus again.
    exit->setFocus(Qt::TabFocusReason);
    undoKeys();
    EXPECT_EQ(shownText("Namtext"), "ANNA");
    EXPECT_TRUE(exit->hasFocus());
}

TEST_F(UndoWindowTest, TypingInTheNameBoxIsUndoneBeforeTheLastAction) {
    startOnCampaign();
    dialogs().answer(true);
    click("ComDELCAR");
    typeName("BO");
    ASSERT_EQ(form().Namtext.text(), "BO");
    // One press takes back the whole of "BO", leaving the box as the deletion left it; the next
    // press undoes the deletion itself and brings back "ANNA".
    undoKeys();
    EXPECT_EQ(shownText("Namtext"), "");
    EXPECT_EQ(form().Namtext.text(), "");
    undoKeys();
    EXPECT_EQ(shownText("Namtext"), "ANNA");
}

// While a real box is open, Ctrl+Z and Ctrl+Y change nothing, wherever they are pressed.
void pressHistoryKeysAt(QWidget* box, QWidget* window) {
    for (QWidget* target : {box, window}) {
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
    }
}

QByteArray fileBytes(const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    // A file that can't be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RealBoxes : public ::testing::Test {
protected:
    RealBoxes() {
        // The members, window included, are already built when this body runs; the campaign
        // reaches them through startUp, so the file is written before it.
        QFile sav(dir.filePath("sav.dat"));
        EXPECT_TRUE(sav.open(QIODevice::WriteOnly));
        sav.write(
            joined(campaignLines({{1, "ANNA"}, {2, "MARVEK I"}, {29, "27"}, {30, "STANDARD"}})));
        sav.close();
        dialogs.setParentWindow(&window);
        startUp(window, *form);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void undoKeys() {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_Z, Qt::ControlModifier);
    }
    void click(const char* name) {
        QWidget* target = window.controlWidget(name);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    }
    // Runs `whileOpen` once the next modal box is up, then answers it with `button`.
    static void whenBoxOpens(std::function<void(QWidget*)> whileOpen,
                             QMessageBox::StandardButton button) {
        // A zero timer fires once an event loop runs, here the box's own, so this must be called
        // before the click that opens the box. That click returns only after the box is answered,
        // which keeps the caller's captured locals alive.
        QTimer::singleShot(0, [whileOpen, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            whileOpen(box);
            box->button(button)->click();
        });
    }

    // Built in this order and destroyed in reverse: the window goes before the form it shows, and
    // the form before its dialogs and directory.
    QTemporaryDir dir;
    MessageBoxDialogs dialogs;
    std::unique_ptr<MarvekCar> form = createMarvekCar(dir.path(), dialogs);
    MainWindow window{*form, [] {}};
};

TEST_F(RealBoxes, KeysAreRefusedWhileTheQuestionOfAnActionIsOpen) {
    click("ComLBT");
    click("ComOUT");
    const FormSnapshot beforeOk = form->snapshot();
    const QByteArray fileBeforeOk = fileBytes(dir, "sav.dat");
    click("ComSBAT");
    const FormSnapshot afterOk = form->snapshot();
    ASSERT_NE(afterOk, beforeOk);

    // Starts false, so the test also fails if the box never opens.
    bool unchangedWhileOpen = false;
    whenBoxOpens(
        [&](QWidget* box) {
            pressHistoryKeysAt(box, &window);
            // Compared before Yes is clicked, since the deletion then empties the form.
            unchangedWhileOpen = form->snapshot() == afterOk;
        },
        QMessageBox::Yes);
    click("ComDELCAR");
    EXPECT_TRUE(unchangedWhileOpen);
    ASSERT_EQ(form->Namtext.text(), "");

    // Both steps are still there, in order. (The desktop gives the window back the keys.)
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    undoKeys();
    EXPECT_EQ(form->snapshot(), afterOk);
    undoKeys();
    EXPECT_EQ(form->snapshot(), beforeOk);
    EXPECT_EQ(fileBytes(dir, "sav.dat"), fileBeforeOk);
}

TEST_F(RealBoxes, KeysAreRefusedWhileAnyBoxOfTheWindowIsOpen) {
    click("ComLBT");
    click("ComOUT");
    click("ComSBAT");
    const FormSnapshot afterOk = form->snapshot();
    bool unchangedWhileOpen = false;
    whenBoxOpens(
        [&](QWidget* box) {
            pressHistoryKeysAt(box, &window);
            unchangedWhileOpen = form->snapshot() == afterOk;
        },
        QMessageBox::Ok);
    // Opened directly and not by a recorded action, so here the keys must be refused because of
    // the open box alone, with no click running in the history.
    QMessageBox(QMessageBox::Information, "WARNING", "A BOX", QMessageBox::Ok, &window).exec();
    EXPECT_TRUE(unchangedWhileOpen);
}

}  // namespace
}  // namespace marvek::testing
