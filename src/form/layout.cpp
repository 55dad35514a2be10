#include "form/layout.h"

#include <array>
#include <vector>

namespace marvek {

namespace {

using K = ControlKind;
using L = Layer;
constexpr std::optional<Colour> standard = std::nullopt;

constexpr Colour black{0, 0, 0};
constexpr Colour white{255, 255, 255};
constexpr Colour red{255, 0, 0};
constexpr Colour olive{128, 128, 0};
constexpr Colour green{0, 128, 0};
constexpr Colour counterGreen{128, 255, 128};
constexpr Colour blue{0, 0, 255};
constexpr Colour purple{192, 0, 192};
constexpr Colour darkOlive{64, 64, 0};
constexpr Colour england{0, 192, 0};
constexpr Colour russia{192, 64, 0};
constexpr Colour usa{0, 192, 192};

// clang-format off
constexpr LayoutEntry fixedControls[] = {
    // name, index, kind, container, left, top, width, height, caption, back, fore, pt, layer
    {"Frame1", -1, K::Panel, "", 0, 0, 1935, 1575, "", black, standard, 0, L::ReadMePanel},
    {"ColFr", -1, K::Panel, "", 0, 0, 3615, 5295, "", black, standard, 0, L::CollapsePanel},
    {"MarvekFr", -1, K::Panel, "", 0, 0, 4455, 1575, "", black, standard, 0, L::FinalBattlePanel},
    {"ComREAD", -1, K::Button, "", 10920, 0, 1095, 330, "READ ME", standard, standard, 9.75, L::Control},
    {"ComDELCAR", -1, K::Button, "", 1680, 360, 1815, 330, "DEL CAMPAIGN", standard, standard, 9.75, L::Control},
    {"label", 8, K::Label, "", 3600, 360, 5295, 345, "CAMPAIGN   DATA", olive, black, 11.25, L::Label},
    {"ComCP", -1, K::Button, "", 9000, 360, 1935, 330, "COLAPSE POINTS", standard, standard, 9.75, L::Control},
    {"label", 0, K::Label, "", 1200, 1080, 1695, 300, "NAME", red, standard, 11.25, L::Label},
    {"Namtext", -1, K::TextBox, "", 3000, 1080, 2295, 330, "", standard, red, 9, L::Control},
    {"label", 5, K::Label, "", 5520, 1080, 2655, 300, "LAST BATTLE", olive, black, 9.75, L::Label},
    {"LB", -1, K::Label, "", 8280, 1080, 1815, 300, "", white, black, 9.75, L::Label},
    {"ComLBT", -1, K::Button, "", 10200, 1080, 615, 300, "LB", standard, standard, 9.75, L::Control},
    {"label", 6, K::Label, "", 1200, 1440, 1695, 300, "GAME", red, standard, 11.25, L::Label},
    {"gam", -1, K::Label, "", 3000, 1440, 1695, 300, "", white, black, 9.75, L::Label},
    {"ComGAM", -1, K::Button, "", 4800, 1440, 495, 300, "G", standard, standard, 12, L::Control},
    {"label", 11, K::Label, "", 5520, 1440, 2655, 300, "BATTLE  OUTCOME", olive, black, 9.75, L::Label},
    {"BOut", -1, K::Label, "", 8280, 1440, 1815, 300, "", white, black, 9.75, L::Label},
    {"ComOUT", -1, K::Button, "", 10200, 1440, 615, 300, "BAT", standard, standard, 9.75, L::Control},
    {"label", 7, K::Label, "", 1200, 1800, 1695, 300, "CAMPAIGN", red, standard, 11.25, L::Label},
    {"Camp", -1, K::Label, "", 3000, 1800, 1695, 300, "", white, black, 9.75, L::Label},
    {"ComCAMP", -1, K::Button, "", 4800, 1800, 495, 300, "C", standard, standard, 12, L::Control},
    {"ccs", -1, K::Label, "", 5520, 1800, 2655, 300, "CAMPAIGN SCORE", olive, black, 9.75, L::Label},
    {"CSco", -1, K::Label, "", 8280, 1800, 1095, 300, "", white, black, 9.75, L::Label},
    {"ComSBAT", -1, K::Button, "", 9480, 1800, 1335, 330, "OK", standard, standard, 12, L::Control},
    {"label", 18, K::Label, "", 1200, 2160, 2415, 300, "DIF.(ENEMY PREST.)", red, standard, 11.25, L::Label},
    {"Dif", -1, K::Label, "", 3720, 2160, 975, 300, "", white, black, 9.75, L::Label},
    {"ComDIF", -1, K::Button, "", 4800, 2160, 495, 300, "D", standard, standard, 12, L::Control},
    {"Warlab", -1, K::Label, "", 5520, 2160, 2655, 300, "WAR  PHASE", olive, black, 9.75, L::Label},
    {"war", -1, K::Label, "", 8280, 2160, 2535, 300, "", white, black, 9.75, L::Label},
    {"label", 10, K::Label, "", 4080, 2880, 2895, 300, "PERSONAL RECORD", green, white, 11.25, L::Label},
    {"ComECAMP", -1, K::Button, "", 6960, 2880, 1815, 330, "END CAMPAIGN", standard, standard, 9.75, L::Control},
    {"label", 2, K::Label, "", 2280, 3360, 1815, 330, "BATTLES", green, standard, 11.25, L::Label},
    {"Bat", -1, K::Label, "", 4200, 3360, 615, 330, "", counterGreen, black, 11.25, L::Label},
    {"Bviclab", -1, K::Label, "", 4920, 3360, 735, 330, "B.VIC", green, standard, 11.25, L::Label},
    {"BVic", -1, K::Label, "", 5640, 3360, 495, 330, "", white, black, 11.25, L::Label},
    {"viclab", -1, K::Label, "", 6240, 3360, 735, 330, "VIC", green, standard, 11.25, L::Label},
    {"Vic", -1, K::Label, "", 6960, 3360, 495, 330, "", white, black, 11.25, L::Label},
    {"tviclab", -1, K::Label, "", 7560, 3360, 735, 330, "T.VIC", green, standard, 11.25, L::Label},
    {"TVic", -1, K::Label, "", 8280, 3360, 495, 330, "", white, black, 11.25, L::Label},
    {"label", 12, K::Label, "", 8880, 3360, 735, 330, "LOSS", green, standard, 11.25, L::Label},
    {"Loss", -1, K::Label, "", 9600, 3360, 495, 330, "", white, black, 11.25, L::Label},
    {"label", 1, K::Label, "", 2280, 3840, 1215, 330, "MEDALS", green, standard, 11.25, L::Label},
    {"Med1", -1, K::Label, "", 3600, 3840, 615, 330, "", red, black, 11.25, L::Label},
    {"Med2", -1, K::Label, "", 4200, 3840, 615, 330, "", blue, black, 11.25, L::Label},
    {"Flab", -1, K::Label, "", 4920, 3840, 3855, 330, "FINAL SCORE", purple, black, 11.25, L::CoveringLabel},
    {"label", 23, K::Label, "", 4920, 3840, 1335, 330, "RETREATS", green, standard, 11.25, L::Label},
    {"ret", -1, K::Label, "", 6360, 3840, 495, 330, "", white, black, 11.25, L::Label},
    {"FSco", -1, K::Label, "", 8880, 3840, 1215, 330, "", white, purple, 9.75, L::Label},
    {"Frame2", -1, K::Panel, "", 1320, 4560, 9495, 3135, "", black, red, 9.75, L::HallOfFamePanel},
    {"ComRESET", -1, K::Button, "", 8280, 4800, 975, 330, "RESET", standard, standard, 9.75, L::OverHallOfFame},
    {"ComTRANS", -1, K::Button, "", 9360, 4800, 1215, 330, "ENTER HOF", standard, standard, 9.75, L::OverHallOfFame},
    {"ComEXIT", -1, K::Button, "", 5280, 7920, 1695, 495, "EXIT", standard, standard, 12, L::Control},

    // The read-me panel.
    {"OLE1", -1, K::ObjectArea, "Frame1", 120, 240, 1695, 855, "Double click to open", standard, standard, 0, L::Control},
    {"ComCLOSE", -1, K::Button, "Frame1", 360, 1200, 1215, 255, "CLOSE", standard, standard, 9.75, L::Control},

    // The collapse-points panel.
    {"Eng", -1, K::Label, "ColFr", 120, 240, 2535, 330, "ENG COLAPSE POINTS", england, standard, 9.75, L::Label},
    {"Ecp", -1, K::Label, "ColFr", 2640, 240, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 1, K::Label, "ColFr", 120, 600, 1815, 330, "DUNKIRK", england, standard, 9.75, L::Label},
    {"Dun", -1, K::Label, "ColFr", 2040, 600, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 5, K::Label, "ColFr", 120, 960, 1815, 330, "TOBRUCK ", england, standard, 9.75, L::Label},
    {"Tob", -1, K::Label, "ColFr", 2040, 960, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 3, K::Label, "ColFr", 120, 1320, 1815, 330, "MALTA", england, standard, 9.75, L::Label},
    {"Mal", -1, K::Label, "ColFr", 2040, 1320, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 4, K::Label, "ColFr", 120, 1680, 1815, 330, "WINDSOR", england, standard, 9.75, L::Label},
    {"Win", -1, K::Label, "ColFr", 2040, 1680, 615, 330, "", white, standard, 9.75, L::Label},
    {"Rus", -1, K::Label, "ColFr", 120, 2160, 2535, 330, "RUS COLAPSE POINTS", russia, standard, 9.75, L::Label},
    {"Rcp", -1, K::Label, "ColFr", 2640, 2160, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 8, K::Label, "ColFr", 120, 2520, 1815, 330, "KISHINEV", russia, standard, 9.75, L::Label},
    {"Kis", -1, K::Label, "ColFr", 2040, 2520, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 7, K::Label, "ColFr", 120, 2880, 1815, 330, "NOVGOROD", russia, standard, 9.75, L::Label},
    {"Nov", -1, K::Label, "ColFr", 2040, 2880, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 10, K::Label, "ColFr", 120, 3240, 1815, 330, "VOLOKOLAMSK", russia, standard, 9.75, L::Label},
    {"Vol", -1, K::Label, "ColFr", 2040, 3240, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 9, K::Label, "ColFr", 120, 3600, 1815, 330, "KLIN", russia, standard, 9.75, L::Label},
    {"Kli", -1, K::Label, "ColFr", 2040, 3600, 615, 330, "", white, standard, 9.75, L::Label},
    {"Us", -1, K::Label, "ColFr", 120, 4080, 2535, 330, "US COLAPSE POINTS", usa, standard, 9.75, L::Label},
    {"Acp", -1, K::Label, "ColFr", 2640, 4080, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 12, K::Label, "ColFr", 120, 4440, 1815, 330, "SAVANAH", usa, standard, 9.75, L::Label},
    {"Sav", -1, K::Label, "ColFr", 2040, 4440, 615, 330, "", white, standard, 9.75, L::Label},
    {"Label1", 13, K::Label, "ColFr", 120, 4800, 1815, 330, "OAK RIDGE", usa, standard, 9.75, L::Label},
    {"Oak", -1, K::Label, "ColFr", 2040, 4800, 615, 330, "", white, standard, 9.75, L::Label},
    {"ComEX", -1, K::Button, "ColFr", 2760, 4800, 735, 330, "CLOSE", standard, standard, 9, L::Control},

    // The final-battle panel.
    {"Frlab", 0, K::Label, "MarvekFr", 240, 240, 3375, 330, "BERLIN BATTLE OUTCOME", england, standard, 11.25, L::Label},
    {"ComBB", -1, K::Button, "MarvekFr", 3720, 240, 495, 735, "BB", standard, standard, 11.25, L::Control},
    {"FrBB", -1, K::Label, "MarvekFr", 240, 600, 3375, 330, "", white, standard, 11.25, L::Label},
    {"ComOK", -1, K::Button, "MarvekFr", 1080, 1080, 1815, 375, "OK", standard, standard, 11.25, L::Control},

    // The hall-of-fame panel: title row and column headers.
    {"ComHOF", -1, K::Button, "Frame2", 240, 240, 2175, 330, "NEXT CAMPAIGN", standard, standard, 9.75, L::Control},
    {"label", 3, K::Label, "Frame2", 2520, 240, 4335, 345, "GENERAL  HALL  OF  FAME", darkOlive, white, 11.25, L::Label},
    {"HOFlab", -1, K::Label, "Frame2", 2640, 240, 1695, 345, "", black, white, 11.25, L::CoveringLabel},
    {"label", 14, K::Label, "Frame2", 240, 720, 1815, 345, "NAME", darkOlive, white, 11.25, L::Label},
    {"label", 13, K::Label, "Frame2", 2160, 720, 975, 345, "DIF", darkOlive, white, 11.25, L::Label},
    {"Hrank", -1, K::Label, "Frame2", 3240, 720, 1935, 345, "OUTCOME", darkOlive, white, 11.25, L::Label},
    {"label", 17, K::Label, "Frame2", 5280, 720, 615, 345, "BAT", darkOlive, white, 11.25, L::Label},
    {"label", 4, K::Label, "Frame2", 6000, 720, 615, 345, "RET", darkOlive, white, 11.25, L::Label},
    {"label", 19, K::Label, "Frame2", 6720, 720, 1215, 345, "MEDALS", darkOlive, white, 11.25, L::Label},
    {"label", 9, K::Label, "Frame2", 8040, 720, 1215, 345, "SCORE", darkOlive, white, 11.25, L::Label},
};
// clang-format on

struct GridColumn {
    int left, width;
    Colour fore;
};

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

std::vector<LayoutEntry> buildTable() {
    std::vector<LayoutEntry> table(std::begin(fixedControls), std::end(fixedControls));
    // The grid hof(1..40): row r, column c is hof((r - 1) * 8 + c).
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const GridColumn& gridColumn = gridColumns[column - 1];
            table.push_back({"hof", (row - 1) * 8 + column, K::Label, "Frame2", gridColumn.left,
                             1200 + 360 * (row - 1), gridColumn.width, 300, "", white,
                             gridColumn.fore, 9.75, L::Label});
        }
    }
    return table;
}

}  // namespace

const WindowLayout& windowLayout() {
    static const WindowLayout window{"MARVEK GENERAL", 645, 1830, 11205, 7770, {0, 64, 0}, 12};
    return window;
}

std::span<const LayoutEntry> layoutTable() {
    static const std::vector<LayoutEntry> table = buildTable();
    return table;
}

}  // namespace marvek
