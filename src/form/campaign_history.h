// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

// The port through which the reactions tell the campaign history what happened, as they tell
// Dialogs what to show. It listens: nothing the window shows or writes depends on it, but for
// the one question a start asks of an entry into the hall of fame cut short. A form without a
// history of its own keeps this do-nothing one.
namespace marvek {

// Which campaign an action belongs to: the fields a campaign is known by, and how far it has
// come. The counts tell the campaign when its fields were changed since its last battle (a
// name typed on, "D"): it is still the one that reached them.
struct CampaignIdentity {
    QString player;      // the text of Namtext
    QString game;        // gam
    QString type;        // Camp
    QString difficulty;  // Dif
    QString battles;     // Bat
    QString retreats;    // ret
};

// A battle just recorded with "OK", as the fields read before and after it.
struct RecordedBattle {
    CampaignIdentity campaign;
    // Before the battle: the scenario fought and the outcome chosen.
    QString scenarioNumber;  // the caption of ComLBT
    QString scenario;        // LB
    QString outcome;         // BOut
    bool retreat = false;
    int points = 0;
    // After the battle.
    QString battles;        // Bat
    QString retreats;       // ret
    QString campaignScore;  // CSco
    QString warPhase;       // war
    QString medals;         // Med1
    QString secondMedals;   // Med2
    QString england;        // Ecp
    QString russia;         // Rcp
    QString usa;            // Acp
};

// A campaign just ended: its war outcome and final score as the window shows them.
struct EndedCampaign {
    CampaignIdentity campaign;
    QString warOutcome;  // war
    QString finalScore;  // FSco
};

// A campaign just entered into the hall of fame: the war outcome and final score as its row
// holds them, which are the window's at the entry (a click on LB after the ending shows the
// war phase again, and the row takes that), and the row it took.
struct EnteredCampaign {
    CampaignIdentity campaign;
    QString warOutcome;      // war
    QString finalScore;      // FSco
    std::optional<int> row;  // 1 to 5 among its game's rows, or none
};

class CampaignHistory {
public:
    // What undo takes of the history with a step, to put it back later.
    class Checkpoint {
    public:
        virtual ~Checkpoint() = default;
    };

    virtual ~CampaignHistory() = default;

    virtual void battleRecorded(const RecordedBattle&) {}
    virtual void campaignEnded(const EndedCampaign&) {}
    virtual void campaignEntered(const EnteredCampaign&) {}
    // Deleted with "DEL CAMPAIGN".
    virtual void campaignAbandoned(const CampaignIdentity&) {}

    // Whether the campaign sav.dat holds, with these counts after its last battle (Bat, ret),
    // is the one the history last took into the hall of fame.
    virtual bool enteredAsSaved(const CampaignIdentity&, const QString& /*battles*/,
                                const QString& /*retreats*/) {
        return false;
    }

    // The part of the history one action can change. `since` is the checkpoint taken before
    // the action, when this one is taken after it: both then cover the same campaigns.
    virtual std::shared_ptr<const Checkpoint> checkpoint(const Checkpoint* /*since*/) {
        return nullptr;
    }
    // Puts that part back as it was at the checkpoint. `other` is the checkpoint of the step's
    // other side, which the history holds now unless it was replaced since (a copy restored, a
    // damaged file begun anew): the checkpoint is then another history's and is not put back,
    // and the history follows sav.dat instead, as just put back by the undo or redo.
    virtual void restore(const Checkpoint& /*checkpoint*/, const Checkpoint* /*other*/) {}
};

}  // namespace marvek
