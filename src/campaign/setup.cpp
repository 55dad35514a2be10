#include "campaign/setup.h"

#include "form/marvek_car.h"

namespace marvek {

void ComGAM_Click(MarvekCar& form) {
    (void)form;
}

void ComCAMP_Click(MarvekCar& form) {
    (void)form;
}

void ComDIF_Click(MarvekCar& form) {
    (void)form;
}

void ComDELCAR_Click(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
