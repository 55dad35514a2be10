#include "battle/recording.h"

#include "form/marvek_car.h"

namespace marvek {

void ComOUT_Click(MarvekCar& form) {
    (void)form;
}

void ComSBAT_Click(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
