// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_file_checks.h"

#include <QList>

#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "form/line_file.h"
#include "form/marvek_car.h"
#include "form/text_array.h"
#include "fuzz_support.h"
#include "halloffame/hof_file.h"
#include "robustness/invariants.h"

namespace marvek::fuzz {

namespace {

using robustness::campaignLineCount;
using robustness::hallOfFameLineCount;

// Slots count from 1: 18, 20 and 30 give false, 19, 31 and 100 give true. The slots left out are
// still compared as texts by sameTextsProblem, but not byte for byte with the input.
bool carried(int slot) {
    return slot == 19 || slot > 30;
}

// A line of the input is written back byte for byte unless it held a CR, which cannot stay
// inside a line.
void requireCarried(const QList<QByteArray>& input, const QList<QByteArray>& written, int slot,
                    const char* file) {
    // An input may have fewer lines than the file written from it; a line it lacks has nothing to
    // compare with. The size test comes first because it guards the index. `written` is indexed
    // without one, so callers check the whole file's line count before they split it.
    if (slot > input.size() || input[slot - 1].contains('\r'))
        return;
    if (written[slot - 1] != input[slot - 1]) {
        // Hex shows unprintable bytes exactly and brings no percent sign into the message.
        fail(QStringLiteral("%1 line %2 was read as %3 and written as %4")
                 .arg(QString::fromLatin1(file))
                 .arg(slot)
                 .arg(QString::fromLatin1(input[slot - 1].toHex()),
                      QString::fromLatin1(written[slot - 1].toHex())));
    }
}

QByteArray requireWhole(MarvekCar& form, const QString& name, int lineCount) {
    const QByteArray bytes = robustness::fileBytes(form.dataFile(name));
    // Null is taken as a missing file; an empty array that is not null goes on to the whole-file
    // check.
    if (bytes.isNull())
        fail(name + QStringLiteral(" is missing after saving"));
    require(robustness::wholeFileProblem(bytes, lineCount), qPrintable(name));
    return bytes;
}

// Fits the `blank` parameter of readInto; the text is the same whatever the slot.
QString emptyField(int) {
    return QString();
}

// The counterpart of requireWhole for bytes that never went to disk; it hands them back so that
// the caller can check and keep them in one expression.
QByteArray requireWholeBytes(const QByteArray& bytes, const QString& name, int lineCount) {
    require(robustness::wholeFileProblem(bytes, lineCount), qPrintable(name));
    return bytes;
}

}  // namespace

void readInto(TextArray& slots, const QByteArray& bytes, QString (*blank)(int k)) {
    slots.load(splitLines(bytes, slots.size()), blank);
}

void requireCampaignWritten(const MarvekCar& form, MarvekCar& reader, const QByteArray& input) {
    const TextArray held = campaignSlots(form);
    const QByteArray written =
        requireWholeBytes(lineFileBytes(held.lines()), campaignFileName, campaignLineCount);
    // The reader's slots come from the written bytes alone and are compared before fillFields runs
    // on that form.
    readInto(reader.savdat, written, &blankCampaignSlot);
    require(robustness::sameTextsProblem(held, reader.savdat), "sav.dat read back");

    // `in` and `out` only point into `input` and `written`, so both arrays have to stay unchanged
    // while the loop runs.
    const QList<QByteArray> in = readLines(input, campaignLineCount);
    const QList<QByteArray> out = readLines(written, campaignLineCount);
    for (int slot = 1; slot <= campaignLineCount; ++slot) {
        if (carried(slot))
            requireCarried(in, out, slot, "sav.dat");
    }

    // Has to precede campaignSlots, so that the second writing comes from a form filled from the
    // slots just read.
    fillFields(reader);
    if (lineFileBytes(campaignSlots(reader).lines()) != written)
        fail(QStringLiteral("sav.dat changed when read and saved again"));
}

void requireHallOfFameWritten(const MarvekCar& form, MarvekCar& reader, const QByteArray& input) {
    const QByteArray written = requireWholeBytes(lineFileBytes(form.hoftab.lines().lines()),
                                                 hallOfFameFileName, hallOfFameLineCount);
    readInto(reader.hoftab.lines(), written, &emptyField);
    require(robustness::sameTextsProblem(form.hoftab.lines(), reader.hoftab.lines()),
            "hof.dat read back");

    const QList<QByteArray> in = readLines(input, hallOfFameLineCount);
    const QList<QByteArray> out = readLines(written, hallOfFameLineCount);
    // Unlike the campaign's, every line is compared with the input, with no slot left out.
    for (int line = 1; line <= hallOfFameLineCount; ++line)
        requireCarried(in, out, line, "hof.dat");

    if (lineFileBytes(reader.hoftab.lines().lines()) != written)
        fail(QStringLiteral("hof.dat changed when read and written again"));
}

QList<QByteArray> readLines(const QByteArray& bytes, int maxLines) {
    // The pieces between the LFs; after a final LF, or in an empty file, there is no line.
    // Each is a view of `bytes`, not a copy: a copy per line costs each input a good part of
    // its time under the address sanitizer.
    QList<QByteArray> lines;
    qsizetype start = 0;
    // "a\n" has size 2 and start becomes 2 after its line, so one line results; "\n\n" gives two
    // empty ones.
    while (start < bytes.size() && lines.size() < maxLines) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // Just one CR is dropped: "a\r\nb" gives "a" and "b", while "a\r\r\n" keeps a CR, and
        // requireCarried then skips that line. `end > start` keeps an empty first line from
        // reading the byte before the array.
        const qsizetype length = end - start - (end > start && bytes[end - 1] == '\r' ? 1 : 0);
        lines.push_back(QByteArray::fromRawData(bytes.constData() + start, length));
        start = end + 1;
    }
    return lines;
}

void requireCampaignSaved(MarvekCar& form, const QByteArray& input) {
    // Taken before the second save below, which replaces the file; these bytes are what its result
    // is compared with.
    const QByteArray saved = requireWhole(form, campaignFileName, campaignLineCount);

    // One form serves all calls, renewed by fresh() at each.
    static ReusedForm reader;
    MarvekCar* again = &reader.fresh();
    const QuietDialogs& dialogs = reader.dialogs();
    readCampaignFile(*again);
    require(robustness::sameTextsProblem(form.savdat, again->savdat), "sav.dat read back");

    const QList<QByteArray> in = readLines(input, campaignLineCount);
    const QList<QByteArray> out = readLines(saved, campaignLineCount);
    for (int slot = 1; slot <= campaignLineCount; ++slot) {
        if (carried(slot))
            requireCarried(in, out, slot, "sav.dat");
    }

    // What the program wrote, read and saved again, is written the same.
    fillFields(*again);
    if (!saveCampaign(*again))
        fail(QStringLiteral("saving the campaign a second time failed"));
    // The path comes from `form` though `again` did the saving, so both forms must work in the
    // same data folder.
    if (robustness::fileBytes(form.dataFile(campaignFileName)) != saved)
        fail(QStringLiteral("sav.dat changed when read and saved again"));
    // Tested last, so that it covers both the reading and the second save.
    if (!dialogs.prompts().isEmpty())
        fail(QStringLiteral("a box appeared for a file the program wrote: ") +
             dialogs.prompts().front());
}

void requireHallOfFameSaved(MarvekCar& form, const QByteArray& input) {
    const QByteArray saved = requireWhole(form, hallOfFameFileName, hallOfFameLineCount);

    static ReusedForm reader;
    MarvekCar* again = &reader.fresh();
    const QuietDialogs& dialogs = reader.dialogs();
    readHallOfFameFile(*again);
    require(robustness::sameTextsProblem(form.hoftab.lines(), again->hoftab.lines()),
            "hof.dat read back");

    const QList<QByteArray> in = readLines(input, hallOfFameLineCount);
    const QList<QByteArray> out = readLines(saved, hallOfFameLineCount);
    for (int line = 1; line <= hallOfFameLineCount; ++line)
        requireCarried(in, out, line, "hof.dat");

    // The table is written straight after reading, with no fillFields step as for the campaign.
    if (!writeHallOfFameFile(*again))
        fail(QStringLiteral("writing the hall of fame a second time failed"));
    if (robustness::fileBytes(form.dataFile(hallOfFameFileName)) != saved)
        fail(QStringLiteral("hof.dat changed when read and written again"));
    if (!dialogs.prompts().isEmpty())
        fail(QStringLiteral("a box appeared for a file the program wrote: ") +
             dialogs.prompts().front());
}

}  // namespace marvek::fuzz
