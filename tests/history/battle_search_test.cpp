// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's search through the battles, on a real history: the scenarios fought
// and the battles' notes, whatever the letters' case.

#include "history_undo_fixture.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

class BattleSearchTest : public HistoryUndoFixture {
protected:
    // ANNA fights at MADRID, then CIECHANOW; after her campaign is deleted, OTTO fights at
    // POLAND. ANNA's first battle has a note.
    void SetUp() override {
        setUp(anna());
        record();
        record();
        remove();
        setUp(otto());
        record();
        ASSERT_FALSE(HasFatalFailure());
        campaigns_ = store().campaigns();
        ASSERT_EQ(campaigns_.size(), 2u);
        ASSERT_TRUE(store().setBattleNote(anna_(), 1, QStringLiteral("Łódź in the rain")));
    }
    qint64 anna_() const { return campaigns_[0].id; }
    qint64 otto_() const { return campaigns_[1].id; }

    std::vector<history::CampaignRecord> campaigns_;
};

TEST_F(BattleSearchTest, FindsTheCampaignsOfScenariosAndBattleNotes) {
    const struct {
        const char* text;
        std::vector<qint64> campaigns;
    } cases[] = {
        {"madrid", {anna_()}}, {"CIECH", {anna_()}},      {"Pol", {otto_()}}, {"łÓdŹ", {anna_()}},
        {"RAIN", {anna_()}},   {"o", {anna_(), otto_()}}, {"nowhere", {}},    {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store().campaignsWithBattlesMatching(QString::fromUtf8(c.text)), c.campaigns)
            << c.text;
    }
    // From a campaign on: what changed is read again alone.
    EXPECT_EQ(store().campaignsWithBattlesMatching(QStringLiteral("o"), otto_()),
              std::vector<qint64>{otto_()});
}

TEST_F(BattleSearchTest, ANoteOfABattleUndoneIsNotFound) {
    // OTTO's next battle gets a note, and is undone.
    playBattle();
    ASSERT_TRUE(store().setBattleNote(otto_(), 2, QStringLiteral("Kursk")));
    EXPECT_EQ(store().campaignsWithBattlesMatching(QStringLiteral("kursk")),
              std::vector<qint64>{otto_()});
    ASSERT_TRUE(undo().undo());
    EXPECT_TRUE(store().campaignsWithBattlesMatching(QStringLiteral("kursk")).empty());
}

}  // namespace
}  // namespace marvek::testing
