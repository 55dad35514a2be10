#include "scoring/campaign_end.h"

#include "form/marvek_car.h"

namespace marvek {

void ComECAMP_Click(MarvekCar& form) {
    (void)form;
}

void ComBB_Click(MarvekCar& form) {
    (void)form;
}

void ComOK_Click(MarvekCar& form) {
    (void)form;
}

void pg1_end(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
