// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// MARVEK GENERAL keeps a wargame campaign in the captions of one window.
//
// MarvekCar is that window as data: every control of the design-time layout (layout.h) as a
// small value object named as in the design, plus the three text arrays savdat, hoftab and
// hofrec. The subsystems (campaign/, battle/, scoring/, halloffame/) are plain functions on
// this form, named after the control and event they react to. The Qt view (app/) builds one
// widget per control from the same layout table, learns of every change through the single
// ChangeObserver hook, and forwards clicks and typing to the reactions; it holds no campaign
// logic. Message boxes go through the Dialogs port, files live in dataDirectory(). The change
// reactions and the hall-of-fame display come with the form's construction (FormReactions);
// core/ puts every subsystem's together.
//
// A label's change reaction runs inside its caption setter, before the setter returns, so a
// reaction nested in another reaction sees the world exactly as the design describes.

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "form/campaign_history.h"
#include "form/controls.h"
#include "form/dialogs.h"
#include "form/known_files.h"
#include "form/text_array.h"

namespace marvek {

inline constexpr int savdatSize = 100;
// The hall of fame keeps five rows for each of the two games.
inline constexpr int hofRowsPerGame = 5;
inline constexpr int hofRows = 2 * hofRowsPerGame;
inline constexpr int hofColumns = 8;

// The hall of fame: 10 rows of 8 columns, row r column c at file line (r - 1) * 8 + c.
class HallOfFameTable {
public:
    HallOfFameTable() : lines_(hofRows * hofColumns) {}
    static bool contains(int row, int column) {
        return row >= 1 && row <= hofRows && column >= 1 && column <= hofColumns;
    }
    QString& cell(int row, int column) { return lines_(line(row, column)); }
    const QString& cell(int row, int column) const { return lines_(line(row, column)); }
    TextArray& lines() { return lines_; }
    const TextArray& lines() const { return lines_; }
    friend bool operator==(const HallOfFameTable&, const HallOfFameTable&) = default;

private:
    static int line(int row, int column) {
        return contains(row, column) ? (row - 1) * hofColumns + column : 0;
    }
    TextArray lines_;
};

// The whole state of the window: every control's state in layout order and the text arrays.
struct FormSnapshot {
    std::vector<ControlState> controls;
    TextArray savdat{savdatSize};
    HallOfFameTable hoftab;
    TextArray hofrec{hofColumns};
    friend bool operator==(const FormSnapshot&, const FormSnapshot&) = default;
};

class MarvekCar;

// A label's change reaction as the subsystems hand it to the form.
struct ChangeReactionRow {
    Label MarvekCar::*label;
    Label::ChangeReaction reaction;
};

// What the subsystems give the form when it is made, so that a form is whole from the start:
// the change reactions of its labels, and the procedure that shows the hall of fame of the
// current game (the game button runs it; the campaign record, on which the hall of fame
// builds, cannot call it by name).
struct FormReactions {
    std::span<const ChangeReactionRow> changeReactions;
    void (*showHallOfFame)(MarvekCar& form) = nullptr;
};

class MarvekCar final : private ChangeSink {
public:
    using ChangeObserver = std::function<void(const Control&)>;

    MarvekCar(QString dataDirectory, Dialogs& dialogs, const FormReactions& reactions);
    MarvekCar(const MarvekCar&) = delete;
    MarvekCar& operator=(const MarvekCar&) = delete;

private:
    // Declared before the controls, which enter it as they are built.
    std::unordered_map<const LayoutEntry*, Control*> built_;

public:
    // Top-level controls, row by row.
    Panel Frame1{rows::Frame1, *this};
    Panel ColFr{rows::ColFr, *this};
    Panel MarvekFr{rows::MarvekFr, *this};
    Button ComREAD{rows::ComREAD, *this};
    Button ComDELCAR{rows::ComDELCAR, *this};
    Button ComCP{rows::ComCP, *this};
    TextBox Namtext{rows::Namtext, *this};
    Label LB{rows::LB, *this};
    Button ComLBT{rows::ComLBT, *this};
    Label gam{rows::gam, *this};
    Button ComGAM{rows::ComGAM, *this};
    Label BOut{rows::BOut, *this};
    Button ComOUT{rows::ComOUT, *this};
    Label Camp{rows::Camp, *this};
    Button ComCAMP{rows::ComCAMP, *this};
    Label ccs{rows::ccs, *this};
    Label CSco{rows::CSco, *this};
    Button ComSBAT{rows::ComSBAT, *this};
    Label Dif{rows::Dif, *this};
    Button ComDIF{rows::ComDIF, *this};
    Label Warlab{rows::Warlab, *this};
    Label war{rows::war, *this};
    Button ComECAMP{rows::ComECAMP, *this};
    Label Bat{rows::Bat, *this};
    Label Bviclab{rows::Bviclab, *this};
    Label BVic{rows::BVic, *this};
    Label viclab{rows::viclab, *this};
    Label Vic{rows::Vic, *this};
    Label tviclab{rows::tviclab, *this};
    Label TVic{rows::TVic, *this};
    Label Loss{rows::Loss, *this};
    Label Med1{rows::Med1, *this};
    Label Med2{rows::Med2, *this};
    Label Flab{rows::Flab, *this};
    Label ret{rows::ret, *this};
    Label FSco{rows::FSco, *this};
    Panel Frame2{rows::Frame2, *this};
    Button ComRESET{rows::ComRESET, *this};
    Button ComTRANS{rows::ComTRANS, *this};
    Button ComEXIT{rows::ComEXIT, *this};
    // The read-me panel.
    ObjectArea OLE1{rows::OLE1, *this};
    Button ComCLOSE{rows::ComCLOSE, *this};
    // The collapse-points panel.
    Label Eng{rows::Eng, *this};
    Label Ecp{rows::Ecp, *this};
    Label Dun{rows::Dun, *this};
    Label Tob{rows::Tob, *this};
    Label Mal{rows::Mal, *this};
    Label Win{rows::Win, *this};
    Label Rus{rows::Rus, *this};
    Label Rcp{rows::Rcp, *this};
    Label Kis{rows::Kis, *this};
    Label Nov{rows::Nov, *this};
    Label Vol{rows::Vol, *this};
    Label Kli{rows::Kli, *this};
    Label Us{rows::Us, *this};
    Label Acp{rows::Acp, *this};
    Label Sav{rows::Sav, *this};
    Label Oak{rows::Oak, *this};
    Button ComEX{rows::ComEX, *this};
    // The final-battle panel.
    Button ComBB{rows::ComBB, *this};
    Label FrBB{rows::FrBB, *this};
    Button ComOK{rows::ComOK, *this};
    // The hall-of-fame panel.
    Button ComHOF{rows::ComHOF, *this};
    Label HOFlab{rows::HOFlab, *this};
    Label Hrank{rows::Hrank, *this};

    // Indexed groups, reached by their design index.
    Label& hof(int index);  // 1 to 40
    Label& label(int index);
    Label& Label1(int index);
    Label& Frlab(int index);

    // The campaign slots 1 to 100, the hall of fame, and the record being entered (1 to 8).
    TextArray savdat{savdatSize};
    HallOfFameTable hoftab;
    TextArray hofrec{hofColumns};

    // What the data files held when last read or written here; not part of the window, so
    // neither in a snapshot nor put back by one.
    KnownDataFiles knownFiles;

    // Every control in layout order.
    const std::vector<Control*>& controls() const { return controls_; }
    // By design name, nullptr when none: for the view, the undo and the fuzzers, which have
    // the names as data.
    Control* control(const QString& name) const;

    // Runs the display of the current game's hall of fame the form was given, if any.
    void showHallOfFame();

    Dialogs& dialogs() { return dialogs_; }
    // The campaign history the reactions tell of their actions; a do-nothing one until the
    // program gives it its own. The form does not own it.
    CampaignHistory& campaignHistory() { return *campaignHistory_; }
    void setCampaignHistory(CampaignHistory* history);
    const QString& dataDirectory() const { return dataDirectory_; }
    QString dataFile(const QString& fileName) const;

    // The single hook through which the view learns that a control changed.
    void setChangeObserver(ChangeObserver observer) { observer_ = std::move(observer); }

    FormSnapshot snapshot() const;
    // Puts the whole window back as it was when the snapshot was taken; runs no reaction.
    void restore(const FormSnapshot& snapshot);

private:
    // The history of a form that was given none: it hears every action and keeps nothing.
    static CampaignHistory& noCampaignHistory();
    void controlBuilt(Control& control) override;
    void controlChanged(const Control& control) override;
    Label& indexed(Group group, int index);

    // The indexed groups' labels, built from their rows after the named controls.
    std::vector<std::unique_ptr<Label>> groupLabels_;
    // Each group's labels by index (nullptr where the group has no such index).
    std::array<std::vector<Label*>, 5> groups_;
    std::vector<Control*> controls_;
    std::map<QString, Control*> byName_;

    QString dataDirectory_;
    Dialogs& dialogs_;
    CampaignHistory* campaignHistory_ = &noCampaignHistory();
    ChangeObserver observer_;
    void (*showHallOfFame_)(MarvekCar& form) = nullptr;
};

// A named control of the form as a table row holds it, whatever its kind: &MarvekCar::Namtext,
// &MarvekCar::ComLBT or &MarvekCar::gam.
class ControlMember {
public:
    constexpr ControlMember(Label MarvekCar::*member) : member_(member) {}
    constexpr ControlMember(Button MarvekCar::*member) : member_(member) {}
    constexpr ControlMember(TextBox MarvekCar::*member) : member_(member) {}

    Control& of(MarvekCar& form) const {
        return std::visit([&form](auto member) -> Control& { return form.*member; }, member_);
    }
    const Control& of(const MarvekCar& form) const {
        return std::visit([&form](auto member) -> const Control& { return form.*member; }, member_);
    }

    friend bool operator==(const ControlMember&, const ControlMember&) = default;

private:
    std::variant<Label MarvekCar::*, Button MarvekCar::*, TextBox MarvekCar::*> member_;
};

}  // namespace marvek
