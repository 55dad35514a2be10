// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks on any pair of files: start-up from fuzzed sav.dat and hof.dat, then a fuzzed
// sequence of clicks on what a player can click, names typed and restarts. No reaction may
// crash (an index outside savdat, hoftab or hofrec stops the program), every file written is
// whole and reads back as memory holds it (a file never written may stay as fuzzed), the final
// score is always number text or "", and the campaign history on history.db beside the files
// agrees with the window after every step (history_agreement.h). "Import from the hall of
// fame" of the history window imports every campaign of hof.dat the history lacks, and then
// none is left to import.
//
// An input is sav.dat, the separator line, hof.dat, the clicks separator, then one byte a
// step: below 0xE0 a click on the clickable control of that number (modulo their count),
// 0xE0 to 0xEE a restart, 0xEF the import, 0xF0 and above a typed name. The bits of the step
// bytes answer the questions, Yes for 1.
#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"
#include "fuzz_support.h"
#include "halloffame/hof_file.h"
#include "robustness/campaign_driver.h"
#include "robustness/history_agreement.h"
#include "robustness/invariants.h"

using namespace marvek;
using namespace marvek::fuzz;

namespace {

const QByteArray filesSeparator = QByteArrayLiteral("\n==== hof.dat ====\n");
const QByteArray clicksSeparator = QByteArrayLiteral("\n==== clicks ====\n");
constexpr qsizetype maxSteps = 400;
constexpr unsigned char importStep = 0xEF;

const QString typedNames[] = {
    QStringLiteral("Rommel"),      QStringLiteral(" a, \"b\" "),
    QStringLiteral("J\u00fcrgen"), QStringLiteral("x\r\ny"),
    QStringLiteral("0"),           QStringLiteral("-"),
    QStringLiteral("\u2028"),      QString(),
};

std::optional<QByteArray> part(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

class Run {
public:
    explicit Run(const QByteArray& steps)
        : dialogs_(steps), history_(DataDirectory::instance().path()) {}

    void start() {
        form_.reset();
        history::HistoryStore& store = history_.restart();
        form_ = createMarvekCar(DataDirectory::instance().path(), dialogs_);
        form_->setCampaignHistory(&store);
        form_show(*form_);
        // As the program does once its window is up.
        store.openIfPresent();
        require(history_.started(*form_), "the history at start-up");
        sav_ = history_.campaignFile();
        hof_ = history_.hallOfFameFile();
    }

    void step(unsigned char byte) {
        QString action;
        if (byte >= 0xF0) {
            robustness::typeName(*form_, typedNames[byte % std::size(typedNames)]);
        } else if (byte == importStep) {
            importHallOfFame();
            action = QStringLiteral("import");
        } else if (byte >= 0xE0) {
            start();
        } else {
            const std::vector<QString> names = robustness::clickableNames(*form_);
            if (!names.empty()) {
                action = names[byte % names.size()];
                robustness::click(*form_, action);
            }
        }
        require(history_.afterStep(*form_, action, nullptr), "the history");
        check();
    }

private:
    // Reads back a file the program wrote.
    static MarvekCar& reader() {
        static ReusedForm form;
        return form.fresh();
    }

    // A row whose counts no count can hold is left out, and stays offered until hof.dat is put
    // right; every other row offered comes in.
    void importHallOfFame() {
        history::HistoryStore& store = history_.store();
        const int missing = store.hallOfFameCampaignsToImport();
        const history::HallOfFameImport result = store.importHallOfFame();
        const auto refused = static_cast<int>(result.refused.size());
        if (!result.written || result.imported + refused != missing)
            fail(QStringLiteral("the import offered %1 campaigns and imported %2, refusing %3")
                     .arg(missing)
                     .arg(result.imported)
                     .arg(refused));
        if (const int left = store.hallOfFameCampaignsToImport(); left != refused)
            fail(QStringLiteral("after the import %1 campaigns are still to import, %2 refused")
                     .arg(left)
                     .arg(refused));
    }

    // The files as the history's check has just read them.
    void check() {
        const QString& score = form_->FSco.caption();
        if (!score.isEmpty()) {
            const std::optional<double> value = strictNumber(score);
            if (!value || numberText(*value) != score)
                fail(QStringLiteral("FSco holds \"%1\"").arg(score));
        }
        const QByteArray& sav = history_.campaignFile();
        if (sav != sav_) {
            sav_ = sav;
            require(robustness::wholeFileProblem(sav, robustness::campaignLineCount), "sav.dat");
            MarvekCar& reader = Run::reader();
            readCampaignFile(reader);
            require(robustness::sameTextsProblem(form_->savdat, reader.savdat), "sav.dat");
        }
        const QByteArray& hof = history_.hallOfFameFile();
        if (hof != hof_) {
            hof_ = hof;
            require(robustness::wholeFileProblem(hof, robustness::hallOfFameLineCount), "hof.dat");
            MarvekCar& reader = Run::reader();
            readHallOfFameFile(reader);
            require(robustness::sameTextsProblem(form_->hoftab.lines(), reader.hoftab.lines()),
                    "hof.dat");
        }
    }

    QuietDialogs dialogs_;
    robustness::HistoryAgreement history_;
    std::unique_ptr<MarvekCar> form_;
    QByteArray sav_, hof_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataDirectory& dir = DataDirectory::instance();
    const QByteArray input = inputBytes(data, size);
    dir.clear();
    const qsizetype clicksAt = input.indexOf(clicksSeparator);
    const QByteArray files = clicksAt < 0 ? input : input.left(clicksAt);
    const QByteArray steps =
        clicksAt < 0 ? QByteArray() : input.mid(clicksAt + clicksSeparator.size(), maxSteps);
    const qsizetype split = files.indexOf(filesSeparator);
    dir.put(campaignFileName, part(split < 0 ? files : files.left(split)));
    dir.put(hallOfFameFileName,
            part(split < 0 ? QByteArray() : files.mid(split + filesSeparator.size())));

    Run run(steps);
    run.start();
    for (const char byte : steps)
        run.step(static_cast<unsigned char>(byte));
    return 0;
}
