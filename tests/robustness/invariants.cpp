// SPDX-License-Identifier: GPL-3.0-or-later
#include "robustness/invariants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cmath>

#include "campaign/campaign_file.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"
#include "halloffame/hof_file.h"

namespace marvek::robustness {

namespace {

// Whether the character forces a line break after it by Unicode's line breaking rules (LF,
// CR, NEL, and the class BK: VT, FF, LS, PS). Asked of the toolkit's implementation of those
// rules, once per character.
bool forcesLineBreak(QChar c) {
    // Holds one answer for each UTF-16 code unit and keeps it between calls: -1 for not asked yet,
    // 0 for no, 1 for yes. The fill is needed because a zeroed table would read as "no" for each
    // character.
    static std::array<signed char, 0x10000> known = [] {
        std::array<signed char, 0x10000> unknown;
        unknown.fill(-1);
        return unknown;
    }();
    signed char& answer = known[c.unicode()];
    if (answer < 0) {
        const QString text = QStringLiteral("a") + c + QStringLiteral("b");
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        // Position 2 lies between c and the "b", so the reasons found there are those for a break
        // just after c.
        finder.setPosition(2);
        answer = finder.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak) ? 1 : 0;
    }
    return answer == 1;
}

// Quotes a text for a report and cuts it after 60 characters, so that a long field cannot swamp
// the message.
QString shown(const QString& text) {
    return QStringLiteral("\"%1\"").arg(text.size() > 60 ? text.left(60) + QStringLiteral("...")
                                                         : text);
}

// The number text of a finite number, as the program writes numbers back into fields.
bool isNumberText(const QString& text) {
    // The text must survive a round trip: it is parsed, written again and compared. A text that
    // parses but would be written differently is refused.
    const std::optional<double> value = strictNumber(text);
    return value && std::isfinite(*value) && numberText(*value) == text;
}

bool isCountText(const QString& text) {
    if (text.isEmpty() || text == u"-")
        return true;
    const std::optional<double> value = strictNumber(text);
    // isNumberText must come first: it is false when the text does not parse, which keeps the
    // empty optional from being read.
    return isNumberText(text) && *value >= 0 && *value == std::floor(*value);
}

}  // namespace

// Each breaking character becomes one blank, so the length stays the same and CR LF turns into two
// blanks.
QString breaksAsBlanks(QString text) {
    // Most texts hold none; changing a shared text would copy it first.
    if (std::none_of(text.cbegin(), text.cend(), forcesLineBreak))
        return text;
    for (QChar& c : text) {
        if (forcesLineBreak(c))
            c = u' ';
    }
    return text;
}

// Walks from LF to LF and names the first bad line, counted from 1. With "a\r\nb\r\n" the LFs are
// at 2 and 5, which gives two lines. Empty input has no lines and so fails for any count but 0.
QString wholeFileProblem(const QByteArray& bytes, int lineCount) {
    int lines = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0)
            return QStringLiteral("line %1 is not ended by CR LF").arg(lines + 1);
        // An LF at the very start of a line has no CR of its own. Testing that first also keeps
        // the index from going below 0 on the first line.
        if (lf == start || bytes[lf - 1] != '\r')
            return QStringLiteral("line %1 ends in LF without CR").arg(lines + 1);
        // The check above has made sure of a CR at lf - 1, so this search finds one; an earlier
        // hit is a stray CR inside the line.
        const qsizetype cr = bytes.indexOf('\r', start);
        if (cr < lf - 1)
            return QStringLiteral("line %1 holds a CR before its end").arg(lines + 1);
        ++lines;
        start = lf + 1;
    }
    if (lines != lineCount)
        return QStringLiteral("%1 lines instead of %2").arg(lines).arg(lineCount);
    return {};
}

// Expects bytes that wholeFileProblem has passed: "x\r\ny\r\n" splits into "x\r", "y\r" and an
// empty piece, which is dropped before the CRs are cut off.
QList<QByteArray> wholeFileLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the last line's ending
    for (QByteArray& line : lines)
        line.chop(1);
    return lines;
}

QString sameTextsProblem(const TextArray& held, const TextArray& readBack) {
    if (held.size() != readBack.size())
        return QStringLiteral("%1 slots read back instead of %2")
            .arg(readBack.size())
            .arg(held.size());
    for (int k = 1; k <= held.size(); ++k) {
        // The plain comparison settles most slots cheaply. Both sides are converted only when they
        // differ, so a held "a\nb" matches "a b" read back.
        if (held(k) != readBack(k) && breaksAsBlanks(held(k)) != breaksAsBlanks(readBack(k))) {
            return QStringLiteral("slot %1 reads back as %2 instead of %3")
                .arg(k)
                .arg(shown(readBack(k)), shown(held(k)));
        }
    }
    return {};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A directory of that name counts as missing, like a file that cannot be opened.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.isNull())
        bytes = QByteArray("");  // an empty file exists: tell it from a missing one
    return bytes;
}

QString dataFilesProblem(const QString& directory) {
    const struct {
        const QString& name;
        int lines;
    } files[] = {{campaignFileName, campaignLineCount}, {hallOfFameFileName, hallOfFameLineCount}};
    for (const auto& file : files) {
        const QByteArray bytes = fileBytes(QDir(directory).filePath(file.name));
        // Only a null array is skipped. A file that exists but is empty goes on and is reported as
        // having 0 lines.
        if (bytes.isNull())
            continue;
        const QString problem = wholeFileProblem(bytes, file.lines);
        if (!problem.isEmpty())
            return file.name + QStringLiteral(": ") + problem;
    }
    return {};
}

QString fieldsProblem(const MarvekCar& form) {
    const std::array<const Label*, 8> counters{&form.Bat,  &form.BVic, &form.Vic,  &form.TVic,
                                               &form.Loss, &form.ret,  &form.Med1, &form.Med2};
    for (const Label* counter : counters) {
        if (!isCountText(counter->caption()))
            return counter->name() + QStringLiteral(" holds ") + shown(counter->caption());
    }
    // Unlike the counters, the scores may be negative or hold a fraction.
    for (const Label* score : {&form.CSco, &form.FSco}) {
        if (!score->caption().isEmpty() && !isNumberText(score->caption()))
            return score->name() + QStringLiteral(" holds ") + shown(score->caption());
    }
    return {};
}

QString hallOfFameOrderProblem(const MarvekCar& form) {
    // Rows 1 to 5 and 6 to 10 are separate tables: rows 2 to 5 and 7 to 10 are each compared with
    // the row above, and row 6 is not held against row 5. Equal scores pass.
    for (int offset : {0, 5}) {
        for (int row = offset + 2; row <= offset + 5; ++row) {
            if (lenientNumber(form.hoftab.cell(row, hofColumns)) >
                lenientNumber(form.hoftab.cell(row - 1, hofColumns)))
                return QStringLiteral("hall-of-fame row %1 scores above row %2")
                    .arg(row)
                    .arg(row - 1);
        }
    }
    return {};
}

QString snapshotDifference(const MarvekCar& form, const FormSnapshot& a, const FormSnapshot& b,
                           bool fieldSlots) {
    for (std::size_t i = 0; i < a.controls.size() && i < b.controls.size(); ++i) {
        const ControlState& x = a.controls[i];
        const ControlState& y = b.controls[i];
        if (x == y)
            continue;
        // The snapshots are matched to the form by index, so both must list their controls in the
        // order of form.controls().
        const QString name = form.controls()[i]->name();
        if (x.caption != y.caption)
            return name + QStringLiteral(" caption ") + shown(x.caption) + QStringLiteral(" vs ") +
                   shown(y.caption);
        if (x.enabled != y.enabled)
            return name + QStringLiteral(" enabled %1 vs %2").arg(x.enabled).arg(y.enabled);
        if (x.visible != y.visible)
            return name + QStringLiteral(" visible %1 vs %2").arg(x.visible).arg(y.visible);
        // Reached when the states differ but caption, enabled and visible all agree.
        return name + QStringLiteral(" colour, place or text box state");
    }
    const struct {
        const char* name;
        const TextArray& x;
        const TextArray& y;
    } arrays[] = {{"savdat", a.savdat, b.savdat},
                  {"hoftab", a.hoftab.lines(), b.hoftab.lines()},
                  {"hofrec", a.hofrec, b.hofrec}};
    for (const auto& array : arrays) {
        // The table holds references, so comparing addresses tells whether this entry is the
        // snapshot's own savdat.
        const bool savdat = &array.x == &a.savdat;
        for (int k = 1; k <= array.x.size(); ++k) {
            // Slot 19 is still compared, as it is not among the slots that mirror a field.
            if (savdat && !fieldSlots && k <= 30 && k != 19)
                continue;
            if (array.x(k) != array.y(k))
                return QStringLiteral("%1(%2) ").arg(QString::fromLatin1(array.name)).arg(k) +
                       shown(array.x(k)) + QStringLiteral(" vs ") + shown(array.y(k));
        }
        // Catches arrays that compare unequal though their slots all match. It is left out for
        // savdat when field slots are skipped, since a difference in those would show up here
        // again.
        if (!(array.x == array.y) && (fieldSlots || !savdat))
            return QString::fromLatin1(array.name) + QStringLiteral(" bytes as read");
    }
    return {};
}

}  // namespace marvek::robustness
