#include "scoring/final_score.h"

#include "form/marvek_car.h"

namespace marvek {

void war_end(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
