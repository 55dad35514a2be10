// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>

#include "form/text_rules.h"
#include "scoring/final_score.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

struct ScoreRow {
    const char* name;
    const char* gam;
    const char* dif;
    const char* war;
    const char* csco;
    const char* bat;
    const char* ret;
    const char* med1;
    const char* med2;
    const char* fsco;
};

MARVEK_PRINT_AS_TABLE_ROW(ScoreRow)

// The second game's worked example, with one input changed per row where the row says so.
constexpr const char* two = "MARVEK II";
constexpr const char* one = "MARVEK I";

const ScoreRow scoreRows[] = {
    {"WorkedExample", two, "150", "VICTORY", "12000", "15", "2", "2", "1", "3539"},
    {"FirstGameHardNoMedals", one, "HARD", "MAJ. VICTORY", "20000", "20", "-", "-", "-", "3750"},
    {"FirstGameEasy", one, "EASY", "MAJ. VICTORY", "20000", "20", "-", "-", "-", "1250"},
    {"FirstGameNormal", one, "NORMAL", "MAJ. VICTORY", "20000", "20", "-", "-", "-", "2500"},
    {"FirstGameNumberKeepsNumericRule", one, "150", "MAJ. VICTORY", "20000", "20", "-", "-", "-",
     "3125"},
    {"FirstGameEmptyDifficulty", one, "", "MAJ. VICTORY", "20000", "20", "-", "-", "-", "0"},
    {"FirstGameWordsAreExact", one, "hard", "MAJ. VICTORY", "20000", "20", "-", "-", "-", "0"},
    {"WordsMeanNothingInSecondGame", two, "HARD", "MAJ. VICTORY", "20000", "20", "-", "-", "-",
     "0"},
    {"Dif0LeavesOnlyLength", two, "0", "VICTORY", "12000", "15", "2", "2", "1", "375"},
    {"Dif100", two, "100", "VICTORY", "12000", "15", "2", "2", "1", "2906"},
    {"Dif300CountsAs200", two, "300", "VICTORY", "12000", "15", "2", "2", "1", "5437"},
    {"RetiredAfter25BattlesHasNoLengthTerm", two, "100", "RETIRED", "25000", "25", "-", "-", "-",
     "1000"},
    {"SurrenderAfter25BattlesLosesLength", two, "100", "SURRENDER", "25000", "25", "-", "-", "-",
     "750"},
    {"NegativeScoreRoundsDown", two, "20", "SURRENDER", "350", "35", "-", "-", "-", "-13"},
    {"PhaseOutsideOutcomeTable", two, "150", "ON  DEFENCE", "12000", "15", "2", "2", "1", "375"},
    {"DismissedOutsideOutcomeTable", two, "150", "DISMISSED", "12000", "15", "2", "2", "1", "375"},
    {"EmptyWarOutsideOutcomeTable", two, "150", "", "12000", "15", "2", "2", "1", "375"},
    {"RetreatsCountHalf", two, "100", "VICTORY", "1000", "-", "2", "-", "-", "4250"},
    {"ZeroBattlesAndRetreats", two, "100", "VICTORY", "", "-", "-", "-", "-", "0"},
    {"ZeroBattlesWithAScore", two, "100", "VICTORY", "500", "", "", "2", "1", "0"},
    {"ZeroBattlesRetired", one, "HARD", "RETIRED", "500", "-", "", "-", "-", "0"},
    {"RetreatsCancellingBattles", two, "100", "VICTORY", "500", "1", "-2", "-", "-", "0"},
    // In double precision the order of the steps shows: M is 0.2 x Med1 + 1, then plus
    // 0.1 x Med2 (1.6; adding Med2 first gives 1.5999... and 1599).
    {"MedalFactorInItsOrder", two, "100", "RETIRED", "1000", "1", "-", "1", "4", "1600"},
    // P and L add to 1155 exactly on paper; the stated order of the products comes to
    // 1154.999..., any other grouping to 1155 or above.
    {"MainTermInItsOrder", two, "300", "NEGOTIATIONS", "3300", "13", "-", "-", "1", "1154"},
};

class FinalScoreTable : public testing::FormFixture,
                        public ::testing::WithParamInterface<ScoreRow> {};

TEST_P(FinalScoreTable, WritesTheWholePartIntoFinalScore) {
    const ScoreRow& row = GetParam();
    form().gam.setCaption(QString::fromLatin1(row.gam));
    form().Dif.setCaption(QString::fromLatin1(row.dif));
    form().war.setCaption(QString::fromLatin1(row.war));
    form().CSco.setCaption(QString::fromLatin1(row.csco));
    form().Bat.setCaption(QString::fromLatin1(row.bat));
    form().ret.setCaption(QString::fromLatin1(row.ret));
    form().Med1.setCaption(QString::fromLatin1(row.med1));
    form().Med2.setCaption(QString::fromLatin1(row.med2));
    war_end(form());
    EXPECT_EQ(form().FSco.caption(), QString::fromLatin1(row.fsco));
    EXPECT_TRUE(form().ComTRANS.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Scores, FinalScoreTable, ::testing::ValuesIn(scoreRows),
                         [](const auto& info) { return std::string(info.param.name); });

using FinalScoreTest = testing::FormFixture;

// A campaign of the worked example, ready for its score.
void fillWorkedExample(MarvekCar& form) {
    form.gam.setCaption(QStringLiteral("MARVEK II"));
    form.Dif.setCaption(QStringLiteral("150"));
    form.war.setCaption(QStringLiteral("VICTORY"));
    form.CSco.setCaption(QStringLiteral("12000"));
    form.Bat.setCaption(QStringLiteral("15"));
    form.ret.setCaption(QStringLiteral("2"));
    form.Med1.setCaption(QStringLiteral("2"));
    form.Med2.setCaption(QStringLiteral("1"));
}

TEST_F(FinalScoreTest, LeavesEnterHofAsTheOnlyCampaignButtonAndEmptiesTheBattleFields) {
    fillWorkedExample(form());
    form().LB.setCaption(QStringLiteral("KONRAD"));
    form().BOut.setCaption(QStringLiteral("VICTORY"));
    form().ComTRANS.disable();
    war_end(form());

    EXPECT_TRUE(form().ComTRANS.isEnabled());
    for (const Button* button :
         {&form().ComRESET, &form().ComHOF, &form().ComSBAT, &form().ComECAMP, &form().ComOUT,
          &form().ComGAM, &form().ComDIF}) {
        EXPECT_FALSE(button->isEnabled()) << button->name().toStdString();
    }
    EXPECT_EQ(form().LB.caption(), u"");
    EXPECT_EQ(form().BOut.caption(), u"");
    EXPECT_EQ(form().CSco.caption(), u"");
    // The record of the campaign stays for the hall of fame.
    EXPECT_EQ(form().FSco.caption(), u"3539");
    EXPECT_EQ(form().war.caption(), u"VICTORY");
    EXPECT_EQ(form().Bat.caption(), u"15");
    EXPECT_EQ(form().ret.caption(), u"2");
    EXPECT_EQ(form().Dif.caption(), u"150");
    EXPECT_TRUE(form().ComCAMP.isEnabled());
    EXPECT_TRUE(form().ComLBT.isEnabled());
}

// A score field edited to a number of `digits` digits, 1 followed by zeros.
QString hugeNumber(int digits) {
    return QStringLiteral("1") + QString(digits - 1, u'0');
}

TEST_F(FinalScoreTest, ScoreThatOverflowsIsWrittenAsZero) {
    const struct {
        const char* name;
        const char* bat;
        const char* ret;
        int cscoDigits;
    } rows[] = {
        // 1e308 times the factors passes the largest double.
        {"MainTermOverflows", "1", "-", 309},
        // The average itself overflows; the two terms then cancel to not a number.
        {"TermsOverflowBothWays", "30", "-59", 309},
        // A text too long for any double reads as 0.
        {"ScoreTooLongToRead", "1", "-", 400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fillWorkedExample(form());
        form().Dif.setCaption(QStringLiteral("300"));
        form().war.setCaption(QStringLiteral("MAJ. VICTORY"));
        form().CSco.setCaption(hugeNumber(row.cscoDigits));
        form().Bat.setCaption(QString::fromLatin1(row.bat));
        form().ret.setCaption(QString::fromLatin1(row.ret));
        war_end(form());
        EXPECT_EQ(form().FSco.caption(), u"0");
        EXPECT_TRUE(form().ComTRANS.isEnabled());
    }
}

TEST_F(FinalScoreTest, HugeButFiniteScoreIsWrittenInFullDigits) {
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    form().Dif.setCaption(QStringLiteral("100"));
    form().war.setCaption(QStringLiteral("VICTORY"));
    form().CSco.setCaption(hugeNumber(301));  // 1e300
    form().Bat.setCaption(QStringLiteral("1"));
    war_end(form());
    // P = 2.25e300 and L = 1.9e300: a plain whole number that reads back as itself.
    const QString score = form().FSco.caption();
    EXPECT_EQ(score.size(), 301);
    for (const QChar c : score)
        ASSERT_TRUE(c.isDigit()) << score.toStdString();
    EXPECT_NEAR(lenientNumber(score) / 4.15e300, 1.0, 1e-12);
}

}  // namespace
}  // namespace marvek
