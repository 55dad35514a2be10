// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_records.h"

#include <QStringList>

namespace marvek::history {

// Joins the missing battles and retreats into one line: 4 to 6 with 1 retreat gives "battles 4 to
// 6 and 1 retreat not recorded". When battlesTo is below battlesFrom, only the retreats are named.
QString gapDescription(const GapRecord& gap) {
    QStringList parts;
    if (gap.battlesTo == gap.battlesFrom)
        parts << QStringLiteral("battle %1").arg(gap.battlesFrom);
    else if (gap.battlesTo > gap.battlesFrom)
        parts << QStringLiteral("battles %1 to %2").arg(gap.battlesFrom).arg(gap.battlesTo);
    if (gap.retreats == 1)
        parts << QStringLiteral("1 retreat");
    else if (gap.retreats > 1)
        parts << QStringLiteral("%1 retreats").arg(gap.retreats);
    return parts.join(QStringLiteral(" and ")) + QStringLiteral(" not recorded");
}

}  // namespace marvek::history
