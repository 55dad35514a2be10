#pragma once

// MARVEK GENERAL keeps a wargame campaign in the captions of one window.
//
// MarvekCar is that window as data: every control of the design-time layout (layout.h) as a
// small value object named as in the design, plus the three text arrays savdat, hoftab and
// hofrec. The subsystems (campaign/, battle/, scoring/, halloffame/) are plain functions on
// this form, named after the control and event they react to. The Qt view (app/) builds one
// widget per control from the same layout table, learns of every change through the single
// ChangeObserver hook, and forwards clicks and typing to the reactions; it holds no campaign
// logic. Message boxes go through the Dialogs port, files live in dataDirectory().
//
// A label's change reaction runs inside its caption setter, before the setter returns, so a
// reaction nested in another reaction sees the world exactly as the design describes.

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "form/controls.h"
#include "form/dialogs.h"
#include "form/known_files.h"
#include "form/text_array.h"

namespace marvek {

inline constexpr int savdatSize = 100;
inline constexpr int hofRows = 10;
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

class MarvekCar final : private ChangeSink {
public:
    using ChangeObserver = std::function<void(const Control&)>;

    MarvekCar(QString dataDirectory, Dialogs& dialogs);
    MarvekCar(const MarvekCar&) = delete;
    MarvekCar& operator=(const MarvekCar&) = delete;

private:
    // Declared first: the named members below refer into it.
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<QString, Control*> byName_;
    template <typename T>
    T& find(const char* name);

public:
    // Top-level controls, row by row.
    Panel& Frame1;
    Panel& ColFr;
    Panel& MarvekFr;
    Button& ComREAD;
    Button& ComDELCAR;
    Button& ComCP;
    TextBox& Namtext;
    Label& LB;
    Button& ComLBT;
    Label& gam;
    Button& ComGAM;
    Label& BOut;
    Button& ComOUT;
    Label& Camp;
    Button& ComCAMP;
    Label& ccs;
    Label& CSco;
    Button& ComSBAT;
    Label& Dif;
    Button& ComDIF;
    Label& Warlab;
    Label& war;
    Button& ComECAMP;
    Label& Bat;
    Label& Bviclab;
    Label& BVic;
    Label& viclab;
    Label& Vic;
    Label& tviclab;
    Label& TVic;
    Label& Loss;
    Label& Med1;
    Label& Med2;
    Label& Flab;
    Label& ret;
    Label& FSco;
    Panel& Frame2;
    Button& ComRESET;
    Button& ComTRANS;
    Button& ComEXIT;
    // The read-me panel.
    ObjectArea& OLE1;
    Button& ComCLOSE;
    // The collapse-points panel.
    Label& Eng;
    Label& Ecp;
    Label& Dun;
    Label& Tob;
    Label& Mal;
    Label& Win;
    Label& Rus;
    Label& Rcp;
    Label& Kis;
    Label& Nov;
    Label& Vol;
    Label& Kli;
    Label& Us;
    Label& Acp;
    Label& Sav;
    Label& Oak;
    Button& ComEX;
    // The final-battle panel.
    Button& ComBB;
    Label& FrBB;
    Button& ComOK;
    // The hall-of-fame panel.
    Button& ComHOF;
    Label& HOFlab;
    Label& Hrank;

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

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* control(const QString& name) const;  // by design name, nullptr when none

    Dialogs& dialogs() { return dialogs_; }
    const QString& dataDirectory() const { return dataDirectory_; }
    QString dataFile(const QString& fileName) const;

    // The single hook through which the view learns that a control changed.
    void setChangeObserver(ChangeObserver observer) { observer_ = std::move(observer); }

    FormSnapshot snapshot() const;
    // Puts the whole window back as it was when the snapshot was taken; runs no reaction.
    void restore(const FormSnapshot& snapshot);

private:
    void controlChanged(const Control& control) override;
    Label& indexed(const char* group, int index);

    QString dataDirectory_;
    Dialogs& dialogs_;
    ChangeObserver observer_;
    // The indexed groups' labels by group and index: showing the hall of fame reaches 40 of
    // them, and forming each name to look it up cost more than the rest of the display.
    std::map<std::pair<std::string_view, int>, Label*> indexed_;
};

}  // namespace marvek
