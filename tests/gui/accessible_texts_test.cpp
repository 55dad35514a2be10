// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told beside the captions, on the form alone: value fields by their
// headings (also where a heading's caption changes with the game), a counter's "-" as none,
// hall-of-fame cells by row and column, buttons by what they do, and the names of the
// controls that show no caption.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "app/accessible_texts.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

// One control, the captions to set before it is described, and the description expected. With no
// captions listed the form is described as the fixture built it.
struct DescriptionCase {
    const char* control;
    std::vector<std::pair<const char*, const char*>> captions;  // set first
    const char* description;
};

MARVEK_PRINT_AS_TABLE_ROW(DescriptionCase)

class AccessibleTextsTest : public FormFixture,
                            public ::testing::WithParamInterface<DescriptionCase> {
protected:
    // Works on labels only: an unknown name or another kind of control makes the cast null. The
    // ASSERT then leaves this helper but not the test that called it.
    void setCaption(const char* name, const char* caption) {
        auto* label = dynamic_cast<Label*>(form().control(QString::fromLatin1(name)));
        ASSERT_NE(label, nullptr) << name;
        label->setCaption(QString::fromLatin1(caption));
    }
};

TEST_P(AccessibleTextsTest, DescribesTheControlByWhatItIs) {
    // The captions are set in the order listed and before the description is asked for, since it
    // can depend on two controls at once: Bviclab as "D.VIC" and BVic as "-" together give "D.VIC,
    // none".
    for (const auto& [name, caption] : GetParam().captions)
        setCaption(name, caption);
    const Control* control = form().control(QString::fromLatin1(GetParam().control));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(accessibleDescription(form(), *control), QString::fromUtf8(GetParam().description));
}

// Hall-of-fame cells count from 1, eight to a row: hof(n) is in row (n - 1) / 8 + 1 and column (n
// - 1) % 8 + 1. So hof(13) is row 2, column 5 (RET), and hof(35) is row 5, column 3 (OUTCOME).
const DescriptionCase descriptionCases[] = {
    {"Bat", {{"Bat", "3"}}, "BATTLES"},
    {"BVic", {{"BVic", "2"}}, "B.VIC"},
    {"BVic", {{"Bviclab", "D.VIC"}, {"BVic", "-"}}, "D.VIC, none"},
    {"Vic", {{"Vic", "-"}}, "VIC, none"},
    {"TVic", {{"tviclab", "M.VIC"}}, "M.VIC"},
    {"Loss", {{"Loss", "-"}}, "LOSS, none"},
    {"ret", {{"ret", "-"}}, "RETREATS, none"},
    {"ret", {{"ret", ""}}, "RETREATS"},
    {"Med1", {{"Med1", "0"}}, "MEDALS, none"},  // the change reaction shows "0" as "-"
    {"Med1", {{"Med1", "2"}}, "MEDALS"},
    {"Med2", {{"Med2", "-"}}, "SECOND MEDALS, none"},
    {"CSco", {{"CSco", "-"}}, "CAMPAIGN SCORE"},  // a dash there is no counter's zero
    {"FSco", {}, "FINAL SCORE"},
    {"LB", {}, "LAST BATTLE"},
    {"BOut", {}, "BATTLE OUTCOME"},
    {"war", {}, "WAR PHASE"},
    {"war", {{"Warlab", "WAR OUTCOME"}}, "WAR OUTCOME"},
    {"gam", {}, "GAME"},
    {"Camp", {}, "CAMPAIGN"},
    {"Dif", {}, "DIF.(ENEMY PREST.)"},
    {"Ecp", {}, "ENG COLAPSE POINTS"},
    {"Rcp", {{"Rus", "RUSSIA DEFEATED"}}, "RUSSIA DEFEATED"},
    {"Tob", {}, "TOBRUCK"},
    {"Oak", {{"Oak", "-"}}, "OAK RIDGE"},
    {"FrBB", {}, "BERLIN BATTLE OUTCOME"},
    {"hof(1)", {}, "ROW 1, NAME"},
    {"hof(10)", {}, "ROW 2, DIF"},
    {"hof(13)", {{"hof(13)", "-"}}, "ROW 2, RET, none"},
    {"hof(14)", {{"hof(14)", "1"}}, "ROW 2, MEDALS"},
    {"hof(15)", {{"hof(15)", "-"}}, "ROW 2, SECOND MEDALS, none"},
    {"hof(16)", {}, "ROW 2, SCORE"},
    {"hof(35)", {}, "ROW 5, OUTCOME"},
    {"ComGAM", {}, "choose the game"},
    {"ComLBT", {}, "choose the scenario"},
    {"ComSBAT", {}, "record the battle"},
    {"ComOK", {}, "confirm the Berlin battle outcome"},
    {"ComCLOSE", {}, "close the read-me panel"},
    {"ComEX", {}, "close the collapse points panel"},
    {"Warlab", {}, "jump to the next war phase"},
    {"label(2)", {}, ""},
    {"Namtext", {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Controls, AccessibleTextsTest, ::testing::ValuesIn(descriptionCases),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "hof(1)" loses its brackets. The index keeps names unique
                             // where a control has several rows, as BVic_1 and BVic_2.
                             std::string name = info.param.control;
                             std::erase_if(name, [](char c) {
                                 return !std::isalnum(static_cast<unsigned char>(c));
                             });
                             return name + "_" + std::to_string(info.index);
                         });

class AccessibleNamesTest : public FormFixture {};

TEST_F(AccessibleNamesTest, ControlsWithoutACaptionAreNamedByTheirHeading) {
    // Each lookup below is dereferenced directly, so a name added here has to be a control of the
    // form.
    const std::pair<const char*, const char*> names[] = {
        {"Namtext", "NAME"},
        {"Frame1", "READ ME"},
        {"ColFr", "COLAPSE POINTS"},
        {"MarvekFr", "BERLIN BATTLE OUTCOME"},
        {"Frame2", "GENERAL HALL OF FAME"},
        {"Bat", ""},
        {"ComSBAT", ""},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(accessibleName(form(), *form().control(QString::fromLatin1(control))),
                  QString::fromLatin1(name))
            << control;
}

// Goes through all controls of the form instead of a fixed list, so a field added with a heading
// name that matches no control fails here.
TEST_F(AccessibleNamesTest, EveryDescribedValueFieldHasAHeadingThatIsAControl) {
    int headed = 0;
    for (const auto& control : form().controls()) {
        const QString heading = headingName(control->name());
        // An empty heading name means the control has no heading to look up.
        if (heading.isEmpty())
            continue;
        ++headed;
        const Control* found = form().control(heading);
        ASSERT_NE(found, nullptr) << heading.toStdString();
        // A heading has to sit in the same container as its field; one of the same wording in
        // another panel would not do.
        EXPECT_EQ(found->layout().container, control->layout().container)
            << control->name().toStdString();
    }
    EXPECT_EQ(headingName(QStringLiteral("Namtext")), u"label(0)");
    EXPECT_EQ(headingName(QStringLiteral("Bat")), u"label(2)");
    // Med2 is described as SECOND MEDALS although no control serves as its heading.
    EXPECT_EQ(headingName(QStringLiteral("Med2")), QString());
    // Without this bound the loop would also pass if headingName gave nothing for every control.
    EXPECT_GT(headed, 20);
}

}  // namespace
}  // namespace marvek::testing
