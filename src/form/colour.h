// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

namespace marvek {

// A red, green, blue triple. Components given outside 0..255 are clamped, so a played
// mark of "256" shown as a red component reads as full red. The components can only be set
// through the constructor, so no colour holds one outside that range.
class Colour {
public:
    constexpr Colour() = default;
    constexpr Colour(int r, int g, int b) : red_(clamp(r)), green_(clamp(g)), blue_(clamp(b)) {}

    constexpr int red() const { return red_; }
    constexpr int green() const { return green_; }
    constexpr int blue() const { return blue_; }

    friend constexpr bool operator==(const Colour&, const Colour&) = default;

private:
    static constexpr int clamp(int v) { return std::clamp(v, 0, 255); }

    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
};

namespace colours {
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour retreatGreen{0, 120, 0};
inline constexpr Colour warGrey{150, 150, 150};
}  // namespace colours

}  // namespace marvek
