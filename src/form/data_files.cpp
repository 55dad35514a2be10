#include "form/data_files.h"

#include "form/line_file.h"
#include "form/marvek_car.h"

namespace marvek {

void loadDataFile(MarvekCar& form, TextArray& slots, const QString& fileName,
                  QString (*blank)(int k)) {
    const LineFileRead read = readLineFile(form.dataFile(fileName), slots.size());
    if (!read.error.isEmpty()) {
        form.dialogs().tell(QStringLiteral("%1 COULD NOT BE READ (%2). IT IS TAKEN AS EMPTY.")
                                .arg(fileName, read.error),
                            warningTitle);
    }
    slots.load(read.lines, blank);
}

bool saveDataFile(MarvekCar& form, const TextArray& slots, const QString& fileName) {
    QString error;
    if (writeLineFile(form.dataFile(fileName), slots.lines(), &error))
        return true;
    form.dialogs().tell(QStringLiteral("%1 COULD NOT BE SAVED (%2). THE OLD FILE IS KEPT; "
                                       "THE PROGRAM GOES ON WITH WHAT IT HOLDS.")
                            .arg(fileName, error),
                        warningTitle);
    return false;
}

}  // namespace marvek
