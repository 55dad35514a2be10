// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_csv.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace marvek::history {

namespace {

// The rows are appended straight into the file's bytes: an export of a long history writes
// hundreds of thousands of cells, and a string made for each cost most of it.

void appendLatin1(QByteArray& out, const char* text, qsizetype size) {
    out.append(text, size);
}

bool needsQuotes(char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

void appendField(QByteArray& out, const QString& text) {
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || needsQuotes(static_cast<char>(u))) {
            plain = false;
            break;
        }
    }
    if (plain) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char* bytes = out.data() + at;
        for (const QChar c : text)
            *bytes++ = static_cast<char>(c.unicode());
        return;
    }
    const QByteArray bytes = text.toUtf8();
    if (!std::any_of(bytes.begin(), bytes.end(), needsQuotes)) {
        out.append(bytes);
        return;
    }
    out.append('"');
    for (const char c : bytes) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

// As the window writes numbers: the shortest decimal form, no exponent.
void appendNumber(QByteArray& out, double value) {
    if (!std::isfinite(value) || value == 0.0) {
        out.append('0');
        return;
    }
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    appendLatin1(out, buffer, result.ptr - buffer);
}

void appendWhole(QByteArray& out, qint64 value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendLatin1(out, buffer, result.ptr - buffer);
}

// ISO 8601 to the second, with the offset from UTC the time was recorded in.
void appendDate(QByteArray& out, const QDateTime& time) {
    if (!time.isValid())
        return;
    const QDate date = time.date();
    const QTime clock = time.time();
    const int offset = time.offsetFromUtc();
    const int offsetMinutes = std::abs(offset) / 60;
    char buffer[48];
    const int size = std::snprintf(
        buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", date.year(),
        date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
        offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    appendLatin1(out, buffer, size);
}

void appendOptional(QByteArray& out, const std::optional<double>& value) {
    if (value)
        appendNumber(out, *value);
}

void appendOptional(QByteArray& out, const std::optional<int>& value) {
    if (value)
        appendWhole(out, *value);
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
        "final_score,hall_of_fame_row,state,note\r\n");
    out.reserve(out.size() + static_cast<qsizetype>(campaigns.size()) * 160);
    for (const CampaignRecord& campaign : campaigns) {
        appendWhole(out, campaign.id);
        for (const QString* text :
             {&campaign.player, &campaign.game, &campaign.type, &campaign.difficulty}) {
            out.append(',');
            appendField(out, *text);
        }
        out.append(',');
        appendDate(out, campaign.started);
        out.append(',');
        appendDate(out, campaign.ended);
        out.append(',');
        appendWhole(out, campaign.battles);
        out.append(',');
        appendWhole(out, campaign.retreats);
        out.append(',');
        appendField(out, campaign.warOutcome);
        out.append(',');
        appendOptional(out, campaign.finalScore);
        out.append(',');
        appendOptional(out, campaign.hallOfFameRow);
        out.append(',');
        appendField(out, stateName(campaign.state));
        out.append(',');
        appendField(out, campaign.note);
        out.append("\r\n", 2);
    }
    return out;
}

QByteArray battlesCsv(const std::vector<BattleRecord>& battles) {
    QByteArray out = QByteArrayLiteral(
        "campaign,order,battle,scenario_number,scenario,outcome,points,campaign_score,war_phase,"
        "medals,second_medals,england,russia,usa,recorded,note\r\n");
    out.reserve(out.size() + static_cast<qsizetype>(battles.size()) * 120);
    for (const BattleRecord& battle : battles) {
        appendWhole(out, battle.campaign);
        out.append(',');
        appendWhole(out, battle.order);
        out.append(',');
        appendField(out, battle.battle);
        out.append(',');
        appendWhole(out, battle.scenarioNumber);
        out.append(',');
        appendField(out, battle.scenario);
        out.append(',');
        appendField(out, battle.outcome);
        out.append(',');
        appendNumber(out, battle.points);
        out.append(',');
        appendNumber(out, battle.campaignScore);
        out.append(',');
        appendField(out, battle.warPhase);
        out.append(',');
        appendWhole(out, battle.medals);
        out.append(',');
        appendWhole(out, battle.secondMedals);
        for (const double total : {battle.england, battle.russia, battle.usa}) {
            out.append(',');
            appendNumber(out, total);
        }
        out.append(',');
        appendDate(out, battle.recorded);
        out.append(',');
        appendField(out, battle.note);
        out.append("\r\n", 2);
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
