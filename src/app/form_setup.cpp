/*
 * Builds the form and attaches the country reactions before handing it over, so callers get both
 * in one step.
 */
#include "app/form_setup.h"

#include "battle/country_captions.h"
#include "form/marvek_car.h"

namespace marvek {

std::unique_ptr<MarvekCar> createMarvekCar(const QString& dataDirectory, Dialogs& dialogs) {
    auto form = std::make_unique<MarvekCar>(dataDirectory, dialogs);
    attachCountryReactions(*form);
    return form;
}

}  // namespace marvek
