// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's undo and redo after "Restore history…": every step leaves a sound history,
// one that holds what the restored copy had and what the step itself changes, and agrees with
// sav.dat.

#include <QDateTime>
#include <algorithm>

#include <cstdlib>

#include "history_undo_fixture.h"

namespace marvek::testing {
namespace {

class HistoryRestoreUndoTest : public HistoryUndoFixture {
protected:
    void backUp() { ASSERT_EQ(store().backUp(copy()), QString()); }
    void restore() { ASSERT_EQ(store().restoreFrom(copy()), QString()); }
    QString copy() const { return path(QStringLiteral("copy.db")); }

    // The history agrees with the window as after any step: the running campaign, begun with
    // its first battle here, holds as many battles, recorded or marked as not recorded, as
    // Bat and ret count, and none runs while the window shows no campaign.
    void expectAgreement(const char* when) {
        const std::optional<qint64> running = store().runningCampaign();
        const int window = form().Bat.caption().toInt() + form().ret.caption().toInt();
        if (!running) {
            EXPECT_EQ(window, 0) << when << ": no campaign runs in the history";
            return;
        }
        auto counted = static_cast<int>(store().battles(*running).size());
        for (const history::GapRecord& gap : store().gaps(*running))
            counted += std::max(0, gap.battlesTo - gap.battlesFrom + 1) + gap.retreats;
        EXPECT_EQ(counted, window) << when;
    }
};

// A copy taken before the last two battles: undo and redo put sav.dat back and keep the
// copy's battles, what sav.dat has beyond them marked as not recorded; once undone to where
// the copy was taken, undo and redo take the history along again.
TEST_F(HistoryRestoreUndoTest, UndoAndRedoAfterRestoringAnOlderCopy) {
    setUp(anna());
    const HistorySeen none = seen();
    playBattle();
    const HistorySeen first = seen();
    for (int battle = 2; battle <= 4; ++battle) {
        playBattle();
        if (battle == 2)
            backUp();
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(form().Bat.caption(), QStringLiteral("4"));
    undo().undo();
    const HistorySeen third = seen();
    undo().redo();
    const HistorySeen fourth = seen();
    undo().undo();
    undo().undo();
    const HistorySeen second = seen();
    undo().redo();
    undo().redo();
    ASSERT_EQ(seen(), fourth);

    restore();
    EXPECT_EQ(seen().battles, second.battles);
    EXPECT_EQ(seen().gaps, QStringList{QStringLiteral("1: battles 3 to 4 not recorded")});
    expectAgreement("after the restore");

    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen().sav, third.sav);
    EXPECT_EQ(seen().battles, second.battles);
    EXPECT_EQ(seen().gaps, QStringList{QStringLiteral("1: battle 3 not recorded")});
    expectAgreement("after undoing the last battle");

    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(seen().sav, fourth.sav);
    EXPECT_EQ(seen().battles, second.battles);
    EXPECT_EQ(seen().gaps, QStringList{QStringLiteral("1: battles 3 to 4 not recorded")});
    expectAgreement("after redoing it");

    ASSERT_TRUE(undo().undo());
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen(), second) << "back where the copy was taken";
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen(), first);
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen(), none);
    for (const HistorySeen* expected : {&first, &second, &third}) {
        ASSERT_TRUE(undo().redo());
        EXPECT_EQ(seen(), *expected) << "redo from the copy's place on";
    }
    expectAgreement("at the end");
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// A copy of the history as it stands: undo and redo go on as if nothing had been restored.
TEST_F(HistoryRestoreUndoTest, UndoAndRedoAfterRestoringACopyOfNow) {
    setUp(anna());
    playBattle();
    const HistorySeen first = seen();
    playBattle();
    const HistorySeen second = seen();
    backUp();
    restore();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(seen(), second);
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen(), first);
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(seen(), second);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// A copy from before the campaign was deleted and another begun: undoing the other's battle
// leaves no campaign running, undoing the deletion runs the copy's campaign again.
TEST_F(HistoryRestoreUndoTest, UndoAfterRestoringACopyOfAnotherCampaign) {
    setUp(anna());
    playBattle();
    playBattle();
    const HistorySeen anna = seen();
    backUp();
    undo().click(QStringLiteral("ComDELCAR"));
    const HistorySeen deleted = seen();
    setUp(otto());
    playBattle();
    const HistorySeen otto = seen();
    restore();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(seen().campaigns, anna.campaigns);

    ASSERT_TRUE(undo().undo());
    // Ended when sav.dat was blanked: not the moment the history had of the deletion, which
    // no file holds. The rest is as the deletion left it.
    HistorySeen followed = seen();
    ASSERT_EQ(followed.endingMoments.size(), 1);
    const QDateTime blanked =
        QDateTime::fromString(followed.endingMoments.front().section(u' ', 1), Qt::ISODateWithMs);
    const QDateTime deletedAt =
        QDateTime::fromString(deleted.endingMoments.value(0).section(u' ', 1), Qt::ISODateWithMs);
    EXPECT_LE(std::abs(blanked.msecsTo(deletedAt)), 1000);
    const auto withoutEnding = [](HistorySeen seen) {
        QList<QByteArray> lines = seen.campaigns.split('\n');
        for (QByteArray& line : lines) {
            QList<QByteArray> cells = line.split(',');
            if (cells.size() > 6)
                cells[6].clear();
            line = cells.join(',');
        }
        seen.campaigns = lines.join('\n');
        seen.endingMoments.clear();
        return seen;
    };
    EXPECT_EQ(withoutEnding(followed), withoutEnding(deleted))
        << "the copy's campaign deleted, as sav.dat is";
    expectAgreement("after undoing the other campaign's battle");
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen(), anna);
    expectAgreement("after undoing the deletion");
    ASSERT_TRUE(undo().redo());
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(seen(), otto);
    expectAgreement("after redoing both");
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace marvek::testing
