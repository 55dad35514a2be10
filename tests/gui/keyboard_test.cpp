// SPDX-License-Identifier: GPL-3.0-or-later
// The window from the keyboard on real widgets: the tab order block by block, skipping what an
// open panel covers; Space and Enter on buttons, the clickable labels and the read-me document;
// the focus ring on every background; and hall-of-fame names too wide for their cell.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/focus_ring.h"
#include "support/table_row_printer.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

// Sends synthetic key presses to the window's real widgets and checks where the focus goes and
// what each press changes. A test starts the window, waits until it is active, because key presses
// go to the focus widget and there is none without an active window, then sets the form's state
// directly or by clicks. Keys are sent to whatever control has the focus at that moment, so an
// unexpected focus change sends the next key elsewhere. The table-driven suites run one body over
// many rows, and each row names its own test. Ring checks compare pictures of the window taken
// with and without the focus.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

class KeyboardTest : public ViewFixture {
protected:
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        // A failed ASSERT leaves this helper alone, not the test that called it, which goes on to
        // its next line.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    // The controls Tab visits from `from` until it comes back there.
    std::vector<std::string> tabCycleFrom(const char* from) {
        // The focus is set with the reason Tab itself would give, so the walk begins as if the
        // player had tabbed here.
        widget(QString::fromLatin1(from))->setFocus(Qt::TabFocusReason);
        std::vector<std::string> seen{focusName().toStdString()};
        // The bound ends the walk when focus is caught in a ring that leaves out `from`. The
        // longest cycle expected below has 13 stops, so 40 leaves ample room.
        for (int i = 0; i < 40; ++i) {
            pressKey(Qt::Key_Tab);
            if (focusName() == QLatin1String(from))
                return seen;
            seen.push_back(focusName().toStdString());
        }
        // A function that returns a value cannot use ASSERT, so the failure is recorded and the
        // stops seen so far are returned for the comparison to print.
        ADD_FAILURE() << "Tab never came back to " << from;
        return seen;
    }
    // A second-game alternate campaign: FINAL SCORE in its narrow place, the retreats shown.
    void setUpAlternateCampaign() {
        typeName(QStringLiteral("ROMMEL"));
        for (const char* name : {"ComGAM", "ComGAM", "ComCAMP", "ComCAMP"})
            click(QString::fromLatin1(name));
    }
    // The window active, in an alternate campaign where asked, with `panel` shown unless "".
    void startIn(bool alternate, const char* panel) {
        MainWindow& window = start();
        // A failure here returns from startIn only, which is why its callers test
        // HasFatalFailure() before they go on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        if (alternate)
            setUpAlternateCampaign();
        // An empty name is recognised by its first character, so `panel` must not be null. The
        // cast is unchecked: any other name has to be that of a Panel.
        if (*panel)
            static_cast<Panel*>(form().control(QString::fromLatin1(panel)))->show();
    }
};

// One state of the window and the stops expected in it. `cycle` begins with ComEXIT, where the
// walk starts, and does not name it again at the end.
struct TabCase {
    const char* name;
    const char* panel;  // shown first, "" for none
    bool alternate;     // an alternate campaign set up first
    std::vector<std::string> cycle;
};

MARVEK_PRINT_AS_TABLE_ROW(TabCase)

class TabOrderTest : public KeyboardTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrderTest, TabGoesBlockByBlockAndSkipsCoveredControls) {
    startIn(GetParam().alternate, GetParam().panel);
    if (HasFatalFailure())
        return;
    // The two lists are compared whole, so a stop that is missing, added or out of place fails the
    // row.
    EXPECT_EQ(tabCycleFrom("ComEXIT"), GetParam().cycle);
}

// Opening a panel takes out the controls it covers and adds its own. Against the first row, Frame1
// drops ComDELCAR and brings OLE1 and ComCLOSE; ColFr drops ComDELCAR, ComHOF and Namtext and
// brings ComEX; MarvekFr drops ComDELCAR and Namtext and brings ComBB and ComOK.
const TabCase tabCases[] = {
    {"AtTheStart",
     "",
     false,
     {"ComEXIT", "ComDELCAR", "ComCP", "ComREAD", "ComGAM", "ComCAMP", "Warlab", "ComECAMP",
      "ComHOF", "ComRESET", "Namtext"}},
    {"InAnAlternateCampaignTheRetreatsToo",
     "",
     true,
     {"ComEXIT", "ComDELCAR", "ComCP", "ComREAD", "ComGAM", "ComCAMP", "ComDIF", "Warlab",
      "ComECAMP", "ret", "ComHOF", "ComRESET", "Namtext"}},
    {"WithTheReadMePanel",
     "Frame1",
     false,
     {"ComEXIT", "ComCP", "ComREAD", "ComGAM", "ComCAMP", "Warlab", "ComECAMP", "ComHOF",
      "ComRESET", "OLE1", "ComCLOSE", "Namtext"}},
    {"WithTheCollapsePanel",
     "ColFr",
     false,
     {"ComEXIT", "ComCP", "ComREAD", "ComGAM", "ComCAMP", "Warlab", "ComECAMP", "ComRESET",
      "ComEX"}},
    {"WithTheFinalBattlePanel",
     "MarvekFr",
     false,
     {"ComEXIT", "ComCP", "ComREAD", "ComGAM", "ComCAMP", "Warlab", "ComECAMP", "ComHOF",
      "ComRESET", "ComBB", "ComOK"}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Panels, TabOrderTest, ::testing::ValuesIn(tabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TheNameBoxComesFirstAndExitSecond) {
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(focusName(), u"Namtext");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusName(), u"ComEXIT");
    // Qt treats Tab with Shift held as a step backwards, so this undoes the Tab before it.
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), u"Namtext");
}

// Space on ComREAD moves the focus into the panel, to OLE1. When ComCLOSE hides the panel, the
// focus has to return to the button that opened it, not to the next control in the order.
TEST_F(KeyboardTest, AnOpenedPanelTakesTheFocusAndGivesItBackWhenClosed) {
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    widget("ComREAD")->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(isShown("Frame1"));
    EXPECT_EQ(focusName(), u"OLE1");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusName(), u"ComCLOSE");
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(isShown("Frame1"));
    EXPECT_EQ(focusName(), u"ComREAD");
}

// `before` may be null when the row needs no preparation. `pressed` is asked twice, so it must be
// false in the prepared state and true after the key.
struct PressCase {
    const char* name;
    const char* control;
    Qt::Key key;
    bool alternate;
    std::function<void(MarvekCar&)> before;
    std::function<bool(const MarvekCar&, const std::vector<QUrl>&)> pressed;
};

MARVEK_PRINT_AS_TABLE_ROW(PressCase)

class PressTest : public KeyboardTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, SpaceAndEnterPressTheFocusedControl) {
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (GetParam().alternate)
        setUpAlternateCampaign();
    if (GetParam().before)
        GetParam().before(form());
    QWidget* target = widget(QString::fromLatin1(GetParam().control));
    // setFocus() works even on a widget that Tab would pass over, so the focus policy is checked
    // separately.
    EXPECT_TRUE(target->focusPolicy() & Qt::TabFocus);
    target->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(target->hasFocus());
    // Without this check a row whose result already held before the key would pass without proving
    // anything.
    EXPECT_FALSE(GetParam().pressed(form(), openedDocuments()));
    pressKey(GetParam().key);
    EXPECT_TRUE(GetParam().pressed(form(), openedDocuments()));
}

bool readMeShown(const MarvekCar& form, const std::vector<QUrl>&) {
    return form.Frame1.isVisible();
}

// Qt has separate codes for Return on the main keys and Enter on the keypad, hence two rows for
// them. For the retreats the caption starts as 3, so `pressed` is false, and the key must empty
// it. The document rows want exactly one opened URL, so a key that opened it twice would fail too.
const PressCase pressCases[] = {
    {"ReturnOnAButton", "ComREAD", Qt::Key_Return, false, nullptr, readMeShown},
    {"KeypadEnterOnAButton", "ComREAD", Qt::Key_Enter, false, nullptr, readMeShown},
    {"SpaceOnAButton", "ComREAD", Qt::Key_Space, false, nullptr, readMeShown},
    {"SpaceOnTheWarPhaseHeading", "Warlab", Qt::Key_Space, true, nullptr,
     [](const MarvekCar& form, const auto&) { return form.war.caption() == u"ON  DEFENCE"; }},
    {"EnterOnTheWarPhaseHeading", "Warlab", Qt::Key_Return, true, nullptr,
     [](const MarvekCar& form, const auto&) { return form.war.caption() == u"ON  DEFENCE"; }},
    {"SpaceOnTheRetreats", "ret", Qt::Key_Space, true,
     [](MarvekCar& form) { form.ret.setCaption(QStringLiteral("3")); },
     [](const MarvekCar& form, const auto&) { return form.ret.caption().isEmpty(); }},
    {"EnterOnTheRetreats", "ret", Qt::Key_Return, true,
     [](MarvekCar& form) { form.ret.setCaption(QStringLiteral("3")); },
     [](const MarvekCar& form, const auto&) { return form.ret.caption().isEmpty(); }},
    {"SpaceOnTheReadMeDocument", "OLE1", Qt::Key_Space, false,
     [](MarvekCar& form) { form.Frame1.show(); },
     [](const MarvekCar&, const std::vector<QUrl>& opened) { return opened.size() == 1; }},
    {"EnterOnTheReadMeDocument", "OLE1", Qt::Key_Return, false,
     [](MarvekCar& form) { form.Frame1.show(); },
     [](const MarvekCar&, const std::vector<QUrl>& opened) { return opened.size() == 1; }},
};

INSTANTIATE_TEST_SUITE_P(Keys, PressTest, ::testing::ValuesIn(pressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TheCoveredRetreatsAreNotReachedAndNotPressed) {
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    form().ret.setCaption(QStringLiteral("3"));
    // A caption alone does not bring the counter into the tab order; what counts is whether FINAL
    // SCORE covers it.
    EXPECT_FALSE(widget("ret")->focusPolicy() & Qt::TabFocus);
    // FINAL SCORE moves aside and back: the counter joins the tab order and leaves it again,
    // and gives the focus up when covered.
    form().Flab.setLeftAndWidth(6960, 1815);
    widget("ret")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focusName(), u"ret");
    // The right edge stays put at 6960 + 1815 = 4920 + 3855 = 8775 twips; only the left edge moves
    // back, across the counter that has the focus.
    form().Flab.setLeftAndWidth(4920, 3855);
    EXPECT_FALSE(widget("ret")->focusPolicy() & Qt::TabFocus);
    EXPECT_NE(focusName(), u"ret");
    // Pressing the counter empties it, so the 3 shows that losing the focus was not taken for a
    // press.
    EXPECT_EQ(form().ret.caption(), u"3");
}

// A campaign of either game and type ended from the keyboard, the first game's final battle
// fought on its panel where the medals call for it: the focus comes to ENTER HOF, so that the
// next Space enters the campaign into the hall of fame with its retreats.
struct EndFocusCase {
    const char* name;
    int gameClicks;             // on G: 1 for MARVEK I, 2 for MARVEK II
    int typeClicks;             // on C: 1 for STANDARD, 2 for ALTERNATE
    std::vector<bool> answers;  // to "REALLY END THE CAMPAIGN?" and "HAVE YOU BEEN DISMISSED?"
    // Put into Med1 before the campaign ends. In the first game, when not dismissed, "1" and "-"
    // lead to the final battle while "2" and "3" win without it.
    const char* med1;
    // Whether ComBB and ComOK have to be pressed before the focus can come to ComTRANS.
    bool finalBattle;
};

MARVEK_PRINT_AS_TABLE_ROW(EndFocusCase)

class EndFocusTest : public KeyboardTest, public ::testing::WithParamInterface<EndFocusCase> {};

TEST_P(EndFocusTest, AfterEndCampaignTheFocusIsOnEnterHof) {
    const EndFocusCase& c = GetParam();
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    typeName(QStringLiteral("KESSELRING"));
    for (int i = 0; i < c.gameClicks; ++i)
        click(QStringLiteral("ComGAM"));
    for (int i = 0; i < c.typeClicks; ++i)
        click(QStringLiteral("ComCAMP"));
    click(QStringLiteral("ComDIF"));
    // Captions set directly take the place of played battles. The 5 and the 3 are looked for again
    // in hof(4) and hof(5) at the end.
    form().Bat.setCaption(QStringLiteral("5"));
    form().ret.setCaption(QStringLiteral("3"));
    form().CSco.setCaption(QStringLiteral("3000"));
    form().Med1.setCaption(QString::fromLatin1(c.med1));
    // A disabled button cannot take the focus, so it is enabled before setFocus() below.
    form().ComECAMP.enable();
    // The answers are queued before the key is pressed, in the order of the questions, because the
    // questions come up while that press is being handled.
    for (const bool answer : c.answers)
        dialogs().answer(answer);

    widget(QStringLiteral("ComECAMP"))->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Space);
    if (c.finalBattle) {
        // Stops the test before the next Space could press some other control.
        ASSERT_EQ(focusName(), u"ComBB");
        pressKey(Qt::Key_Space);
        pressKey(Qt::Key_Tab);
        ASSERT_EQ(focusName(), u"ComOK");
        pressKey(Qt::Key_Space);
    }
    // An answer left over would mean that a question the row expects was never asked.
    EXPECT_TRUE(dialogs().allAnswersUsed());
    EXPECT_EQ(focusName(), u"ComTRANS");
    // The counter can be pressed with Space as well, which would empty it; it must still hold 3
    // when the next Space is sent.
    EXPECT_EQ(shownText(QStringLiteral("ret")), u"3");

    pressKey(Qt::Key_Space);
    EXPECT_EQ(shownText(QStringLiteral("hof(1)")), u"KESSELRING");
    EXPECT_EQ(shownText(QStringLiteral("hof(4)")), u"5");
    EXPECT_EQ(shownText(QStringLiteral("hof(5)")), u"3");
}

// The second game asks one question, the first game two. A second answer of true means dismissed
// and ends the campaign at once; false leaves the outcome to Med1.
const EndFocusCase endFocusCases[] = {
    {"SecondGameStandard", 2, 1, {true}, "1", false},
    {"SecondGameAlternate", 2, 2, {true}, "1", false},
    {"FirstGameStandardDismissed", 1, 1, {true, true}, "1", false},
    {"FirstGameAlternateDismissed", 1, 2, {true, true}, "1", false},
    {"FirstGameStandardWonOnMedals", 1, 1, {true, false}, "2", false},
    {"FirstGameAlternateWonOnMedals", 1, 2, {true, false}, "3", false},
    {"FirstGameStandardFinalBattle", 1, 1, {true, false}, "1", true},
    {"FirstGameAlternateFinalBattle", 1, 2, {true, false}, "-", true},
};

INSTANTIATE_TEST_SUITE_P(Ends, EndFocusTest, ::testing::ValuesIn(endFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every control the keyboard reaches, in a state where it is reached.
struct RingCase {
    // Also used as the test's name, so a control can have one row at most.
    const char* control;
    const char* panel;
    bool alternate;
};

MARVEK_PRINT_AS_TABLE_ROW(RingCase)

class FocusRingTest : public KeyboardTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(FocusRingTest, TheFocusIsARingOfTwoPixelsThatStandsOutThreeToOne) {
    startIn(GetParam().alternate, GetParam().panel);
    if (HasFatalFailure())
        return;
    MainWindow& window = this->window();
    QWidget* target = widget(QString::fromLatin1(GetParam().control));
    // These buttons are enabled in every row so that each can take the focus, and before the first
    // picture so that their change of look is not counted as a ring.
    form().ComDIF.enable();
    form().ComLBT.enable();
    form().ComOUT.enable();
    form().ComSBAT.enable();
    form().ComTRANS.enable();
    // Namtext has the focus from the start; unless it is cleared, the first picture would already
    // show a ring.
    QApplication::focusWidget()->clearFocus();
    const QImage without = window.grab().toImage();
    // The reason matters: a control focused by a mouse click gets no ring.
    target->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(target->hasFocus());
    const QImage with = window.grab().toImage();
    // A control cut off by a small screen has its ring on the part that shows.
    const QRect place =
        QRect(target->mapTo(&window, QPoint(0, 0)), target->size()).intersected(window.rect());
    // Just outside each edge, at its middle, two pixels of ring; where the edge is the
    // window's, just inside it.
    const QPoint outward[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // right() and bottom() of a QRect are its last pixels inside, so one step outward is the first
    // pixel beyond the control.
    const QPoint edge[] = {{place.left(), place.center().y()},
                           {place.right(), place.center().y()},
                           {place.center().x(), place.top()},
                           {place.center().x(), place.bottom()}};
    for (int side = 0; side < 4; ++side) {
        const bool atWindowEdge = !window.rect().contains(edge[side] + outward[side]);
        for (int step = 1; step <= FocusRing::thickness; ++step) {
            // With a right edge at x 29 the samples are x 30 and 31. Where 29 is also the window's
            // last column they are 29 and 28, which is why the inward count starts from step - 1.
            const QPoint at = atWindowEdge ? edge[side] - outward[side] * (step - 1)
                                           : edge[side] + outward[side] * step;
            // The ring is measured against what the same pixel showed without it. Where no ring is
            // drawn the two are equal and the ratio is 1, well short of 3.
            const double contrast = contrastRatio(with.pixelColor(at), without.pixelColor(at));
            EXPECT_GE(contrast, 3.0) << "side " << side << " step " << step;
        }
    }
}

const RingCase ringCases[] = {
    {"Namtext", "", false},        {"ComEXIT", "", false},    {"ComDELCAR", "", false},
    {"ComCP", "", false},          {"ComREAD", "", false},    {"ComGAM", "", false},
    {"ComCAMP", "", false},        {"ComDIF", "", false},     {"ComLBT", "", false},
    {"ComOUT", "", false},         {"ComSBAT", "", false},    {"Warlab", "", false},
    {"ComECAMP", "", false},       {"ret", "", true},         {"ComHOF", "", false},
    {"ComRESET", "", false},       {"ComTRANS", "", false},   {"OLE1", "Frame1", false},
    {"ComCLOSE", "Frame1", false}, {"ComEX", "ColFr", false}, {"ComBB", "MarvekFr", false},
    {"ComOK", "MarvekFr", false},
};

INSTANTIATE_TEST_SUITE_P(Controls, FocusRingTest, ::testing::ValuesIn(ringCases),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(KeyboardTest, AClickDrawsNoRingAndTheNextTabDoes) {
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Gives the control the visible ring surrounds, or null when the ring is hidden or there is
    // none. Only the window's direct children are searched, so the ring has to be one of them.
    const auto ring = [&window]() -> QWidget* {
        for (QObject* child : window.children())
            if (auto* found = dynamic_cast<FocusRing*>(child))
                return found->isVisible() ? found->target() : nullptr;
        return nullptr;
    };
    EXPECT_EQ(ring(), widget("Namtext"));  // the focus the window starts with
    click("ComHOF");
    ASSERT_EQ(focusName(), u"ComHOF");
    EXPECT_EQ(ring(), nullptr);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(ring(), widget("ComRESET"));
}

TEST(FocusRingColour, StandsOutFromEveryBackOfTheWindowAndItsPanels) {
    const QColor backs[] = {QColor(0, 64, 0), QColor(0, 0, 0), QColor(255, 255, 255),
                            QColor(128, 128, 0), QColor(239, 239, 239)};
    for (const QColor& back : backs)
        EXPECT_GE(contrastRatio(FocusRing::colourOn(back), back), 3.0) << back.name().toStdString();
    // Checks the measure itself at both ends of its scale: black on white is (1 + 0.05) / (0 +
    // 0.05) = 21, and a colour on itself is 1.
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::red, Qt::red), 1.0);
}

TEST_F(KeyboardTest, AHallOfFameNameTooWideForItsCellIsCutAtTheRight) {
    start();
    auto* cell = widgetAs<QLabel>("hof(9)");
    const QString name = QStringLiteral("GENERALFELDMARSCHALL VON WITZLEBEN");
    form().hof(9).setCaption(name);
    const QString cut =
        cell->fontMetrics().elidedText(name, Qt::ElideRight, cell->contentsRect().width());
    // Makes sure the name really is too wide for the cell in the font at hand; otherwise the
    // checks below would prove nothing.
    ASSERT_NE(cut, name);
    EXPECT_TRUE(cut.endsWith(u'…'));
    // The ellipsis is a single character, so taking one off the end leaves the part of the name
    // that is kept.
    EXPECT_TRUE(name.startsWith(cut.chopped(1)));
    // The whole name stays the label's text, its tooltip and what a screen reader reads.
    EXPECT_EQ(cell->text(), name);
    EXPECT_EQ(cell->toolTip(), name);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name), name);
    // It looks as the cut name would, drawn whole.
    const QImage drawn = cell->grab().toImage();
    // The shortened text fits, so it is drawn unchanged and gives the picture the long name must
    // match pixel for pixel.
    form().hof(9).setCaption(cut);
    EXPECT_EQ(cell->grab().toImage(), drawn);
    // A name that fits is drawn as it is, with no tooltip.
    form().hof(9).setCaption(QStringLiteral("ROMMEL"));
    // The tooltip of the long name must be cleared, not left over on the short one.
    EXPECT_EQ(cell->toolTip(), QString());
}

}  // namespace
}  // namespace marvek::testing
