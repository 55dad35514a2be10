#pragma once

// The final score of a finished campaign.
namespace marvek {

class MarvekCar;

void war_end(MarvekCar& form);

}  // namespace marvek
