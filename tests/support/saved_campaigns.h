// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "support/data_lines.h"

namespace marvek::testing {

// The bytes of BERT's sav.dat: a campaign of MARVEK II seven battles in (Bat 7), of the given
// type ("STANDARD", "ALTERNATE"), which the tests put in place of the campaign running, as a
// player bringing in another campaign's file does.
inline QByteArray savedCampaignBert(const QByteArray& campaignType) {
    return joined(campaignLines(
        {{1, "BERT"}, {2, "MARVEK II"}, {3, "50"}, {5, "7"}, {29, "12"}, {30, campaignType}}));
}

// The bytes of ANNA's sav.dat: a STANDARD campaign of MARVEK I on HARD, five battles in with a
// score of 4200, in EARLY EUROPE.
inline QByteArray savedCampaignAnna() {
    return joined(campaignLines({{1, "ANNA"},
                                 {2, "MARVEK I"},
                                 {3, "HARD"},
                                 {4, "4200"},
                                 {5, "5"},
                                 {13, "EARLY EUROPE"},
                                 {29, "27"},
                                 {30, "STANDARD"}}));
}

}  // namespace marvek::testing
