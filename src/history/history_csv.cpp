#include "history/history_csv.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <array>

#include "form/text_rules.h"

namespace marvek::history {

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");

QByteArray field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') ||
        bytes.contains('\n')) {
        bytes.replace('"', QByteArrayLiteral("\"\""));
        bytes.prepend('"');
        bytes.append('"');
    }
    return bytes;
}

void appendRow(QByteArray& out, const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(field(cells[i]));
    }
    out.append(lineEnd);
}

QString dateText(const QDateTime& time) {
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

template <typename T>
QString optionalNumber(const std::optional<T>& value) {
    return value ? numberText(static_cast<double>(*value)) : QString();
}

QString number(double value) {
    return numberText(value);
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString& problem) {
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write instead of a later flush nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        problem = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        problem = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace

QString stateName(CampaignState state) {
    switch (state) {
        case CampaignState::Open:
            return QStringLiteral("open");
        case CampaignState::Ended:
            return QStringLiteral("ended");
        case CampaignState::Entered:
            return QStringLiteral("entered");
        case CampaignState::Abandoned:
            return QStringLiteral("abandoned");
        case CampaignState::Replaced:
            return QStringLiteral("replaced");
    }
    return {};
}

QByteArray campaignsCsv(const std::vector<CampaignRecord>& campaigns) {
    QByteArray out = QByteArrayLiteral(
        "campaign,player,game,type,difficulty,started,ended,battles,retreats,war_outcome,"
        "final_score,hall_of_fame_row,state");
    out.append(lineEnd);
    for (const CampaignRecord& campaign : campaigns) {
        appendRow(out, {QString::number(campaign.id), campaign.player, campaign.game, campaign.type,
                        campaign.difficulty, dateText(campaign.started), dateText(campaign.ended),
                        QString::number(campaign.battles), QString::number(campaign.retreats),
                        campaign.warOutcome, optionalNumber(campaign.finalScore),
                        optionalNumber(campaign.hallOfFameRow), stateName(campaign.state)});
    }
    return out;
}

QByteArray battlesCsv(const std::vector<BattleRecord>& battles) {
    QByteArray out = QByteArrayLiteral(
        "campaign,order,battle,scenario_number,scenario,outcome,points,campaign_score,war_phase,"
        "medals,second_medals,england,russia,usa,recorded");
    out.append(lineEnd);
    for (const BattleRecord& battle : battles) {
        appendRow(out, {QString::number(battle.campaign), QString::number(battle.order),
                        battle.battle, QString::number(battle.scenarioNumber), battle.scenario,
                        battle.outcome, number(battle.points), number(battle.campaignScore),
                        battle.warPhase, QString::number(battle.medals),
                        QString::number(battle.secondMedals), number(battle.england),
                        number(battle.russia), number(battle.usa), dateText(battle.recorded)});
    }
    return out;
}

ExportResult writeHistoryCsv(const std::vector<CampaignRecord>& campaigns,
                             const std::vector<BattleRecord>& battles, const QString& directory) {
    const QFileInfo target(directory);
    if (!target.isDir())
        return {QStringLiteral("%1 is not a directory").arg(directory)};
    const QDir dir(directory);
    QString problem;
    if (!writeWhole(dir.filePath(campaignsCsvName), campaignsCsv(campaigns), problem) ||
        !writeWhole(dir.filePath(battlesCsvName), battlesCsv(battles), problem))
        return {problem};
    return {};
}

}  // namespace marvek::history
