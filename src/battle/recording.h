#pragma once

// Choosing a battle's outcome and recording it.
namespace marvek {

class MarvekCar;

void ComOUT_Click(MarvekCar& form);
void ComSBAT_Click(MarvekCar& form);

}  // namespace marvek
