// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as hof.dat: reading and showing either game's rows never crashes, the grid shows
// the rows read, and writing gives a whole file that reads back to the table held. The file
// is read from memory as loadDataFile reads it, and from disk where the display reads it;
// what writing would write is checked in memory.
#include "campaign/campaign_file.h"
#include "form/marvek_car.h"
#include "fuzz_support.h"
#include "halloffame/hof_file.h"
#include "saved_file_checks.h"

using namespace marvek;
using namespace marvek::fuzz;

namespace {

void requireGridShows(MarvekCar& form, int offset) {
    for (int k = 1; k <= 5; ++k) {
        for (int c = 1; c <= hofColumns; ++c) {
            if (form.hof((k - 1) * hofColumns + c).caption() != form.hoftab.cell(offset + k, c))
                fail(QStringLiteral("hof(%1) does not show row %2 column %3")
                         .arg((k - 1) * hofColumns + c)
                         .arg(offset + k)
                         .arg(c));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ReusedForm reading, reader;
    const QByteArray input = inputBytes(data, size);
    // The display reads the file itself.
    DataDirectory::instance().put(hallOfFameFileName, input);

    MarvekCar& form = reading.fresh();
    readInto(form.hoftab.lines(), input, [](int) { return QString(); });
    showGameRows(form, 0);
    requireGridShows(form, 0);
    hof_show(form);
    next_show(form);
    requireGridShows(form, rowOffset(form.HOFlab.caption()));
    next_show(form);
    requireGridShows(form, rowOffset(form.HOFlab.caption()));
    requireHallOfFameWritten(form, reader.fresh(), input);
    if (!reading.dialogs().prompts().isEmpty() || !reader.dialogs().prompts().isEmpty())
        fail(QStringLiteral("a box appeared while the hall of fame was read"));
    return 0;
}
