#pragma once

// The collapse points of England, Russia and the USA in the alternate campaign.
namespace marvek {

class MarvekCar;

void ComCP_Click(MarvekCar& form);
void ComEX_Click(MarvekCar& form);

}  // namespace marvek
