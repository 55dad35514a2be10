// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as sav.dat: reading them and filling the campaign fields never crashes, and saving
// writes a whole file that reads back to what the program holds. The file is read from memory
// as loadDataFile reads it from disk; the start-up and clicks fuzzers read and write it on
// disk, with all that the disk can do to it.
#include "campaign/campaign_file.h"
#include "form/marvek_car.h"
#include "fuzz_support.h"
#include "saved_file_checks.h"

using namespace marvek;
using namespace marvek::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ReusedForm reading, reader;
    const QByteArray input = inputBytes(data, size);

    MarvekCar& form = reading.fresh();
    readInto(form.savdat, input, &blankCampaignSlot);
    fillFields(form);
    requireCampaignWritten(form, reader.fresh(), input);
    if (!reading.dialogs().prompts().isEmpty() || !reader.dialogs().prompts().isEmpty())
        fail(QStringLiteral("a box appeared while the campaign was read"));
    return 0;
}
