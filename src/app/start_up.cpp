#include "app/start_up.h"

#include "app/form_show.h"
#include "app/main_window.h"

namespace marvek {

void startUp(MainWindow& window, MarvekCar& form) {
    window.showMaximized();
    window.raise();
    window.activateWindow();
    form_show(form);
    window.focusFirstInTabOrder();
}

}  // namespace marvek
