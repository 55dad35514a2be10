// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/country_captions.h"

#include "form/marvek_car.h"

namespace marvek {

namespace {

// Each country's caption, when it reads its defeat, shows in its own colour on black.
struct DefeatLook {
    const char* caption;
    Colour fore;
};

void showDefeat(Label& country, const DefeatLook& look) {
    country.setForeColour(look.fore);
    country.setBackColour(colours::black);
}

// Intended: once its caption has changed England shows (0,200,0), where the layout gives the
// label (0,192,0).
constexpr Colour englandGreen{0, 200, 0};

constexpr DefeatLook englandDefeated{englandDefeatedCaption, englandGreen};
constexpr DefeatLook russiaDefeated{russiaDefeatedCaption, {200, 0, 0}};
constexpr DefeatLook usaDefeated{usaDefeatedCaption, {0, 0, 255}};

}  // namespace

// England alone goes back to black on green when its caption no longer reads its defeat.
void Eng_Change(Label& eng) {
    if (eng.caption() == QLatin1String(englandDefeated.caption)) {
        showDefeat(eng, englandDefeated);
    } else {
        eng.setForeColour(colours::black);
        eng.setBackColour(englandGreen);
    }
}

void Rus_Change(Label& rus) {
    if (rus.caption() == QLatin1String(russiaDefeated.caption))
        showDefeat(rus, russiaDefeated);
}

void Us_Change(Label& us) {
    if (us.caption() == QLatin1String(usaDefeated.caption))
        showDefeat(us, usaDefeated);
}

}  // namespace marvek
