// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace marvek {

class MarvekCar;

// "ENTER HOF" writes hof.dat, tells the campaign history and then blanks sav.dat. A kill or a
// power cut before the blank leaves sav.dat holding the campaign that hof.dat already holds,
// and a start that showed it running would let it be ended and entered a second time. Run
// after form_show: when a row of the campaign's game in hof.dat has the campaign's name,
// difficulty and counts and the history holds it as entered, the entry is finished as it would
// have been: sav.dat blanked, and the window started again on it. Otherwise, and
// without a history, nothing is done; true when it finished one.
bool finishInterruptedEntry(MarvekCar& form);

}  // namespace marvek
