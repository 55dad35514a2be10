// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hof_rows.h"
#include "support/form_fixture.h"

namespace marvek::testing {

// Gives the hall-of-fame tests two sets of rows and a fixture that writes them to hof.dat and
// compares the grid, the table and form snapshots with what is expected. The file contents and the
// expected texts both come from rowLines, so one rule for the columns serves both sides. The two
// sets share no name, so rows of the wrong game are noticed. Snapshot entries are matched to the
// live controls by position and must come from this same form.
inline const GameRows firstGameRows{
    {{"Ann", "1200"}, {"Bob", "900"}, {"Cy", "40"}, emptyRow, emptyRow}};
inline const GameRows secondGameRows{
    {{"Dora", "2000"}, {"Ed", "1500"}, {"Flo", "1500"}, {"Gus", "700"}, {"Hal", "10"}}};

inline constexpr Colour firstGameGrey{100, 100, 100};

class HallOfFameFixture : public FormFixture {
protected:
    void writeHallOfFame(const GameRows& first, const GameRows& second) const {
        writeFile(QStringLiteral("hof.dat"), hofLines(first, second));
    }
    QList<QByteArray> hallOfFameLines() const { return readLines(QStringLiteral("hof.dat")); }

    // Lines first to last (1-based, inclusive) of hof.dat.
    QList<QByteArray> hallOfFameLines(int first, int last) const {
        // For example, 41 to 48 gives mid(40, 8), the first row of the second game.
        return hallOfFameLines().mid(first - 1, last - first + 1);
    }

    void expectGridShows(const GameRows& rows) {
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(gridLine(form(), k), rowLines(rows[static_cast<size_t>(k - 1)]))
                << "grid line " << k;
        }
    }

    // The texts of hoftab, row by row (the bytes each line was read as aside).
    void expectTableHolds(const GameRows& first, const GameRows& second) {
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(rowOf(form().hoftab, k), rowLines(first[static_cast<size_t>(k - 1)]))
                << "row " << k;
            // The second game starts five rows down, so k = 1 is table row 6.
            EXPECT_EQ(rowOf(form().hoftab, 5 + k), rowLines(second[static_cast<size_t>(k - 1)]))
                << "row " << 5 + k;
        }
    }

    void setHallOfFameLabel(const QString& game, Colour back) {
        form().HOFlab.setCaption(game);
        form().HOFlab.setBackColour(back);
    }

    // The state of the named control within a snapshot of this form.
    ControlState& stateIn(FormSnapshot& snapshot, const QString& name) {
        const auto& controls = form().controls();
        for (size_t i = 0; i < controls.size(); ++i) {
            if (controls[i]->name() == name)
                return snapshot.controls[i];
        }
        // ADD_FAILURE does not leave the function, so a reference must still be returned; the
        // first control's state serves for that.
        ADD_FAILURE() << "no control " << name.toStdString();
        return snapshot.controls.front();
    }

    // Compares two snapshots control by control, naming each control that differs.
    void expectSameControls(const FormSnapshot& actual, const FormSnapshot& expected) {
        const auto& controls = form().controls();
        // Stops here on different sizes, since the loop uses one index for both lists.
        ASSERT_EQ(actual.controls.size(), expected.controls.size());
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(actual.controls[i] == expected.controls[i])
                << controls[i]->name().toStdString() << " changed: caption \""
                << actual.controls[i].caption.toStdString() << "\", expected \""
                << expected.controls[i].caption.toStdString() << "\"";
        }
    }
};

}  // namespace marvek::testing
