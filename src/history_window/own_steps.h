// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <vector>

// The steps the player takes in the history window itself, for its own undo and redo: a
// campaign hidden or shown again, a campaign's or a battle's note changed. Each keeps both
// sides, so that undo writes the one before and redo the one after. Taken back newest first
// while no action of the main window came between; a new step drops the ones taken back.
namespace marvek::history_view {

struct OwnStep {
    enum class Kind { Hiding, CampaignNote, BattleNote };
    Kind kind = Kind::Hiding;
    qint64 campaign = 0;
    int order = 0;  // the battle, for a battle's note
    bool hiddenBefore = false;
    QString noteBefore{};
    QString noteAfter{};
    // What the status line names it by: "hiding ANNA (MARVEK II)".
    QString name{};
};

class OwnSteps {
public:
    void took(OwnStep step);
    // The step undo or redo takes now, moved to the other side; none when there is none.
    std::optional<OwnStep> undo();
    std::optional<OwnStep> redo();
    void forget();

private:
    std::vector<OwnStep> done_;
    std::vector<OwnStep> undone_;  // newest taken back last
};

}  // namespace marvek::history_view
