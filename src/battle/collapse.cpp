#include "battle/collapse.h"

#include "form/marvek_car.h"

namespace marvek {

void ComCP_Click(MarvekCar& form) {
    (void)form;
}

void ComEX_Click(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
