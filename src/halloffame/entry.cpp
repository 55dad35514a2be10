#include "halloffame/entry.h"

#include "form/marvek_car.h"

namespace marvek {

void ComTRANS_Click(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
