// SPDX-License-Identifier: GPL-3.0-or-later
#include "robustness/starting_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "robustness/campaign_driver.h"
#include "robustness/invariants.h"

namespace marvek::robustness {

namespace {

// Plays campaigns on a real form and offers the resulting sav.dat and hof.dat as named starting
// states. play() works in a temporary folder: it fills the halls of fame if asked, opens a new
// form, runs a script on it and returns the bytes of both files. makeStartingFiles() calls it for
// each state, startingFiles() keeps the list, and putStartingFiles() writes one state into a
// folder. A step that fails ends the process, so no half-played state is handed out.
const QString marvekOne = QStringLiteral("MARVEK I");
const QString marvekTwo = QStringLiteral("MARVEK II");
const QString standard = QStringLiteral("STANDARD");
const QString alternate = QStringLiteral("ALTERNATE");

[[noreturn]] void cannotPlay(const QString& start, const char* step) {
    std::fprintf(stderr, "making the starting files \"%s\": %s failed\n", qPrintable(start), step);
    std::abort();
}

// Each digit is one battle: that many clicks of BAT before OK.
void recordBattles(MarvekCar& form, const QString& start, const char* outcomes) {
    // The text must consist of digits, as each is turned into its number: "1121" records four
    // battles with 1, 1, 2 and 1 clicks.
    for (const char* c = outcomes; *c; ++c) {
        if (!recordBattle(form, *c - '0'))
            cannotPlay(start, "recording a battle");
    }
}

void playCampaign(MarvekCar& form, const QString& start, const CampaignSetup& setup,
                  const char* outcomes) {
    if (!setUpCampaign(form, setup))
        cannotPlay(start, "setting up a campaign");
    recordBattles(form, start, outcomes);
}

using Script = std::function<void(MarvekCar&, testing::ScriptedDialogs&, const QString& start)>;

StartingFiles play(const char* name, bool withHallOfFame, const Script& script) {
    const QString start = QString::fromLatin1(name);
    // Lives until play() returns, so the files are still there when the return statement reads
    // them.
    QTemporaryDir dir;
    testing::ScriptedDialogs dialogs{testing::answerYes};
    // The form in this block is destroyed at its end, so the one made below knows the halls of
    // fame only through the files in the folder.
    if (withHallOfFame) {
        auto form = createMarvekCar(dir.path(), dialogs);
        form_show(*form);
        playCampaign(*form, start, {QStringLiteral("Ace"), marvekOne, standard, 2}, "1121");
        if (!endCampaign(*form, dialogs, false, 2) || !click(*form, QStringLiteral("ComTRANS")))
            cannotPlay(start, "entering the first game's hall of fame");
        // This name brings a letter outside ASCII, a comma and quotation marks into the files.
        playCampaign(*form, start,
                     {QStringLiteral("Zo\u00eb, \"the Fox\""), marvekTwo, alternate, 6}, "1231");
        if (!endCampaign(*form, dialogs) || !click(*form, QStringLiteral("ComTRANS")))
            cannotPlay(start, "entering the second game's hall of fame");
    }
    // As after a restart of the program.
    auto form = createMarvekCar(dir.path(), dialogs);
    form_show(*form);
    script(*form, dialogs, start);
    // A file that was never written comes back as a null array, which putStartingFiles() turns
    // into a missing file again.
    return {start, fileBytes(QDir(dir.path()).filePath(QStringLiteral("sav.dat"))),
            fileBytes(QDir(dir.path()).filePath(QStringLiteral("hof.dat")))};
}

std::vector<StartingFiles> makeStartingFiles() {
    std::vector<StartingFiles> files;
    files.push_back(
        play("blank", false, [](MarvekCar& form, testing::ScriptedDialogs&, const QString& s) {
            // The second click happens only if the first succeeded; a failure of either ends the
            // process.
            if (!click(form, QStringLiteral("ComDELCAR")) ||
                !click(form, QStringLiteral("ComRESET")))
                cannotPlay(s, "blanking both files");
        }));
    // Each row becomes one state, played on top of two filled halls of fame. The number of digits
    // is the number of battles: "13" is two, the last row has 17.
    const struct {
        const char* name;
        CampaignSetup setup;
        const char* outcomes;
    } campaigns[] = {
        {"mid_marvek2_alternate", {QStringLiteral("Rommel"), marvekTwo, alternate, 5}, "11231412"},
        {"mid_marvek2_standard",
         {QStringLiteral(" Heinz, \"Fast\" "), marvekTwo, standard, 3},
         "12312"},
        {"mid_marvek1_standard", {QStringLiteral("Manstein"), marvekOne, standard, 2}, "121121"},
        {"mid_marvek1_alternate", {QStringLiteral("Model"), marvekOne, alternate, 3}, "14213"},
        {"dismissed_marvek1", {QStringLiteral("Paulus"), marvekOne, standard, 1}, "13"},
        {"winter_storm_marvek2", {QStringLiteral("Hoth"), marvekTwo, alternate, 8}, "1114"},
        {"finished_marvek2_standard",
         {QStringLiteral("J\u00fcrgen M\u00fcller"), marvekTwo, standard, 4},
         "12312123121221212"},
    };
    for (const auto& campaign : campaigns) {
        // Capturing `campaign` by reference is enough, because play() runs the script before it
        // returns and does not keep it.
        files.push_back(
            play(campaign.name, true,
                 [&campaign](MarvekCar& form, testing::ScriptedDialogs&, const QString& s) {
                     playCampaign(form, s, campaign.setup, campaign.outcomes);
                 }));
    }
    return files;
}

}  // namespace

const std::vector<StartingFiles>& startingFiles() {
    // Built on the first call and kept to the end of the process, so the campaigns are played only
    // once and the references handed out stay valid.
    static const std::vector<StartingFiles> files = makeStartingFiles();
    return files;
}

const StartingFiles& startingFiles(const QString& name) {
    for (const StartingFiles& files : startingFiles()) {
        if (files.name == name)
            return files;
    }
    // An unknown name ends the process, since there is no state to return a reference to.
    std::fprintf(stderr, "no starting files \"%s\"\n", qPrintable(name));
    std::abort();
}

void putStartingFiles(const QString& dir, const StartingFiles& files) {
    const struct {
        const char* name;
        // A reference, so the bytes are not copied; `files` outlives the table.
        const QByteArray& bytes;
    } pairs[] = {{"sav.dat", files.sav}, {"hof.dat", files.hof}};
    for (const auto& pair : pairs) {
        QFile file(QDir(dir).filePath(QString::fromLatin1(pair.name)));
        // Null and empty differ here: null removes a file left in the folder from before, while an
        // empty array is written as an empty file.
        if (pair.bytes.isNull()) {
            file.remove();
            continue;
        }
        // Truncating matters when a longer file is already there, whose tail would otherwise
        // remain. A short write counts as a failure too.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(pair.bytes) != pair.bytes.size()) {
            std::fprintf(stderr, "cannot write %s into %s\n", pair.name, qPrintable(dir));
            std::abort();
        }
    }
}

}  // namespace marvek::robustness
