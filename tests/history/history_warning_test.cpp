// SPDX-License-Identifier: GPL-3.0-or-later
// The history's warning comes after the action's own files and questions, never inside them:
// a player who kills the program while it is shown keeps what the action saved.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "support/scripted_dialogs.h"
#include "undo/action_undo.h"

namespace marvek::testing {
namespace {

TEST(HistoryWarning, IsShownOnceTheBattleIsInTheCampaignFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A history that cannot be opened at all.
    ASSERT_TRUE(QDir(dir.path()).mkdir(history::historyFileName));
    // Each box answered Yes, with how sav.dat stood while it was shown.
    ScriptedDialogs dialogs{answerYes};
    std::vector<QByteArray> campaignFiles;
    dialogs.setWhileShown([&](const ScriptedDialogs::Shown&) {
        QFile file(QDir(dir.path()).filePath(campaignFileName));
        campaignFiles.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    });
    UndoHistory* actions = nullptr;
    history::HistoryStore store(
        dir.path(), [&actions](const QString& message) { actions->warnAfterAction(message); });
    const auto form = createMarvekCar(dir.path(), dialogs);
    form->setCampaignHistory(&store);
    UndoHistory history(*form);
    actions = &history;
    form_show(*form);
    ASSERT_TRUE(robustness::typeName(*form, QStringLiteral("ANNA")));
    for (const char* name : {"ComGAM", "ComCAMP", "ComDIF", "ComLBT", "ComOUT", "ComSBAT"})
        history.click(QString::fromLatin1(name));

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().front().prompt.contains(QLatin1String("CANNOT BE USED")))
        << dialogs.shown().front().prompt.toStdString();
    const QList<QByteArray> saved = campaignFiles.front().split('\n');
    ASSERT_GT(saved.size(), 5);
    EXPECT_EQ(saved[0], "ANNA\r");
    EXPECT_EQ(saved[4], "1\r") << "sav.dat did not hold the battle while the warning was shown";
}

}  // namespace
}  // namespace marvek::testing
