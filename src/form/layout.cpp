// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/layout.h"

#include <array>
#include <vector>

#include "form/marvek_car.h"

namespace marvek {

namespace {

using K = ControlKind;
using L = Layer;
using G = Group;
// Supplies the window's own values and the table of its controls. Each fixed control is one
// constant in `rows`; fixedControls lists them in creation order, gridRows() computes the
// hall-of-fame cells, and buildTable() joins both as references, not copies. layoutTable() has
// this done once and hands out a view of the stored result. A new fixed control needs both its row
// and a place in fixedControls, since an unlisted row never reaches the table. `standard` is an
// empty colour, which keeps a row without a colour of its own distinct from one set to black.
constexpr std::optional<Colour> standard = std::nullopt;

constexpr Colour black{0, 0, 0};
constexpr Colour white{255, 255, 255};
constexpr Colour red{255, 0, 0};
constexpr Colour olive{128, 128, 0};
constexpr Colour green{0, 128, 0};
// Of the counts in the personal record only Bat has this back; BVic, Vic, TVic, Loss and ret are
// white.
constexpr Colour counterGreen{128, 255, 128};
constexpr Colour blue{0, 0, 255};
constexpr Colour purple{192, 0, 192};
constexpr Colour darkOlive{64, 64, 0};
// One colour per side marks a heading and its place names in the collapse-points panel, so the
// three blocks can be told apart. england also backs Frlab0 in the final-battle panel.
constexpr Colour england{0, 192, 0};
constexpr Colour russia{192, 64, 0};
constexpr Colour usa{0, 192, 192};

}  // namespace

// The named controls' rows are declared in layout.h; the groups' rows are this file's own.
// clang-format off
namespace rows {
// name, index, kind, container, left, top, width, height, caption, back, fore, pt, layer
constexpr LayoutEntry Frame1{"Frame1", -1, K::Panel, "", 0, 0, 1935, 1575, "", black, standard, 0, L::ReadMePanel};
// The empty container name puts it on the window itself, as it does Frame1 and MarvekFr. All three
// start at 0, 0 and so overlap; each has a layer of its own.
constexpr LayoutEntry ColFr{"ColFr", -1, K::Panel, "", 0, 0, 3615, 5295, "", black, standard, 0, L::CollapsePanel};
constexpr LayoutEntry MarvekFr{"MarvekFr", -1, K::Panel, "", 0, 0, 4455, 1575, "", black, standard, 0, L::FinalBattlePanel};
constexpr LayoutEntry ComREAD{"ComREAD", -1, K::Button, "", 10920, 0, 1095, 330, "READ ME", standard, standard, 9.75, L::Control};
constexpr LayoutEntry ComDELCAR{"ComDELCAR", -1, K::Button, "", 1680, 360, 1815, 330, "DEL CAMPAIGN", standard, standard, 9.75, L::Control};
// Members of a group share one name, so only name and index together identify a row. The index
// says nothing about the place in the table: the first members here are 8, 0, 5 and 6. Controls
// outside the groups have -1.
constexpr LayoutEntry label8{"label", 8, K::Label, "", 3600, 360, 5295, 345, "CAMPAIGN   DATA", olive, black, 11.25, L::Label, G::label};
constexpr LayoutEntry ComCP{"ComCP", -1, K::Button, "", 9000, 360, 1935, 330, "COLAPSE POINTS", standard, standard, 9.75, L::Control};
constexpr LayoutEntry label0{"label", 0, K::Label, "", 1200, 1080, 1695, 300, "NAME", red, standard, 11.25, L::Label, G::label};
// Ends at 3000 + 2295 = 5295, the same right edge as the buttons ComGAM, ComCAMP and ComDIF below
// it (4800 + 495).
constexpr LayoutEntry Namtext{"Namtext", -1, K::TextBox, "", 3000, 1080, 2295, 330, "", standard, red, 9, L::Control};
constexpr LayoutEntry label5{"label", 5, K::Label, "", 5520, 1080, 2655, 300, "LAST BATTLE", olive, black, 9.75, L::Label, G::label};
constexpr LayoutEntry LB{"LB", -1, K::Label, "", 8280, 1080, 1815, 300, "", white, black, 9.75, L::Label};
constexpr LayoutEntry ComLBT{"ComLBT", -1, K::Button, "", 10200, 1080, 615, 300, "LB", standard, standard, 9.75, L::Control};
constexpr LayoutEntry label6{"label", 6, K::Label, "", 1200, 1440, 1695, 300, "GAME", red, standard, 11.25, L::Label, G::label};
constexpr LayoutEntry gam{"gam", -1, K::Label, "", 3000, 1440, 1695, 300, "", white, black, 9.75, L::Label};
constexpr LayoutEntry ComGAM{"ComGAM", -1, K::Button, "", 4800, 1440, 495, 300, "G", standard, standard, 12, L::Control};
constexpr LayoutEntry label11{"label", 11, K::Label, "", 5520, 1440, 2655, 300, "BATTLE  OUTCOME", olive, black, 9.75, L::Label, G::label};
constexpr LayoutEntry BOut{"BOut", -1, K::Label, "", 8280, 1440, 1815, 300, "", white, black, 9.75, L::Label};
constexpr LayoutEntry ComOUT{"ComOUT", -1, K::Button, "", 10200, 1440, 615, 300, "BAT", standard, standard, 9.75, L::Control};
constexpr LayoutEntry label7{"label", 7, K::Label, "", 1200, 1800, 1695, 300, "CAMPAIGN", red, standard, 11.25, L::Label, G::label};
constexpr LayoutEntry Camp{"Camp", -1, K::Label, "", 3000, 1800, 1695, 300, "", white, black, 9.75, L::Label};
constexpr LayoutEntry ComCAMP{"ComCAMP", -1, K::Button, "", 4800, 1800, 495, 300, "C", standard, standard, 12, L::Control};
// Unlike the captions above it, this one has a name of its own and index -1, so it is not reached
// through the group label. Warlab, Bviclab, viclab, tviclab and Hrank are set up the same way.
constexpr LayoutEntry ccs{"ccs", -1, K::Label, "", 5520, 1800, 2655, 300, "CAMPAIGN SCORE", olive, black, 9.75, L::Label};
constexpr LayoutEntry CSco{"CSco", -1, K::Label, "", 8280, 1800, 1095, 300, "", white, black, 9.75, L::Label};
// Ends at 9480 + 1335 = 10815, the right edge shared by ComLBT, ComOUT, war and the hall-of-fame
// panel.
constexpr LayoutEntry ComSBAT{"ComSBAT", -1, K::Button, "", 9480, 1800, 1335, 330, "OK", standard, standard, 12, L::Control};
constexpr LayoutEntry label18{"label", 18, K::Label, "", 1200, 2160, 2415, 300, "DIF.(ENEMY PREST.)", red, standard, 11.25, L::Label, G::label};
// The caption before it is wider than those above and ends at 1200 + 2415 = 3615, so this field
// starts at 3720 instead of 3000. Its width of 975 still brings it to 4695, where gam and Camp
// end, which keeps ComDIF in line with the buttons above.
constexpr LayoutEntry Dif{"Dif", -1, K::Label, "", 3720, 2160, 975, 300, "", white, black, 9.75, L::Label};
constexpr LayoutEntry ComDIF{"ComDIF", -1, K::Button, "", 4800, 2160, 495, 300, "D", standard, standard, 12, L::Control};
constexpr LayoutEntry Warlab{"Warlab", -1, K::Label, "", 5520, 2160, 2655, 300, "WAR  PHASE", olive, black, 9.75, L::Label};
constexpr LayoutEntry war{"war", -1, K::Label, "", 8280, 2160, 2535, 300, "", white, black, 9.75, L::Label};
constexpr LayoutEntry label10{"label", 10, K::Label, "", 4080, 2880, 2895, 300, "PERSONAL RECORD", green, white, 11.25, L::Label, G::label};
constexpr LayoutEntry ComECAMP{"ComECAMP", -1, K::Button, "", 6960, 2880, 1815, 330, "END CAMPAIGN", standard, standard, 9.75, L::Control};
constexpr LayoutEntry label2{"label", 2, K::Label, "", 2280, 3360, 1815, 330, "BATTLES", green, standard, 11.25, L::Label, G::label};
constexpr LayoutEntry Bat{"Bat", -1, K::Label, "", 4200, 3360, 615, 330, "", counterGreen, black, 11.25, L::Label};
// Each caption from here to the end of the line overlaps its count by 15: this one ends at 4920 +
// 735 = 5655 and BVic starts at 5640. Moving one of a pair alone opens a gap or hides more of its
// neighbour.
constexpr LayoutEntry Bviclab{"Bviclab", -1, K::Label, "", 4920, 3360, 735, 330, "B.VIC", green, standard, 11.25, L::Label};
constexpr LayoutEntry BVic{"BVic", -1, K::Label, "", 5640, 3360, 495, 330, "", white, black, 11.25, L::Label};
constexpr LayoutEntry viclab{"viclab", -1, K::Label, "", 6240, 3360, 735, 330, "VIC", green, standard, 11.25, L::Label};
constexpr LayoutEntry Vic{"Vic", -1, K::Label, "", 6960, 3360, 495, 330, "", white, black, 11.25, L::Label};
constexpr LayoutEntry tviclab{"tviclab", -1, K::Label, "", 7560, 3360, 735, 330, "T.VIC", green, standard, 11.25, L::Label};
constexpr LayoutEntry TVic{"TVic", -1, K::Label, "", 8280, 3360, 495, 330, "", white, black, 11.25, L::Label};
constexpr LayoutEntry label12{"label", 12, K::Label, "", 8880, 3360, 735, 330, "LOSS", green, standard, 11.25, L::Label, G::label};
constexpr LayoutEntry Loss{"Loss", -1, K::Label, "", 9600, 3360, 495, 330, "", white, black, 11.25, L::Label};
// Names are told apart by case: this row is member 1 of the group "label", while Label1_1 is
// member 1 of the group "Label1" in the collapse-points panel.
constexpr LayoutEntry label1{"label", 1, K::Label, "", 2280, 3840, 1215, 330, "MEDALS", green, standard, 11.25, L::Label, G::label};
constexpr LayoutEntry Med1{"Med1", -1, K::Label, "", 3600, 3840, 615, 330, "", red, black, 11.25, L::Label};
constexpr LayoutEntry Med2{"Med2", -1, K::Label, "", 4200, 3840, 615, 330, "", blue, black, 11.25, L::Label};
// Spans 4920 to 8775 and so lies over both label23 and ret, which share its top and height. The
// layer CoveringLabel sets it apart from the plain labels it overlaps.
constexpr LayoutEntry Flab{"Flab", -1, K::Label, "", 4920, 3840, 3855, 330, "FINAL SCORE", purple, black, 11.25, L::CoveringLabel};
constexpr LayoutEntry label23{"label", 23, K::Label, "", 4920, 3840, 1335, 330, "RETREATS", green, standard, 11.25, L::Label, G::label};
constexpr LayoutEntry ret{"ret", -1, K::Label, "", 6360, 3840, 495, 330, "", white, black, 11.25, L::Label};
constexpr LayoutEntry FSco{"FSco", -1, K::Label, "", 8880, 3840, 1215, 330, "", white, purple, 9.75, L::Label};
// Controls naming this panel as their container are placed from its corner, not the window's:
// ComHOF at 240, 240 stands at 1560, 4800 of the window.
constexpr LayoutEntry Frame2{"Frame2", -1, K::Panel, "", 1320, 4560, 9495, 3135, "", black, red, 9.75, L::HallOfFamePanel};
// Lies within the area of Frame2 but has no container, so its position is the window's and it does
// not belong to the panel. Moving Frame2 means moving this button and ComTRANS by hand; their
// layer is the one for controls over the panel.
constexpr LayoutEntry ComRESET{"ComRESET", -1, K::Button, "", 8280, 4800, 975, 330, "RESET", standard, standard, 9.75, L::OverHallOfFame};
// In the panel's coordinates this is 9360 - 1320 = 8040 and 4800 - 4560 = 240: above the SCORE
// column, with the same left and width, and level with ComHOF.
constexpr LayoutEntry ComTRANS{"ComTRANS", -1, K::Button, "", 9360, 4800, 1215, 330, "ENTER HOF", standard, standard, 9.75, L::OverHallOfFame};
constexpr LayoutEntry ComEXIT{"ComEXIT", -1, K::Button, "", 5280, 7920, 1695, 495, "EXIT", standard, standard, 12, L::Control};

// The read-me panel.
constexpr LayoutEntry OLE1{"OLE1", -1, K::ObjectArea, "Frame1", 120, 240, 1695, 855, "Double click to open", standard, standard, 0, L::Control};
constexpr LayoutEntry ComCLOSE{"ComCLOSE", -1, K::Button, "Frame1", 360, 1200, 1215, 255, "CLOSE", standard, standard, 9.75, L::Control};

// The collapse-points panel.
constexpr LayoutEntry Eng{"Eng", -1, K::Label, "ColFr", 120, 240, 2535, 330, "ENG COLAPSE POINTS", england, standard, 9.75, L::Label};
// A side's total stands in a column of its own at 2640, to the right of the counts for the single
// places at 2040.
constexpr LayoutEntry Ecp{"Ecp", -1, K::Label, "ColFr", 2640, 240, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_1{"Label1", 1, K::Label, "ColFr", 120, 600, 1815, 330, "DUNKIRK", england, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Dun{"Dun", -1, K::Label, "ColFr", 2040, 600, 615, 330, "", white, standard, 9.75, L::Label};
// The indexes do not follow the rows down the panel: they run 1, 5, 3, 4, then 8, 7, 10, 9, then
// 12, 13. Code that goes by index must not take it for a row number.
constexpr LayoutEntry Label1_5{"Label1", 5, K::Label, "ColFr", 120, 960, 1815, 330, "TOBRUCK ", england, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Tob{"Tob", -1, K::Label, "ColFr", 2040, 960, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_3{"Label1", 3, K::Label, "ColFr", 120, 1320, 1815, 330, "MALTA", england, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Mal{"Mal", -1, K::Label, "ColFr", 2040, 1320, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_4{"Label1", 4, K::Label, "ColFr", 120, 1680, 1815, 330, "WINDSOR", england, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Win{"Win", -1, K::Label, "ColFr", 2040, 1680, 615, 330, "", white, standard, 9.75, L::Label};
// Rows within a block are 360 apart; a new block starts 480 below the last row, here 1680 + 480 =
// 2160, and the US block likewise at 3600 + 480 = 4080.
constexpr LayoutEntry Rus{"Rus", -1, K::Label, "ColFr", 120, 2160, 2535, 330, "RUS COLAPSE POINTS", russia, standard, 9.75, L::Label};
constexpr LayoutEntry Rcp{"Rcp", -1, K::Label, "ColFr", 2640, 2160, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_8{"Label1", 8, K::Label, "ColFr", 120, 2520, 1815, 330, "KISHINEV", russia, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Kis{"Kis", -1, K::Label, "ColFr", 2040, 2520, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_7{"Label1", 7, K::Label, "ColFr", 120, 2880, 1815, 330, "NOVGOROD", russia, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Nov{"Nov", -1, K::Label, "ColFr", 2040, 2880, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_10{"Label1", 10, K::Label, "ColFr", 120, 3240, 1815, 330, "VOLOKOLAMSK", russia, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Vol{"Vol", -1, K::Label, "ColFr", 2040, 3240, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_9{"Label1", 9, K::Label, "ColFr", 120, 3600, 1815, 330, "KLIN", russia, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Kli{"Kli", -1, K::Label, "ColFr", 2040, 3600, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Us{"Us", -1, K::Label, "ColFr", 120, 4080, 2535, 330, "US COLAPSE POINTS", usa, standard, 9.75, L::Label};
constexpr LayoutEntry Acp{"Acp", -1, K::Label, "ColFr", 2640, 4080, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_12{"Label1", 12, K::Label, "ColFr", 120, 4440, 1815, 330, "SAVANAH", usa, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Sav{"Sav", -1, K::Label, "ColFr", 2040, 4440, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry Label1_13{"Label1", 13, K::Label, "ColFr", 120, 4800, 1815, 330, "OAK RIDGE", usa, standard, 9.75, L::Label, G::Label1};
constexpr LayoutEntry Oak{"Oak", -1, K::Label, "ColFr", 2040, 4800, 615, 330, "", white, standard, 9.75, L::Label};
constexpr LayoutEntry ComEX{"ComEX", -1, K::Button, "ColFr", 2760, 4800, 735, 330, "CLOSE", standard, standard, 9, L::Control};

// The final-battle panel.
constexpr LayoutEntry Frlab0{"Frlab", 0, K::Label, "MarvekFr", 240, 240, 3375, 330, "BERLIN BATTLE OUTCOME", england, standard, 11.25, L::Label, G::Frlab};
// Its height of 735 covers both lines to its left: the caption from 240 and the outcome field,
// which ends at 600 + 330 = 930.
constexpr LayoutEntry ComBB{"ComBB", -1, K::Button, "MarvekFr", 3720, 240, 495, 735, "BB", standard, standard, 11.25, L::Control};
constexpr LayoutEntry FrBB{"FrBB", -1, K::Label, "MarvekFr", 240, 600, 3375, 330, "", white, standard, 11.25, L::Label};
constexpr LayoutEntry ComOK{"ComOK", -1, K::Button, "MarvekFr", 1080, 1080, 1815, 375, "OK", standard, standard, 11.25, L::Control};

// The hall-of-fame panel: title row and column headers.
constexpr LayoutEntry ComHOF{"ComHOF", -1, K::Button, "Frame2", 240, 240, 2175, 330, "NEXT CAMPAIGN", standard, standard, 9.75, L::Control};
constexpr LayoutEntry label3{"label", 3, K::Label, "Frame2", 2520, 240, 4335, 345, "GENERAL  HALL  OF  FAME", darkOlive, white, 11.25, L::Label, G::label};
// Lies wholly over label3: it spans 2640 to 4335 within 2520 to 6855, at the same top and height.
// Like Flab it is therefore on the covering layer.
constexpr LayoutEntry HOFlab{"HOFlab", -1, K::Label, "Frame2", 2640, 240, 1695, 345, "", black, white, 11.25, L::CoveringLabel};
constexpr LayoutEntry label14{"label", 14, K::Label, "Frame2", 240, 720, 1815, 345, "NAME", darkOlive, white, 11.25, L::Label, G::label};
constexpr LayoutEntry label13{"label", 13, K::Label, "Frame2", 2160, 720, 975, 345, "DIF", darkOlive, white, 11.25, L::Label, G::label};
constexpr LayoutEntry Hrank{"Hrank", -1, K::Label, "Frame2", 3240, 720, 1935, 345, "OUTCOME", darkOlive, white, 11.25, L::Label};
constexpr LayoutEntry label17{"label", 17, K::Label, "Frame2", 5280, 720, 615, 345, "BAT", darkOlive, white, 11.25, L::Label, G::label};
constexpr LayoutEntry label4{"label", 4, K::Label, "Frame2", 6000, 720, 615, 345, "RET", darkOlive, white, 11.25, L::Label, G::label};
// One header for two grid columns: 6720 + 1215 = 7935, which is where the seventh column ends
// (7320 + 615).
constexpr LayoutEntry label19{"label", 19, K::Label, "Frame2", 6720, 720, 1215, 345, "MEDALS", darkOlive, white, 11.25, L::Label, G::label};
constexpr LayoutEntry label9{"label", 9, K::Label, "Frame2", 8040, 720, 1215, 345, "SCORE", darkOlive, white, 11.25, L::Label, G::label};

}  // namespace rows
// clang-format on

namespace {

// Every fixed control in creation order: containers before the controls they hold.
constexpr const LayoutEntry* fixedControls[] = {
    &rows::Frame1,    &rows::ColFr,     &rows::MarvekFr, &rows::ComREAD,   &rows::ComDELCAR,
    &rows::label8,    &rows::ComCP,     &rows::label0,   &rows::Namtext,   &rows::label5,
    &rows::LB,        &rows::ComLBT,    &rows::label6,   &rows::gam,       &rows::ComGAM,
    &rows::label11,   &rows::BOut,      &rows::ComOUT,   &rows::label7,    &rows::Camp,
    &rows::ComCAMP,   &rows::ccs,       &rows::CSco,     &rows::ComSBAT,   &rows::label18,
    &rows::Dif,       &rows::ComDIF,    &rows::Warlab,   &rows::war,       &rows::label10,
    &rows::ComECAMP,  &rows::label2,    &rows::Bat,      &rows::Bviclab,   &rows::BVic,
    &rows::viclab,    &rows::Vic,       &rows::tviclab,  &rows::TVic,      &rows::label12,
    &rows::Loss,      &rows::label1,    &rows::Med1,     &rows::Med2,      &rows::Flab,
    &rows::label23,   &rows::ret,       &rows::FSco,     &rows::Frame2,    &rows::ComRESET,
    &rows::ComTRANS,  &rows::ComEXIT,   &rows::OLE1,     &rows::ComCLOSE,  &rows::Eng,
    &rows::Ecp,       &rows::Label1_1,  &rows::Dun,      &rows::Label1_5,  &rows::Tob,
    &rows::Label1_3,  &rows::Mal,       &rows::Label1_4, &rows::Win,       &rows::Rus,
    &rows::Rcp,       &rows::Label1_8,  &rows::Kis,      &rows::Label1_7,  &rows::Nov,
    &rows::Label1_10, &rows::Vol,       &rows::Label1_9, &rows::Kli,       &rows::Us,
    &rows::Acp,       &rows::Label1_12, &rows::Sav,      &rows::Label1_13, &rows::Oak,
    &rows::ComEX,     &rows::Frlab0,    &rows::ComBB,    &rows::FrBB,      &rows::ComOK,
    &rows::ComHOF,    &rows::label3,    &rows::HOFlab,   &rows::label14,   &rows::label13,
    &rows::Hrank,     &rows::label17,   &rows::label4,   &rows::label19,   &rows::label9,
};

// Place and text colour of one grid column, in the coordinates of Frame2. What the cells have in
// common, such as the height and the white back, is set in gridRows().
struct GridColumn {
    int left, width;
    Colour fore;
};

// The lefts and widths repeat those of the header labels in `rows`, so a column and its header
// have to be moved together. The sixth and seventh columns share the header MEDALS; their red and
// blue text matches the backs of Med1 and Med2.
constexpr std::array<GridColumn, 8> gridColumns{{
    {240, 1815, {255, 0, 0}},
    {2160, 975, {0, 0, 0}},
    {3240, 1935, {0, 128, 0}},
    {5280, 615, {0, 0, 0}},
    {6000, 615, {128, 128, 128}},
    {6720, 615, {255, 0, 0}},
    {7320, 615, {0, 0, 255}},
    {8040, 1215, {192, 0, 192}},
}};

// The grid hof(1..40): row r, column c is hof((r - 1) * 8 + c).
std::vector<LayoutEntry> gridRows() {
    std::vector<LayoutEntry> grid;
    for (int row = 1; row <= hofRowsPerGame; ++row) {
        // Columns count from 1, as the index formula needs, while the array counts from 0. The 8
        // here, the 8 in the formula and the size of gridColumns must agree, or cells share an
        // index or the array is read past its end.
        for (int column = 1; column <= 8; ++column) {
            const GridColumn& gridColumn = gridColumns[column - 1];
            // Row 2, column 3 gets index 1 * 8 + 3 = 11, left 3240 and top 1200 + 360 = 1560. At a
            // height of 300 each cell leaves 60 free before the next row.
            grid.push_back({"hof", (row - 1) * 8 + column, K::Label, "Frame2", gridColumn.left,
                            1200 + 360 * (row - 1), gridColumn.width, 300, "", white,
                            gridColumn.fore, 9.75, L::Label, G::hof});
        }
    }
    return grid;
}

std::vector<std::reference_wrapper<const LayoutEntry>> buildTable() {
    // The table refers to the entries in this vector, so it is static: a plain local would be
    // destroyed on return and leave the references dangling. Nothing may be added to it later
    // either, as growing could move the entries.
    static const std::vector<LayoutEntry> grid = gridRows();
    std::vector<std::reference_wrapper<const LayoutEntry>> table;
    for (const LayoutEntry* entry : fixedControls)
        table.emplace_back(*entry);
    // The cells come last. Their container Frame2 is already in the table by then, so the
    // containers-first order holds for them too.
    table.insert(table.end(), grid.begin(), grid.end());
    return table;
}

}  // namespace

// Made on the first call and kept, so the reference stays valid for the rest of the run.
const WindowLayout& windowLayout() {
    static const WindowLayout window{"MARVEK GENERAL", 645, 1830, 11205, 7770, {0, 64, 0}, 12};
    return window;
}

// The vector behind the view is static and is not changed once built, so the view and the
// addresses of its entries can be kept. A fixed control's entry is the constant in `rows` itself,
// not a copy, so the two have the same address.
std::span<const std::reference_wrapper<const LayoutEntry>> layoutTable() {
    static const std::vector<std::reference_wrapper<const LayoutEntry>> table = buildTable();
    return table;
}

}  // namespace marvek
