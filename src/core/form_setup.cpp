#include "core/form_setup.h"

#include "battle/country_captions.h"
#include "campaign/setup.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"

namespace marvek {

std::unique_ptr<MarvekCar> createMarvekCar(const QString& dataDirectory, Dialogs& dialogs) {
    auto form = std::make_unique<MarvekCar>(dataDirectory, dialogs);
    attachCountryReactions(*form);
    setHallOfFameDisplay(&hof_show);
    return form;
}

}  // namespace marvek
