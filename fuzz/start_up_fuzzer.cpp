// SPDX-License-Identifier: GPL-3.0-or-later
// Any pair of files, sav.dat and hof.dat, with or without backups, at start-up: form_show
// never crashes, asks nothing but whether to load the backup of a damaged file, and saving
// both files afterwards writes whole files that read back to what the program holds.
//
// An input is sav.dat's bytes, then the separator line "==== hof.dat ====", hof.dat's bytes,
// and optionally "==== backups ====", sav.dat.bak, "==== hof.dat.bak ====", hof.dat.bak. A
// missing separator leaves the parts after it out; an empty part stands for a missing file.
// An odd number of bytes in sav.dat answers Yes to the offers of a backup.
#include <array>

#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "fuzz_support.h"
#include "halloffame/hof_file.h"
#include "robustness/invariants.h"
#include "saved_file_checks.h"

using namespace marvek;
using namespace marvek::fuzz;

namespace {

const QByteArray separators[] = {QByteArrayLiteral("\n==== hof.dat ====\n"),
                                 QByteArrayLiteral("\n==== backups ====\n"),
                                 QByteArrayLiteral("\n==== hof.dat.bak ====\n")};

// sav.dat, hof.dat, sav.dat.bak, hof.dat.bak.
std::array<QByteArray, 4> parts(const QByteArray& input) {
    std::array<QByteArray, 4> parts;
    QByteArray rest = input;
    for (std::size_t i = 0; i < std::size(separators); ++i) {
        const qsizetype at = rest.indexOf(separators[i]);
        if (at < 0) {
            parts[i] = rest;
            return parts;
        }
        parts[i] = rest.left(at);
        rest = rest.mid(at + separators[i].size());
    }
    parts[3] = rest;
    return parts;
}

// The bytes the program reads a file from: its backup's where it took the offer to load it.
QByteArray readFrom(const QuietDialogs& dialogs, bool yes, const QString& fileName,
                    const QByteArray& file, const QByteArray& backup) {
    for (const QString& prompt : dialogs.prompts()) {
        if (yes && prompt.contains(fileName + QStringLiteral(".bak")))
            return backup;
    }
    return file;
}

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
    const auto [savGiven, hofGiven, savBackup, hofBackup] = parts(input);
    dir.put(campaignFileName, part(savGiven));
    dir.put(hallOfFameFileName, part(hofGiven));
    dir.put(campaignFileName + QStringLiteral(".bak"), part(savBackup));
    dir.put(hallOfFameFileName + QStringLiteral(".bak"), part(hofBackup));
    const bool yes = savGiven.size() % 2 == 1;

    static ReusedForm starting, restarting, again;
    MarvekCar* form = &starting.fresh();
    QuietDialogs& dialogs = starting.dialogs();
    dialogs.reset(yes ? QByteArray(2, '\xff') : QByteArray());
    form_show(*form);
    for (const QString& prompt : dialogs.prompts()) {
        if (!prompt.contains(QStringLiteral("LOAD THE BACKUP?")))
            fail(QStringLiteral("start-up showed a box: ") + prompt);
    }
    const QByteArray sav = readFrom(dialogs, yes, campaignFileName, savGiven, savBackup);
    const QByteArray hof = readFrom(dialogs, yes, hallOfFameFileName, hofGiven, hofBackup);

    if (!saveCampaign(*form))
        fail(QStringLiteral("saving the campaign failed"));
    if (!writeHallOfFameFile(*form))
        fail(QStringLiteral("writing the hall of fame failed"));
    requireHallOfFameSaved(*form, hof);
    requireCampaignSaved(*form, sav);

    // A restart from what was saved comes up in the same state. A CR inside a line is held in
    // memory but written as a blank, and a number read through it may read otherwise once it is
    // a blank; for such files the window after the first restart is compared with the next.
    MarvekCar* restarted = &restarting.fresh();
    form_show(*restarted);
    bool strayReturn = false;
    for (const QByteArray& line : readLines(sav, robustness::campaignLineCount))
        strayReturn |= line.contains('\r');
    if (!strayReturn) {
        requireSameWindow(*form, *restarted);
    } else {
        MarvekCar& next = again.fresh();
        form_show(next);
        requireSameWindow(*restarted, next);
    }
    return 0;
}
