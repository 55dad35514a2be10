// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/colour.h"

// What the window looks like for each game: the victory headings and the second-grade counter,
// which only the second game uses, and where the FINAL SCORE heading lies.
namespace marvek {

class MarvekCar;

struct GameLabels {
    Colour vicBack;     // the second-grade counter Vic
    Colour viclabBack;  // and its heading
    const char* best;   // Bviclab, over the best victory grade
    const char* third;  // tviclab, over the third victory grade
};

inline constexpr GameLabels firstGameLabels{colours::black, colours::black, "D.VIC", "M.VIC"};
inline constexpr GameLabels secondGameLabels{colours::white, colours::retreatGreen, "B.VIC",
                                             "T.VIC"};

void applyGameLabels(MarvekCar& form, const GameLabels& labels);
void applyFirstGameLabels(MarvekCar& form);
void applySecondGameLabels(MarvekCar& form);

// Positions of the FINAL SCORE heading, in twips. The wide one covers the retreat heading and
// counter, which only the alternate campaign uses; the narrow one leaves them visible.
struct HeadingPosition {
    int left;
    int width;
};

inline constexpr HeadingPosition wideFinalScoreHeading{4920, 3855};
inline constexpr HeadingPosition narrowFinalScoreHeading{6960, 1815};

void placeFinalScoreHeading(MarvekCar& form, HeadingPosition position);

}  // namespace marvek
