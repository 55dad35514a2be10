#pragma once

// Stepping through the scenarios and jumping between the war phases.
namespace marvek {

class MarvekCar;

void ComLBT_Click(MarvekCar& form);
void Warlab_Click(MarvekCar& form);

}  // namespace marvek
