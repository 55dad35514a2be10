// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "form/colour.h"

// The window as it stands at design time: one row a control, the single source from which
// the form is initialised and the view builds its widgets.
namespace marvek {

enum class ControlKind { Label, Button, TextBox, Panel, ObjectArea };

// Stacking among siblings: a higher layer lies above a lower one.
enum class Layer {
    Label = 0,
    CoveringLabel = 1,  // FINAL SCORE over the retreats, the game name over the title
    Control = 2,        // buttons, the text box and the document area lie above labels
    HallOfFamePanel = 3,
    OverHallOfFame = 4,  // RESET and ENTER HOF on the title row of the hall of fame
    FinalBattlePanel = 5,
    CollapsePanel = 6,
    ReadMePanel = 7,
};

inline constexpr int twipsPerPixel = 15;

// The indexed groups of labels, hof(1) to hof(40), label(n), Label1(n) and Frlab(0).
enum class Group { none, hof, label, Label1, Frlab };

struct LayoutEntry {
    const char* name;  // control name as in the design, "hof", "label" ... for groups
    int index;         // index within its group, -1 for a single control
    ControlKind kind;
    const char* container;         // "" for the window, else the panel's name
    int left, top, width, height;  // twips from the container's top-left corner
    const char* caption;
    std::optional<Colour> back;  // nullopt: the toolkit's standard colour
    std::optional<Colour> fore;
    double points;  // font size, Arial bold; 0 where the control takes the window's font
    Layer layer;
    Group group = Group::none;  // the group of a row with an index
};

struct WindowLayout {
    const char* caption;
    int left, top, width, height;  // twips
    Colour back;
    double points;  // font of the buttons that have none of their own
};

const WindowLayout& windowLayout();

// Every control in creation order: containers before the controls they hold.
std::span<const std::reference_wrapper<const LayoutEntry>> layoutTable();

// The rows of the controls the form holds as named members: MarvekCar::Namtext is built from
// rows::Namtext. layoutTable() lists them among the rows of the indexed groups.
namespace rows {
extern const LayoutEntry Frame1, ColFr, MarvekFr, ComREAD, ComDELCAR, ComCP, Namtext, LB, ComLBT,
    gam, ComGAM, BOut, ComOUT, Camp, ComCAMP, ccs, CSco, ComSBAT, Dif, ComDIF, Warlab, war,
    ComECAMP, Bat, Bviclab, BVic, viclab, Vic, tviclab, TVic, Loss, Med1, Med2, Flab, ret, FSco,
    Frame2, ComRESET, ComTRANS, ComEXIT, OLE1, ComCLOSE, Eng, Ecp, Dun, Tob, Mal, Win, Rus, Rcp,
    Kis, Nov, Vol, Kli, Us, Acp, Sav, Oak, ComEX, ComBB, FrBB, ComOK, ComHOF, HOFlab, Hrank;
}  // namespace rows

}  // namespace marvek
