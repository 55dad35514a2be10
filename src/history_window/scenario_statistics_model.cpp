// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/scenario_statistics_model.h"

#include <cmath>
#include <limits>

#include "form/find_row.h"
#include "history_window/record_table_model.h"
#include "history_window/shown_values.h"

namespace marvek::history_view {

namespace {

using history::ScenarioStatistics;

// The columns before the outcomes, and the one after them.
enum LeadingColumn { GameColumn, NumberColumn, ScenarioColumn, FoughtColumn, leadingColumns };
// Indexed by LeadingColumn, so the order here has to follow the enum's.
constexpr const char* leadingHeadings[leadingColumns] = {"Game", "No.", "Scenario", "Fought"};
constexpr const char* averageHeading = "Average points";

// The headings shown, short as the main window's counters and the hall of fame have them, so
// that every column fits the window's width; the whole heading is the tooltip, and what a
// screen reader says.
struct ShortHeading {
    const char* whole;
    const char* shown;
};
constexpr ShortHeading shortHeadings[] = {
    {"BRIL.VICTORY", "B.VIC"},       {"MAJOR VICTORY", "MAJ.VIC"}, {"VICTORY", "VIC"},
    {"MINOR VICTORY", "MIN.VIC"},    {"TAC.VICTORY", "T.VIC"},     {"RETREAT", "RET"},
    {averageHeading, "Avg. points"},
};

// A heading without an entry in shortHeadings is shown whole.
QString shownHeading(const QString& whole) {
    const ShortHeading* found = findRow(shortHeadings, &ShortHeading::whole, whole);
    return found ? QString::fromLatin1(found->shown) : whole;
}

// "3 (37.5%)": the count and its share of the battles fought there, to a tenth of a percent.
QString countWithShare(int count, int fought) {
    // With no battles fought there is no share to work out, and the division below would be by
    // zero, so the count stands alone.
    if (fought == 0)
        return QString::number(count);
    // Scaling by 1000 before rounding and by 10 after it keeps one decimal: 1 of 3 gives 333.3,
    // rounded to 333, shown as 33.3. The floating-point factor also keeps the division from being
    // a whole-number one.
    const double share = std::round(1000.0 * count / fought) / 10;
    return QStringLiteral("%1 (%2%)").arg(count).arg(shownNumber(share));
}

}  // namespace

// The rows and shownOutcomes_ change together inside one model reset, since the column count and
// the lookup in data() depend on both agreeing.
void ScenarioStatisticsModel::setStatistics(history::ScenarioStatisticsTable statistics) {
    beginResetModel();
    statistics_ = std::move(statistics);
    shownOutcomes_.clear();
    for (size_t outcome = 0; outcome < static_cast<size_t>(statistics_.outcomes.size());
         ++outcome) {
        for (const ScenarioStatistics& row : statistics_.rows) {
            // Tests whether the row has a count, not whether it is above zero: an outcome that a
            // game has but nobody reached still gets its column. One such row is enough, and
            // stopping there keeps each index in the list once.
            if (row.outcomeCounts[outcome]) {
                shownOutcomes_.push_back(outcome);
                break;
            }
        }
    }
    endResetModel();
}

int ScenarioStatisticsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(statistics_.rows.size());
}

int ScenarioStatisticsModel::columnCount(const QModelIndex& parent) const {
    // The extra one is the average, which stands after the outcomes.
    return parent.isValid() ? 0 : leadingColumns + static_cast<int>(shownOutcomes_.size()) + 1;
}

QVariant ScenarioStatisticsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ScenarioStatistics& row = statistics_.rows[static_cast<size_t>(index.row())];
    const int column = index.column();
    const bool shownText = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    if (role == Qt::TextAlignmentRole) {
        const bool text = column == GameColumn || column == ScenarioColumn;
        return QVariant::fromValue(Qt::AlignVCenter | (text ? Qt::AlignLeft : Qt::AlignRight));
    }
    // Past this point the role is either one for text or sortRole, so each column below only has
    // to tell those two apart.
    if (!shownText && role != sortRole)
        return {};
    switch (column) {
        case GameColumn:
            // The campaigns of no game sort after every game.
            if (role == sortRole)
                return QStringLiteral("%1 %2").arg(row.game.isEmpty() ? 1 : 0).arg(row.game);
            return shownGame(row.game);
        case NumberColumn:
            return row.scenarioNumber;
        case ScenarioColumn:
            return row.scenario;
        case FoughtColumn:
            return row.fought;
        default:
            break;
    }
    // The average's place moves with the number of outcomes shown, so it cannot be a case of the
    // switch and must be ruled out before the outcome lookup below.
    if (column == columnCount() - 1) {
        const std::optional<double> average = row.averagePoints();
        // A row without an average sorts below every row with one, negative averages included.
        if (role == sortRole)
            return average.value_or(std::numeric_limits<double>::lowest());
        return shownNumber(average);
    }
    // Goes from column to place in shownOutcomes_ to the outcome's own index: with outcomes 0 and
    // 2 shown, column 5 is place 1 and reads count 2.
    const std::optional<int>& count =
        row.outcomeCounts[shownOutcomes_[static_cast<size_t>(column - leadingColumns)]];
    // An outcome the game does not have sorts just below a count of zero, and its cell is left
    // empty.
    if (role == sortRole)
        return count.value_or(-1);
    return count ? countWithShare(*count, row.fought) : QString();
}

QVariant ScenarioStatisticsModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const {
    const bool shown = role == Qt::DisplayRole;
    // Row headings, sections out of range and other roles keep the base class's answer, so the
    // lookups below only see valid sections.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() ||
        (!shown && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    QString whole;
    if (section < leadingColumns)
        whole = QString::fromLatin1(leadingHeadings[section]);
    else if (section == columnCount() - 1)
        whole = QString::fromLatin1(averageHeading);
    else
        whole = statistics_.outcomes[static_cast<qsizetype>(
            shownOutcomes_[static_cast<size_t>(section - leadingColumns)])];
    return shown ? shownHeading(whole) : whole;
}

}  // namespace marvek::history_view
