// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/record_book.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

#include "campaign/vocabulary.h"
#include "form/line_file.h"
#include "form/marvek_car.h"
#include "form/text_array.h"
#include "form/text_rules.h"
#include "form/whole_int.h"
#include "halloffame/hof_file.h"
#include "history/sql_statements.h"

namespace marvek::history::record_book {

namespace {

// The hall-of-fame columns, in hof.dat's order.
enum HallOfFameColumn {
    // Counted from 1, as the rows and columns of table.cell() are. The order is the file's: a name
    // put in between shifts all those after it.
    nameColumn = 1,
    difficultyColumn,
    warOutcomeColumn,
    battlesColumn,
    retreatsColumn,
    medalsColumn,
    secondMedalsColumn,
    finalScoreColumn,
};

// Gives an empty text whatever the index, so a field filled from here cannot make a row look
// filled.
QString emptyField(int) {
    return QString();
}

// A count of the row, or 0 with the row's refusal where the text is no count the history can
// keep: negative, a fraction, or beyond an int.
class RowCounts {
public:
    // A text that reads as -3 under BAT returns 0 and leaves the refusal: BAT "-3" is below 0. The
    // 0 only stands in for the count, so a caller must look at refusal() before using it.
    int read(const QString& text, const char* heading) {
        const double value = lenientNumber(text);
        const std::optional<int> whole = wholeInt(value);
        if (whole && *whole >= 0 && *whole == value)
            return *whole;
        // The first bad count of a row is kept; later ones also read as 0 but do not replace the
        // reason.
        if (refusal_.isEmpty()) {
            // The sign is tested first, so -2.5 is reported as below 0 and not as a fraction. What
            // is neither negative nor a fraction can only be too large.
            const QString why = value < 0 ? QStringLiteral("is below 0")
                                : value != wholePart(value)
                                    ? QStringLiteral("is no whole number")
                                    : QStringLiteral("is more than the history can count");
            refusal_ = QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(heading), text, why);
        }
        return 0;
    }
    const QString& refusal() const { return refusal_; }

private:
    QString refusal_;
};

// As sav.dat and hof.dat hold a text: a line break in a name is a blank there.
QString asSaved(const QString& text) {
    // The text goes through the encoding and back, so it loses here just what it would lose in the
    // file, and both sides of a comparison can be brought to the same form.
    return decodeLine(encodeLine(text));
}

}  // namespace

// The row is selected from campaigns, so an id with no campaign writes nothing. The campaign's
// start is stored with the note: an id can be used again after an undo, and readers accept the
// note only where the start still matches.
void setCampaignNote(const QSqlDatabase& database, qint64 campaign, const QString& note) {
    // The campaign's hiding stays as it is, unless the row is a campaign's that was undone.
    run(database,
        QStringLiteral(
            "INSERT INTO campaign_notes (campaign, started, note, hidden) "
            "SELECT c.id, c.started, ?, coalesce(n.hidden, 0) FROM campaigns c "
            "LEFT JOIN campaign_notes n ON n.campaign = c.id AND n.started = c.started "
            "WHERE c.id = ? ON CONFLICT (campaign) DO UPDATE SET "
            "started = excluded.started, note = excluded.note, hidden = excluded.hidden"),
        {note, campaign});
}

// The mirror of setCampaignNote: here the note is carried over and the hiding is set. Where the
// stored start is another campaign's, the join finds nothing and the note becomes empty.
void setCampaignHidden(const QSqlDatabase& database, qint64 campaign, bool hidden) {
    run(database,
        QStringLiteral(
            "INSERT INTO campaign_notes (campaign, started, note, hidden) "
            "SELECT c.id, c.started, coalesce(n.note, ''), ? FROM campaigns c "
            "LEFT JOIN campaign_notes n ON n.campaign = c.id AND n.started = c.started "
            "WHERE c.id = ? ON CONFLICT (campaign) DO UPDATE SET "
            "started = excluded.started, note = excluded.note, hidden = excluded.hidden"),
        {hidden ? 1 : 0, campaign});
}

// The battle's recorded time is copied beside the note. battleRecordSelect() compares it, so a
// note does not turn up on a different battle recorded later under the same campaign and order.
void setBattleNote(const QSqlDatabase& database, qint64 campaign, int order, const QString& note) {
    run(database,
        QStringLiteral("INSERT INTO battle_notes (campaign, \"order\", recorded, note) "
                       "SELECT campaign, \"order\", recorded, ? FROM battles "
                       "WHERE campaign = ? AND \"order\" = ? "
                       "ON CONFLICT (campaign, \"order\") DO UPDATE SET "
                       "recorded = excluded.recorded, note = excluded.note"),
        {note, campaign, order});
}

std::vector<HallOfFameCampaign> hallOfFameCampaigns(const QString& directory) {
    const LineFileRead read =
        readLineFile(QDir(directory).filePath(hallOfFameFileName), hofRows * hofColumns);
    HallOfFameTable table;
    table.lines().load(read.lines, &emptyField);
    std::vector<HallOfFameCampaign> rows;
    for (int row = 1; row <= hofRows; ++row) {
        bool filled = false;
        // Trimmed, so a row of nothing but blanks counts as empty and is skipped.
        for (int column = 1; column <= hofColumns; ++column)
            filled = filled || !table.cell(row, column).trimmed().isEmpty();
        if (!filled)
            continue;
        const auto cell = [&](int column) { return table.cell(row, column); };
        // Under the hall of fame's own headings.
        RowCounts counts;
        // counts is new for each row, so a refusal does not reach the next one. A refused row is
        // still returned, with 0 for the bad count, so that the caller can name it to the player.
        const int battles = counts.read(cell(battlesColumn), "BAT");
        const int retreats = counts.read(cell(retreatsColumn), "RET");
        const int medals = counts.read(cell(medalsColumn), "MEDALS");
        const int secondMedals = counts.read(cell(secondMedalsColumn), "second MEDALS");
        // The rows of both games follow one another in the table. With five rows a game, row 7
        // belongs to marvekTwo and has the place (7 - 1) % 5 + 1 = 2.
        rows.push_back({row <= hofRowsPerGame ? marvekOne : marvekTwo,
                        (row - 1) % hofRowsPerGame + 1, cell(nameColumn), cell(difficultyColumn),
                        cell(warOutcomeColumn), battles, retreats, medals, secondMedals,
                        lenientNumber(cell(finalScoreColumn)), counts.refusal()});
    }
    return rows;
}

std::vector<HallOfFameCampaign> campaignsNotInHistory(const QSqlDatabase& database,
                                                      const std::vector<HallOfFameCampaign>& rows) {
    // Imported campaigns are stored as 'entered' too, so a second import finds them here and does
    // not add them again.
    QSqlQuery query =
        run(database, QStringLiteral("SELECT game, player, difficulty, coalesce(war_outcome, ''), "
                                     "final_score FROM campaigns WHERE state = 'entered'"));
    struct Entered {
        HallOfFameCampaign campaign;
        bool matched = false;
    };
    std::vector<Entered> entered;
    while (query.next()) {
        HallOfFameCampaign campaign;
        campaign.game = query.value(0).toString();
        // hof.dat holds the name in its saved form, while the history may hold a line break in it.
        // Without this step such a campaign would seem to be missing.
        campaign.player = asSaved(query.value(1).toString());
        campaign.difficulty = query.value(2).toString();
        campaign.warOutcome = query.value(3).toString();
        campaign.finalScore = query.value(4).toDouble();
        entered.push_back({std::move(campaign)});
    }
    std::vector<HallOfFameCampaign> missing;
    for (const HallOfFameCampaign& row : rows) {
        bool found = false;
        for (Entered& each : entered) {
            const HallOfFameCampaign& c = each.campaign;
            // The row's place and its counts are not compared: a campaign that has moved down the
            // table still matches.
            if (!each.matched && c.game == row.game && c.player == asSaved(row.player) &&
                c.difficulty == row.difficulty && c.warOutcome == row.warOutcome &&
                c.finalScore == row.finalScore) {
                // A campaign is used up by its match. With two equal rows and one such campaign,
                // the first row takes it and the second is returned as missing.
                each.matched = found = true;
                break;
            }
        }
        if (!found)
            missing.push_back(row);
    }
    return missing;
}

void importCampaigns(const QSqlDatabase& database,
                     const std::vector<HallOfFameCampaign>& campaigns) {
    // The inner min is NULL for an empty table, and the outer one caps the start at 0. With ids 1
    // to 8 the start is 0 and the imports get -1, -2; the next import starts from -2 and goes on
    // with -3.
    QSqlQuery lowest =
        run(database, QStringLiteral("SELECT min(coalesce(min(id), 0), 0) FROM campaigns"));
    lowest.next();
    qint64 id = lowest.value(0).toLongLong();
    // Ends the SELECT on campaigns before rows are inserted into that table.
    lowest.finish();
    for (const HallOfFameCampaign& campaign : campaigns) {
        // Lowered before use, so 0 is never given out. The start is stored as an empty text and
        // not as NULL, because the join of the notes compares it with =, which NULL never
        // satisfies. Refusals are not looked at here: importHallOfFame() drops those rows
        // beforehand.
        --id;
        // Neither the campaign's type nor its dates stand in hof.dat.
        run(database,
            QStringLiteral("INSERT INTO campaigns (id, player, game, type, difficulty, started, "
                           "ended, war_outcome, final_score, hall_of_fame_row, state) "
                           "VALUES (?, ?, ?, '', ?, '', '', ?, ?, ?, 'entered')"),
            {id, campaign.player, campaign.game, campaign.difficulty, campaign.warOutcome,
             campaign.finalScore, campaign.row});
        // This row is what marks the campaign as imported: campaignFrom() tests its battles for
        // NULL and takes the counts from here, as there are no battles to count.
        run(database,
            QStringLiteral("INSERT INTO hall_of_fame_imports (campaign, battles, retreats, "
                           "medals, second_medals) VALUES (?, ?, ?, ?, ?)"),
            {id, campaign.battles, campaign.retreats, campaign.medals, campaign.secondMedals});
    }
}

}  // namespace marvek::history::record_book
