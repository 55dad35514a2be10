#include "halloffame/hof_buttons.h"

#include "form/marvek_car.h"

namespace marvek {

void ComHOF_Click(MarvekCar& form) {
    (void)form;
}

void ComRESET_Click(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
