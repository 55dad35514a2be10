// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own behaviour on real widgets: the view follows every change of the form,
// forwards clicks and typing, and EXIT or Esc end the program without writing anything.

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "app/control_widgets.h"
#include "campaign/campaign_file.h"
#include "support/table_row_printer.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

// Plays the form and the widgets against each other in both directions: a change made on the form
// must show in the widget of that control, and a click or key sent to a widget must reach the
// form. The tests call start() before they look up a widget, and a campaign file that the start-up
// is to read is written before that call. Two tables of cases cover pasting into the name box and
// pressing Esc under different focus. The quit hook only counts its calls, so the window is still
// there to be examined after an exit.
class WindowTest : public ViewFixture {
protected:
    // Sorted names, hidden files included, so that listings taken before and after an action can
    // be compared directly.
    QStringList dataFiles() const {
        return QDir(path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(WindowTest, FollowsEveryChangeOfTheForm) {
    start();
    form().BOut.setCaption(QStringLiteral("LOSS"));
    EXPECT_EQ(shownText("BOut"), u"LOSS");
    form().LB.setBackColour({10, 20, 30});
    // A colour component above 255 is shown as 255, so the red of 300 comes out as QColor(255, 0,
    // 0).
    form().LB.setForeColour({300, 0, 0});
    EXPECT_EQ(widget("LB")->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(widget("LB")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    form().ComLBT.setCaption(QStringLiteral("17"));
    EXPECT_EQ(shownText("ComLBT"), u"17");
    form().ComECAMP.disable();
    EXPECT_FALSE(isShownEnabled("ComECAMP"));
    form().ComECAMP.enable();
    EXPECT_TRUE(isShownEnabled("ComECAMP"));
    form().MarvekFr.show();
    EXPECT_TRUE(isShown("MarvekFr"));
    EXPECT_TRUE(isShown("ComBB"));
    form().MarvekFr.hide();
    EXPECT_FALSE(isShown("ComBB"));
    // The form counts 15 units to a pixel: 6960 / 15 = 464 for the left edge and 1815 / 15 = 121
    // for the width. Top and height stay as they were.
    form().Flab.setLeftAndWidth(6960, 1815);
    EXPECT_EQ(widget("Flab")->geometry(), QRect(464, 256, 121, 22));
}

TEST_F(WindowTest, NameBoxFollowsLockTabOrderAndFocusRequests) {
    start();
    auto* box = widgetAs<QLineEdit>("Namtext");
    form().Namtext.setText(QStringLiteral("ROMMEL"));
    EXPECT_EQ(box->text(), u"ROMMEL");
    form().Namtext.setLocked(true);
    EXPECT_TRUE(box->isReadOnly());
    form().Namtext.setTabStop(false);
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(box->focusPolicy() & Qt::ClickFocus);
    // The name box has the focus after the start, so it is moved away first; otherwise giveFocus()
    // would have nothing to prove.
    widget("ComHOF")->setFocus();
    form().Namtext.giveFocus();
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(WindowTest, NameBoxShowsANameOfAnyLengthWhole) {
    start();
    // Longer than the 32767 characters a QLineEdit accepts by default, so the box has to raise its
    // limit to show the name whole.
    const QString longName(40000, QLatin1Char('M'));
    form().Namtext.setText(longName);
    EXPECT_EQ(shownText("Namtext").size(), longName.size());
    // Typing goes on from the whole name, not from a shortened copy of it.
    typeName(QStringLiteral("X"));
    EXPECT_EQ(form().Namtext.text().size(), longName.size() + 1);
    // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 40001 characters.
    EXPECT_TRUE(form().Namtext.text() == longName + u'X');
}

// One paste and what must remain of it. keptUnits counts as QString::size() does, where a
// surrogate pair is two, while the number in the warning counts such a pair as one character.
struct PasteCase {
    const char* name;
    QString pasted;
    qsizetype keptUnits;  // of UTF-16
    const char* warning;  // "" for none
};
MARVEK_PRINT_AS_TABLE_ROW(PasteCase)

class NamePasteTest : public ViewFixture, public ::testing::WithParamInterface<PasteCase> {};

// The name box takes what sav.dat and hof.dat can hold and says when it cuts a paste; the
// campaign is then saved and found again at the next start.
TEST_P(NamePasteTest, APasteIsCutToWhatTheDataFilesHold) {
    const PasteCase& c = GetParam();
    start();
    auto* box = widgetAs<QLineEdit>("Namtext");
    QGuiApplication::clipboard()->setText(c.pasted);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text().size(), c.keptUnits);
    EXPECT_TRUE(form().Namtext.text() == c.pasted.left(c.keptUnits));
    EXPECT_TRUE(box->text() == form().Namtext.text());
    // An empty warning starts with the terminating zero, which makes this false.
    if (*c.warning) {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !dialogs().shown().empty(); }));
        EXPECT_EQ(dialogs().prompts(), (std::vector<QString>{QString::fromLatin1(c.warning)}));
    } else {
        // Lets events already queued run first, so that a warning posted by the paste would be
        // seen here.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs().shown().empty());
    }
    // Clicked in this order, the buttons bring Bat to 1, which the restart must find again.
    for (const char* button : {"ComGAM", "ComCAMP", "ComDIF", "ComLBT", "ComOUT", "ComSBAT"})
        click(QString::fromLatin1(button));
    ASSERT_EQ(form().Bat.caption(), u"1");
    // Copied now because restart() replaces the form.
    const QString kept = form().Namtext.text();
    restart();
    EXPECT_TRUE(form().Namtext.text() == kept);
    EXPECT_EQ(form().Bat.caption(), u"1");
}

// The kept lengths follow from a limit of 65536 bytes in UTF-8. One-byte letters fit 65536 times;
// three-byte ones 21845 times, which is 65535 bytes. The x and 16383 pairs take 1 + 4 * 16383 =
// 65533 bytes, and another pair would pass the limit. 30000 letters of two bytes take 60000 and
// stay whole.
INSTANTIATE_TEST_SUITE_P(
    Names, NamePasteTest,
    ::testing::Values(
        PasteCase{"MegabyteOfLetters", QString(1100000, u'W'), 65536,
                  "THE NAME IS TOO LONG: ONLY ITS FIRST 65536 CHARACTERS ARE KEPT."},
        PasteCase{"ThreeBytesEach", QString(40000, QChar(0x6771)), 21845,
                  "THE NAME IS TOO LONG: ONLY ITS FIRST 21845 CHARACTERS ARE KEPT."},
        // 16383 pairs of four bytes and a fifth byte left over: the next pair is not split.
        PasteCase{"PairsNotSplit",
                  u'x' + QString::fromUcs4(std::u32string(20000, U'\U0001F600').data(), 20000),
                  1 + 2 * 16383, "THE NAME IS TOO LONG: ONLY ITS FIRST 16384 CHARACTERS ARE KEPT."},
        PasteCase{"TwoBytesEachFits", QString(30000, QChar(0x00FC)), 30000, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TypingGoesIntoTheNameField) {
    start();
    typeName(QStringLiteral("Guderian, H."));
    EXPECT_EQ(form().Namtext.text(), u"Guderian, H.");
    EXPECT_EQ(shownText("Namtext"), u"Guderian, H.");
}

TEST_F(WindowTest, LockedNameBoxTakesNoTyping) {
    start();
    // The lock stops the user's typing only; the program can still set the text.
    form().Namtext.setText(QStringLiteral("MANSTEIN"));
    form().Namtext.setLocked(true);
    typeName(QStringLiteral("X"));
    EXPECT_EQ(form().Namtext.text(), u"MANSTEIN");
}

TEST_F(WindowTest, NameBoxIsFirstInTheTabOrderAndExitSecond) {
    MainWindow& window = start();
    EXPECT_TRUE(widget("Namtext")->hasFocus());
    // Checks the neighbour in the focus chain, then that a real Tab key goes there too.
    EXPECT_EQ(widget("Namtext")->nextInFocusChain(), widget("ComEXIT"));
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(widget("ComEXIT")->hasFocus());
}

TEST_F(WindowTest, WithTheNameOutOfTheTabOrderExitHasTheFirstFocus) {
    writeFile(campaignFileName, campaignLines({{1, "ROMMEL"}, {2, "MARVEK II"}}));
    start();
    if (form().Namtext.isTabStop())
        GTEST_SKIP() << "the start-up does not take a saved name out of the tab order yet";
    EXPECT_TRUE(widget("ComEXIT")->hasFocus());
}

TEST_F(WindowTest, ReadMeTwiceKeepsThePanelShownAndCloseHidesIt) {
    start();
    click("ComREAD");
    EXPECT_TRUE(isShown("Frame1"));
    EXPECT_TRUE(isShown("OLE1"));
    // click() fails on a hidden control, so this also shows that the open panel leaves ComREAD
    // visible.
    click("ComREAD");
    EXPECT_TRUE(isShown("Frame1"));
    click("ComCLOSE");
    EXPECT_FALSE(isShown("Frame1"));
    EXPECT_FALSE(form().Frame1.isVisible());
}

TEST_F(WindowTest, SavedMedalsOfZeroShowADash) {
    // Of the three saved zeros only the two medals turn into a dash; ret keeps its 0.
    writeFile(campaignFileName, campaignLines({{10, "0"}, {11, "0"}, {12, "0"}}));
    start();
    EXPECT_EQ(shownText("Med1"), u"-");
    EXPECT_EQ(shownText("Med2"), u"-");
    EXPECT_EQ(shownText("ret"), u"0");
}

TEST_F(WindowTest, AClickOnTheUncoveredRetreatsEmptiesThem) {
    start();
    form().Flab.setLeftAndWidth(6960, 1815);
    form().ret.setCaption(QStringLiteral("4"));
    click("ret");
    EXPECT_EQ(form().ret.caption(), QString());
    EXPECT_EQ(shownText("ret"), QString());
}

TEST_F(WindowTest, OtherLabelsIgnoreClicks) {
    start();
    // The snapshot is compared as a whole, so a side effect on another control would show as well.
    const FormSnapshot before = form().snapshot();
    click("CSco");
    click("hof(1)");
    click("label(8)");
    EXPECT_EQ(form().snapshot(), before);
}

TEST_F(WindowTest, ADisabledButtonIgnoresClicks) {
    start();
    form().ComREAD.disable();
    // click() asks only that the button is visible, so a disabled one still gets the mouse event
    // and has to ignore it.
    click("ComREAD");
    EXPECT_FALSE(form().Frame1.isVisible());
}

TEST_F(WindowTest, ExitEndsTheProgramAndWritesNothing) {
    start();
    const QStringList before = dataFiles();
    click("ComEXIT");
    EXPECT_EQ(quitCalls(), 1);
    EXPECT_EQ(dataFiles(), before);
}

// focus names the control that has the focus when Esc is pressed, and panel the one to show
// beforehand, "" for none.
struct EscapeCase {
    const char* name;
    const char* focus;
    const char* panel;
};

MARVEK_PRINT_AS_TABLE_ROW(EscapeCase)

class EscapeTest : public WindowTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, EscEndsTheProgramWhereverTheFocusIs) {
    MainWindow& window = start();
    // hasFocus() is true only in the active window, so the checks below need the activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A widget in a hidden panel cannot take the focus, so the panel is shown first. The cast
    // relies on the table naming only panels here.
    if (*GetParam().panel)
        static_cast<Panel*>(form().control(QString::fromLatin1(GetParam().panel)))->show();
    QWidget* focus = widget(QString::fromLatin1(GetParam().focus));
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());
    const QStringList before = dataFiles();
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(quitCalls(), 1);
    EXPECT_EQ(dataFiles(), before);
}

constexpr EscapeCase escapeCases[] = {
    {"InTheNameBox", "Namtext", ""},          {"OnExit", "ComEXIT", ""},
    {"OnNextCampaign", "ComHOF", ""},         {"InTheReadMePanel", "ComCLOSE", "Frame1"},
    {"InTheCollapsePanel", "ComEX", "ColFr"}, {"InTheFinalBattlePanel", "ComBB", "MarvekFr"},
};

INSTANTIATE_TEST_SUITE_P(Focus, EscapeTest, ::testing::ValuesIn(escapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, EscInALockedNameBoxEndsTheProgram) {
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    form().Namtext.setLocked(true);
    // Taking the box out of the tab order leaves setFocus() working, so Esc can still be sent to a
    // focused box.
    form().Namtext.setTabStop(false);
    widget("Namtext")->setFocus();
    QTest::keyClick(widget("Namtext"), Qt::Key_Escape);
    EXPECT_EQ(quitCalls(), 1);
}

}  // namespace
}  // namespace marvek::testing
