// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "form/window_reactions.h"
#include "support/form_fixture.h"

namespace marvek {
namespace {

using FormTest = testing::FormFixture;

TEST_F(FormTest, EveryControlOfTheLayoutExistsOnceByItsDesignName) {
    std::set<QString> names;
    for (const auto& control : form().controls()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(names.insert(control->name()).second) << control->name().toStdString();
    }
    EXPECT_EQ(form().hof(40).name(), u"hof(40)");
    EXPECT_EQ(form().label(23).caption(), u"RETREATS");
    EXPECT_EQ(form().Label1(5).caption(), u"TOBRUCK ");
    EXPECT_EQ(form().Frlab(0).caption(), u"BERLIN BATTLE OUTCOME");
    EXPECT_EQ(form().label(8).caption(), u"CAMPAIGN   DATA");
}

TEST_F(FormTest, StartsWithEveryButtonEnabledAndOnlyTheHallOfFamePanelShown) {
    // form_show has not run here, so this is the window before start-up. Buttons such as ComDIF,
    // which start-up disables, are still enabled.
    for (const auto& control : form().controls()) {
        EXPECT_TRUE(control->state().enabled) << control->name().toStdString();
    }
    EXPECT_FALSE(form().Frame1.isVisible());
    EXPECT_FALSE(form().ColFr.isVisible());
    EXPECT_FALSE(form().MarvekFr.isVisible());
    EXPECT_TRUE(form().Frame2.isVisible());
    EXPECT_EQ(form().Flab.left(), 4920);
    EXPECT_EQ(form().Flab.width(), 3855);
}

TEST_F(FormTest, MedalCountersShowADashForExactlyZero) {
    // The counter compares text, not value: "0" becomes a dash, while "00" and " 0" are shown as
    // given and an empty caption stays empty.
    const struct {
        const char* set;
        const char* shown;
    } cases[] = {{"0", "-"}, {"", ""}, {"00", "00"}, {" 0", " 0"}, {"3", "3"}};
    for (const auto& c : cases) {
        form().Med1.setCaption(QString::fromLatin1(c.set));
        form().Med2.setCaption(QString::fromLatin1(c.set));
        EXPECT_EQ(form().Med1.caption(), QString::fromLatin1(c.shown)) << c.set;
        EXPECT_EQ(form().Med2.caption(), QString::fromLatin1(c.shown)) << c.set;
    }
}

TEST_F(FormTest, WarFieldTurnsGreyWithItsFirstNonEmptyCaptionAndStaysGrey) {
    form().war.setCaption(QString());
    EXPECT_EQ(form().war.backColour(), colours::white);
    // A single blank counts as non-empty and turns the field grey. Clearing the caption afterwards
    // does not bring the white back.
    form().war.setCaption(QStringLiteral(" "));
    EXPECT_EQ(form().war.backColour(), colours::warGrey);
    form().war.setCaption(QString());
    EXPECT_EQ(form().war.backColour(), colours::warGrey);
}

TEST_F(FormTest, ReadMePanelAndRetreatCounter) {
    ComREAD_Click(form());
    // The second click checks that the button opens the panel and does not toggle it; only
    // ComCLOSE closes it.
    ComREAD_Click(form());
    EXPECT_TRUE(form().Frame1.isVisible());
    ComCLOSE_Click(form());
    EXPECT_FALSE(form().Frame1.isVisible());
    form().ret.setCaption(QStringLiteral("-"));
    ret_Click(form());
    EXPECT_EQ(form().ret.caption(), u"");
}

TEST_F(FormTest, ObserverHearsEveryChangeAndSnapshotPutsTheWindowBack) {
    int changes = 0;
    form().setChangeObserver([&](const Control&) { ++changes; });
    const FormSnapshot before = form().snapshot();
    form().Med1.setCaption(QStringLiteral("0"));  // runs its reaction, a second change
    form().ComSBAT.disable();
    // A saved line is not a control, so the observer is not told. The count is 2 for Med1, first
    // "0" and then the dash, plus 1 for the disabled button, which makes 3.
    form().savdat(19) = QStringLiteral("x");
    EXPECT_EQ(changes, 3);
    EXPECT_NE(form().snapshot(), before);
    // Restoring has to bring back properties as well as texts, hence the separate check that
    // ComSBAT is enabled again.
    form().restore(before);
    EXPECT_EQ(form().snapshot(), before);
    EXPECT_TRUE(form().ComSBAT.isEnabled());
}

// The file code reads and sets every field through Control, whatever its kind; a label still
// runs its change reaction, and a panel has no text to take.
TEST_F(FormTest, EveryKindOfControlTakesItsTextThroughControl) {
    // Holding each control as a Control& makes the calls below go through the common interface,
    // not the button's or text box's own methods.
    const struct {
        Control& control;
        const char* set;
        const char* reads;
    } cases[] = {
        {form().Med1, "0", "-"},
        {form().ComLBT, "12", "12"},
        {form().Namtext, "Rommel", "Rommel"},
        {form().Frame1, "x", ""},
    };
    for (const auto& c : cases) {
        c.control.setText(QString::fromLatin1(c.set));
        EXPECT_EQ(c.control.text(), QString::fromLatin1(c.reads)) << c.control.name().toStdString();
    }
    // The controls' own accessors must see the same text that was set through Control.
    EXPECT_EQ(form().ComLBT.caption(), u"12");
    EXPECT_EQ(form().Namtext.text(), u"Rommel");
}

TEST(Colour, ComponentsStayWithin0To255HoweverTheColourIsMade) {
    // An aggregate could be filled with braces straight into its components, past the clamping.
    static_assert(!std::is_aggregate_v<Colour>, "only the clamping constructor sets components");
    // 300 is cut to 255 and -5 is raised to 0, while 128 is in range and stays. Being constexpr,
    // the result is checked when the test is compiled.
    constexpr Colour clamped(300, -5, 128);
    static_assert(clamped.red() == 255 && clamped.green() == 0 && clamped.blue() == 128);
    Colour assigned;
    assigned = clamped;
    EXPECT_EQ(assigned, Colour(255, 0, 128));
    EXPECT_EQ(Colour(), colours::black);
}

}  // namespace
}  // namespace marvek
