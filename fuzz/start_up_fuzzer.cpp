// Any pair of files, sav.dat and hof.dat, at start-up: form_show never crashes, the form it
// leaves holds no impossible state, and saving both files afterwards writes whole files that
// read back to what the program holds.
//
// An input is sav.dat's bytes, then the separator line, then hof.dat's bytes. Without a
// separator there is no hof.dat; an empty part stands for a missing file.
#include "app/form_setup.h"
#include "app/form_show.h"
#include "campaign/campaign_file.h"
#include "form/marvek_car.h"
#include "fuzz_support.h"
#include "halloffame/hof_file.h"
#include "robustness/invariants.h"
#include "saved_file_checks.h"

using namespace marvek;
using namespace marvek::fuzz;

namespace {

const QByteArray separator = QByteArrayLiteral("\n==== hof.dat ====\n");

std::optional<QByteArray> part(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// Every caption and enabled state alike, line breaks counted as the blanks they are written as.
void requireSameWindow(const MarvekCar& before, const MarvekCar& after) {
    for (std::size_t i = 0; i < before.controls().size(); ++i) {
        const ControlState& a = before.controls()[i]->state();
        const ControlState& b = after.controls()[i]->state();
        if (robustness::breaksAsBlanks(a.caption) != robustness::breaksAsBlanks(b.caption) ||
            a.enabled != b.enabled)
            fail(before.controls()[i]->name() +
                 QStringLiteral(" differs after a restart from what was saved"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataDirectory& dir = DataDirectory::instance();
    const QByteArray input = inputBytes(data, size);
    dir.clear();
    const qsizetype split = input.indexOf(separator);
    const QByteArray sav = split < 0 ? input : input.left(split);
    const QByteArray hof = split < 0 ? QByteArray() : input.mid(split + separator.size());
    dir.put(campaignFileName, part(sav));
    dir.put(hallOfFameFileName, part(hof));

    QuietDialogs dialogs;
    auto form = createMarvekCar(dir.path(), dialogs);
    form_show(*form);
    if (!dialogs.prompts().isEmpty())
        fail(QStringLiteral("start-up showed a box: ") + dialogs.prompts().front());

    if (!saveCampaign(*form))
        fail(QStringLiteral("saving the campaign failed"));
    if (!writeHallOfFameFile(*form))
        fail(QStringLiteral("writing the hall of fame failed"));
    requireHallOfFameSaved(*form, hof);
    requireCampaignSaved(*form, sav);

    // A restart from what was saved comes up in the same state. A CR inside a line is held in
    // memory but written as a blank, and a number read through it may read otherwise once it is
    // a blank; for such files the window after the first restart is compared with the next.
    QuietDialogs restartDialogs;
    auto restarted = createMarvekCar(dir.path(), restartDialogs);
    form_show(*restarted);
    bool strayReturn = false;
    for (const QByteArray& line : readLines(sav, robustness::campaignLineCount))
        strayReturn |= line.contains('\r');
    if (!strayReturn) {
        requireSameWindow(*form, *restarted);
    } else {
        auto again = createMarvekCar(dir.path(), restartDialogs);
        form_show(*again);
        requireSameWindow(*restarted, *again);
    }
    return 0;
}
