// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "form/colour.h"
#include "support/form_fixture.h"
#include "support/qt_printers.h"

// Readable failure messages for the colours the battle tests compare.
namespace marvek {
inline void PrintTo(const Colour& colour, std::ostream* out) {
    *out << '(' << colour.red() << ',' << colour.green() << ',' << colour.blue() << ')';
}
}  // namespace marvek

namespace marvek::testing {

// A field of the window by its design name and the text it holds or should hold.
struct FieldText {
    const char* field;
    const char* text;
};

// A campaign in progress on a blank campaign file: a name, a game, a campaign type, and the
// scenario shown as the scenario button and the LB field hold it between battles.
class BattleFixture : public FormFixture {
protected:
    BattleFixture();

    // A new form on a blank campaign file, as after deleting the campaign and a restart.
    void freshForm();

    // The text of a label, the scenario button's caption, or the name box's text.
    QString field(const char* name);
    void setField(const char* name, const QString& text);
    void setFields(const std::vector<FieldText>& fields);
    void expectFields(const std::vector<FieldText>& fields, const char* when);

    void startCampaign(const char* game, const char* campaign);
    // The scenario button reads `number`; LB shows its name and war its phase when the table
    // has one, as the scenario button leaves them.
    void chooseScenario(const char* number);
    // Clicks "BAT" until BOut reads `outcome` (at most ten clicks).
    void chooseOutcome(const QString& outcome);
    // A battle as the player records it: scenario, outcome, "OK".
    void recordBattle(const char* number, const QString& outcome);

    // The mark slots 31 to 100 that read "256".
    std::vector<int> markedSlots();
};

}  // namespace marvek::testing
