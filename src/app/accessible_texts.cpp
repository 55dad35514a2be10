// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessible_texts.h"

#include <array>
#include <string_view>

#include "form/marvek_car.h"

namespace marvek {

namespace {

// A value field and the heading that names it. Where no heading exists, `words` says it.
// `counter`: the field shows "-" for zero.
struct Described {
    // Compared whole and case-sensitively with the control's name. The hall-of-fame columns leave
    // it empty because they are picked by position, not looked up by name.
    std::string_view control;
    // Name of the control whose caption is read when the description is asked for, so a caption
    // changed while the program runs is followed. Null hands over to `words`; each row sets one of
    // the two.
    const char* heading;
    const char* words;
    bool counter;
};

// clang-format off
constexpr std::array<Described, 30> valueFields{{
    {"LB", "label(5)", nullptr, false},
    {"gam", "label(6)", nullptr, false},
    {"BOut", "label(11)", nullptr, false},
    {"Camp", "label(7)", nullptr, false},
    {"CSco", "ccs", nullptr, false},
    {"Dif", "label(18)", nullptr, false},
    {"war", "Warlab", nullptr, false},
    {"Bat", "label(2)", nullptr, false},
    {"BVic", "Bviclab", nullptr, true},
    {"Vic", "viclab", nullptr, true},
    {"TVic", "tviclab", nullptr, true},
    {"Loss", "label(12)", nullptr, true},
    {"Med1", "label(1)", nullptr, true},
    {"Med2", nullptr, "SECOND MEDALS", true},
    {"ret", "label(23)", nullptr, true},
    {"FSco", "Flab", nullptr, false},
    {"Ecp", "Eng", nullptr, false},
    {"Dun", "Label1(1)", nullptr, false},
    {"Tob", "Label1(5)", nullptr, false},
    {"Mal", "Label1(3)", nullptr, false},
    {"Win", "Label1(4)", nullptr, false},
    {"Rcp", "Rus", nullptr, false},
    {"Kis", "Label1(8)", nullptr, false},
    {"Nov", "Label1(7)", nullptr, false},
    {"Vol", "Label1(10)", nullptr, false},
    {"Kli", "Label1(9)", nullptr, false},
    {"Acp", "Us", nullptr, false},
    {"Sav", "Label1(12)", nullptr, false},
    {"Oak", "Label1(13)", nullptr, false},
    {"FrBB", "Frlab(0)", nullptr, false},
}};
// clang-format on

// The hall of fame's column headings; MEDALS stands over the sixth and seventh columns.
constexpr std::array<Described, hofColumns> hallOfFameColumns{{
    {"", "label(14)", nullptr, false},
    {"", "label(13)", nullptr, false},
    {"", "Hrank", nullptr, false},
    {"", "label(17)", nullptr, false},
    {"", "label(4)", nullptr, true},
    {"", "label(19)", nullptr, true},
    {"", nullptr, "SECOND MEDALS", true},
    {"", "label(9)", nullptr, false},
}};

// The tables use `words` in two ways: in `purposes` it is the sentence to be read out, in
// `namedBy` it is the name of another control whose caption has to be fetched first.
struct Purpose {
    std::string_view control;
    const char* words;
};

// Looked up last in accessibleDescription, so a control listed here must not also stand in
// `valueFields`, or its purpose would never be read. Warlab shows both roles: it is the heading of
// "war" there and a control with a purpose of its own here.
constexpr std::array<Purpose, 20> purposes{{
    {"ComREAD", "open the read-me panel"},
    {"ComDELCAR", "delete the campaign"},
    {"ComCP", "show the collapse points"},
    {"ComLBT", "choose the scenario"},
    {"ComGAM", "choose the game"},
    {"ComOUT", "choose the battle outcome"},
    {"ComCAMP", "choose the campaign type"},
    {"ComSBAT", "record the battle"},
    {"ComDIF", "choose the difficulty"},
    {"Warlab", "jump to the next war phase"},
    {"ComECAMP", "end the campaign"},
    {"ComRESET", "empty the hall of fame shown"},
    {"ComTRANS", "enter the campaign into the hall of fame"},
    {"ComEXIT", "end the program"},
    {"OLE1", "open the player's guide"},
    {"ComCLOSE", "close the read-me panel"},
    {"ComEX", "close the collapse points panel"},
    {"ComBB", "choose the Berlin battle outcome"},
    {"ComOK", "confirm the Berlin battle outcome"},
    {"ComHOF", "show the other game's hall of fame"},
}};

// The controls that show no caption, and the control whose caption names them.
constexpr std::array<Purpose, 5> namedBy{{
    {"Namtext", "label(0)"},
    {"Frame1", "ComREAD"},
    {"ColFr", "ComCP"},
    {"MarvekFr", "Frlab(0)"},
    {"Frame2", "label(3)"},
}};

// Linear search that gives the first match or null. The result points into the table passed in, so
// that table must outlive it; the tables here are constants that last as long as the program.
template <size_t N, typename Row>
const Row* rowOf(const std::array<Row, N>& rows, const QString& name) {
    for (const Row& row : rows)
        if (QLatin1String(row.control.data(), qsizetype(row.control.size())) == name)
            return &row;
    return nullptr;
}

// The caption as a screen reader should read it: the blanks that space a heading out on the
// screen are one blank each.
QString captionOf(const MarvekCar& form, const char* name) {
    // A name the form does not know yields an empty caption instead of a null dereference.
    const Control* control = form.control(QString::fromLatin1(name));
    return control ? control->state().caption.simplified() : QString();
}

// `caption` is what the described control itself shows, not its heading. A counter showing "-"
// under a heading "LOSSES" would give "LOSSES, none"; in a row that is no counter the dash adds
// nothing.
QString describe(const MarvekCar& form, const Described& row, const QString& caption) {
    QString text = row.heading ? captionOf(form, row.heading) : QString::fromLatin1(row.words);
    if (row.counter && caption == QLatin1String("-"))
        text += QLatin1String(", none");
    return text;
}

// "hof(12)" is 12; 0 for any other name.
int hallOfFameIndex(const QString& name) {
    // Both ends are checked first, so the name has at least five characters and the length passed
    // to mid() below cannot be negative.
    if (!name.startsWith(QLatin1String("hof(")) || !name.endsWith(QLatin1Char(')')))
        return 0;
    bool ok = false;
    // Skips the four characters of "hof(" and drops the closing bracket: "hof(12)" has 7
    // characters, so 2 are taken from position 4. "hof()" leaves an empty text, which fails to
    // convert.
    const int index = QStringView(name).mid(4, name.size() - 5).toInt(&ok);
    // Five rows of cells, numbered from 1 row by row. As no cell has the number 0, it can stand
    // for "not a cell", and callers can test the result as a condition.
    return ok && index >= 1 && index <= 5 * hofColumns ? index : 0;
}

}  // namespace

// Here `words` is a control name, so it goes through captionOf and is not returned as text.
QString accessibleName(const MarvekCar& form, const Control& control) {
    const Purpose* row = rowOf(namedBy, control.name());
    return row ? captionOf(form, row->words) : QString();
}

// The three kinds are tried in turn: value field, hall-of-fame cell, control with a purpose. The
// first that matches decides, and a control of no kind gets an empty text.
QString accessibleDescription(const MarvekCar& form, const Control& control) {
    const QString& name = control.name();
    if (const Described* row = rowOf(valueFields, name))
        return describe(form, *row, control.state().caption);
    if (const int index = hallOfFameIndex(name)) {
        // With eight columns, cell 12 gives 11 / 8 + 1 = row 2 and 11 % 8 = 3, the fourth entry of
        // the column table. Subtracting 1 first keeps cell 8 in row 1.
        const int row = (index - 1) / hofColumns + 1;
        const Described& column = hallOfFameColumns[size_t((index - 1) % hofColumns)];
        // The row number goes in first: being digits only, it cannot bring in a placeholder that
        // the second arg() would then fill.
        return QStringLiteral("ROW %1, %2")
            .arg(row)
            .arg(describe(form, column, control.state().caption));
    }
    if (const Purpose* row = rowOf(purposes, name))
        return QString::fromLatin1(row->words);
    return {};
}

QString headingName(const QString& controlName) {
    // The name box has no row in `valueFields`, so its heading comes from `namedBy`. The pointer
    // is used unchecked, which relies on that table keeping its Namtext row.
    if (controlName == QLatin1String("Namtext"))
        return QString::fromLatin1(rowOf(namedBy, controlName)->words);
    // Med2 has a row but no heading control, so it ends up empty like an unlisted name.
    const Described* row = rowOf(valueFields, controlName);
    return row && row->heading ? QString::fromLatin1(row->heading) : QString();
}

}  // namespace marvek
