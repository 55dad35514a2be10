// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// The collapse points of England, Russia and the USA in the alternate campaign: the ten
// collapse marks, the three totals, the collapse of a country, the collapse-points panel and
// the defensive jump.
namespace marvek {

class MarvekCar;
class Label;

// Whether a collapse total (Ecp, Rcp or Acp) shows its country collapsed: above 10.
bool isCollapsed(const Label& total);

// A battle won at a collapse scenario leaves its grade ("BV", "VIC" or "TV") in that
// scenario's mark, whatever the mark held, "-" included. Other scenarios keep every mark.
void setCollapseMark(MarvekCar& form, const QString& grade);

// The war falls back to its defence: "ON  DEFENCE" at scenario 18 "WINTER STORM".
void defensiveJump(MarvekCar& form);

// Each step totals its country's marks into its total and collapses the country above 10;
// a country whose first mark reads "-" has collapsed already and is skipped.
void englandStep(MarvekCar& form);
// A "TV" at VOLOKOLAMSK or KLIN also makes the defensive jump, in every battle it stands.
void russiaStep(MarvekCar& form);
// The USA also counts 4 points while England and 2 while Russia has collapsed.
void usStep(MarvekCar& form);

// Shows the collapse-points panel after a battle at one of the ten collapse scenarios.
void openPanelForCollapseScenario(MarvekCar& form);

// The country captions are not saved; a total above 10 shows its country defeated again.
// Nothing is reset for a total of 10 or less.
void rederiveCountryCaptions(MarvekCar& form);

void ComCP_Click(MarvekCar& form);
void ComEX_Click(MarvekCar& form);

}  // namespace marvek
