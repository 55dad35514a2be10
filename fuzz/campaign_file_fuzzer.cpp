// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as sav.dat: reading them and filling the campaign fields never crashes, and saving
// writes a whole file that reads back to what the program holds.
#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "form/marvek_car.h"
#include "fuzz_support.h"
#include "halloffame/hof_file.h"
#include "saved_file_checks.h"

using namespace marvek;
using namespace marvek::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataDirectory& dir = DataDirectory::instance();
    const QByteArray input = inputBytes(data, size);
    dir.clear();
    dir.put(campaignFileName, input);

    QuietDialogs dialogs;
    auto form = createMarvekCar(dir.path(), dialogs);
    readCampaignFile(*form);
    fillFields(*form);
    if (!saveCampaign(*form))
        fail(QStringLiteral("saving the campaign failed"));
    requireCampaignSaved(*form, input);
    return 0;
}
