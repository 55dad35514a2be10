// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/table_columns.h"

namespace marvek::history {

// Joins names with commas and puts double quotes around order alone, an SQL keyword: campaign,
// order, battle becomes campaign, "order", battle. No names give an empty string.
QString columnList(std::span<const std::string_view> names) {
    QString list;
    for (const std::string_view name : names) {
        if (!list.isEmpty())
            list += QStringLiteral(", ");
        const QString column =
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        list += name == "order" ? QLatin1Char('"') + column + QLatin1Char('"') : column;
    }
    return list;
}

}  // namespace marvek::history
