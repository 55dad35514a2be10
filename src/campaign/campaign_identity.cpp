// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign/campaign_identity.h"

#include "form/marvek_car.h"

namespace marvek {

// Fills the identity by position, so the order of the texts here must follow the member order of
// CampaignIdentity.
CampaignIdentity campaignIdentity(const MarvekCar& form) {
    return {form.Namtext.text(), form.gam.caption(), form.Camp.caption(),
            form.Dif.caption(),  form.Bat.caption(), form.ret.caption()};
}

}  // namespace marvek
