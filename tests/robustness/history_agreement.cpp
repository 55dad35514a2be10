// SPDX-License-Identifier: GPL-3.0-or-later
#include "robustness/history_agreement.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>
#include <algorithm>

#include "campaign/campaign_file.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"
#include "halloffame/hof_file.h"
#include "robustness/invariants.h"
#include "robustness/stored_counts.h"
#include "undo/action_undo.h"

namespace marvek::robustness {

namespace {

using history::BattleRecord;
using history::CampaignRecord;
using history::CampaignState;

QString name(CampaignState state) {
    return history::stateName(state);
}

QString optionalText(const auto& value) {
    return value ? QString::number(*value) : QStringLiteral("none");
}

// Every column of a row, so that two reads of the history compare whole.
QString rowText(const CampaignRecord& c) {
    return QStringList{QString::number(c.id),
                       c.player,
                       c.game,
                       c.type,
                       c.difficulty,
                       c.started.toString(Qt::ISODateWithMs),
                       c.ended.toString(Qt::ISODateWithMs),
                       QString::number(c.battles),
                       QString::number(c.retreats),
                       c.warOutcome,
                       c.endedWarOutcome,
                       optionalText(c.finalScore),
                       optionalText(c.hallOfFameRow),
                       name(c.state)}
        .join(u'|');
}

QString rowText(const BattleRecord& b) {
    return QStringList{QString::number(b.campaign),
                       QString::number(b.order),
                       b.battle,
                       QString::number(b.scenarioNumber),
                       b.scenario,
                       b.outcome,
                       QString::number(b.points),
                       QString::number(b.campaignScore),
                       b.warPhase,
                       QString::number(b.medals),
                       QString::number(b.secondMedals),
                       QString::number(b.england),
                       QString::number(b.russia),
                       QString::number(b.usa),
                       b.recorded.toString(Qt::ISODateWithMs)}
        .join(u'|');
}

const CampaignRecord* find(const std::vector<CampaignRecord>& campaigns, qint64 id) {
    for (const CampaignRecord& campaign : campaigns) {
        if (campaign.id == id)
            return &campaign;
    }
    return nullptr;
}

std::vector<const BattleRecord*> battlesOf(const std::vector<BattleRecord>& battles, qint64 id) {
    std::vector<const BattleRecord*> of;
    for (const BattleRecord& battle : battles) {
        if (battle.campaign == id)
            of.push_back(&battle);
    }
    return of;
}

// Whether `action` has just ended the campaign: END CAMPAIGN, or the OK of the first game's
// final battle after it, put the final score in place of the campaign score. (A question
// answered No leaves CSco as it was.)
bool finalScoreShown(const MarvekCar& form, const QString& action) {
    return (action == u"ComECAMP" || action == u"ComOK") && form.CSco.caption().isEmpty() &&
           !form.FSco.caption().isEmpty();
}

int counted(const QString& caption) {
    return static_cast<int>(lenientNumber(caption));
}

}  // namespace

HistoryAgreement::HistoryAgreement(QString directory)
    : directory_(std::move(directory)),
      watch_(QDir(directory_).filePath(history::historyFileName)) {
    restart();
}

HistoryAgreement::~HistoryAgreement() {
    watch_.close();
}

history::HistoryStore& HistoryAgreement::restart() {
    // The program's own connection is the last to close, as when it runs alone.
    watch_.close();
    store_.reset();
    store_ = std::make_unique<history::HistoryStore>(
        directory_, [this](const QString& message) { warnings_.append(message); });
    return *store_;
}

HistoryAgreement::Rows HistoryAgreement::read() const {
    Rows rows{store_->campaigns(), store_->allBattles(), {}, store_->runningCampaign(), {}};
    for (const CampaignRecord& campaign : rows.campaigns)
        rows.text << rowText(campaign);
    for (const BattleRecord& battle : rows.battles)
        rows.text << rowText(battle);
    if (rows.running)
        rows.runningGaps = store_->gaps(*rows.running);
    return rows;
}

void HistoryAgreement::takeFiles() {
    const QByteArray sav = fileBytes(QDir(directory_).filePath(campaignFileName));
    const QByteArray hof = fileBytes(QDir(directory_).filePath(hallOfFameFileName));
    savChanged_ = sav != sav_;
    hofChanged_ = hof != hof_;
    sav_ = sav;
    hof_ = hof;
}

QString HistoryAgreement::started(const MarvekCar& form) {
    // An ended campaign not entered is found as it stood at its last battle.
    ended_ = endedBefore_ = false;
    steps_.clear();
    top_ = nullptr;
    takeFiles();
    if (!warnings_.isEmpty())
        return QStringLiteral("the history warned at start-up: ") + warnings_.join(u'\n');
    // Read whole, as a restart may have changed the history.
    watch_.changed();
    rows_ = read();
    running_ = rows_.running;
    shownScores_ = {form.CSco.caption(), form.FSco.caption()};
    // Retreats cleared by a click on ret are cleared in the window only (undo brings such a
    // window back too): sav.dat has them, and so the window after a start.
    if (retBlank_)
        offsets_.clear();
    retBlank_ = form.ret.caption().isEmpty();
    if (QString problem = runningProblem(form, rows_); !problem.isEmpty())
        return problem;
    return watch_.storedCountsProblem();
}

QString HistoryAgreement::afterStep(const MarvekCar& form, const QString& action,
                                    const UndoHistory* undo) {
    takeFiles();
    if (!warnings_.isEmpty())
        return QStringLiteral("the history warned: ") + warnings_.join(u'\n');
    // A folder the storm writes in is always writable: the history must be recording.
    if (QFileInfo::exists(store_->databasePath()) && !store_->openIfPresent())
        return QStringLiteral("the history stopped recording");
    // A history nobody committed to since the last step reads as it did then, and its
    // counts were recounted then.
    const bool committed = watch_.changed();
    const Rows rows = committed ? read() : rows_;
    // The campaign is ended from the moment END CAMPAIGN has shown its final score until a
    // battle is recorded after all, or the window is cleared.
    // Ended by this step, not before it: the war outcome can be clicked on after the ending,
    // and undo can bring back a window with a final score and no campaign score.
    const bool endsNow = !ended_ && finalScoreShown(form, action) &&
                         (!shownScores_.first.isEmpty() || shownScores_.second.isEmpty());
    shownScores_ = {form.CSco.caption(), form.FSco.caption()};
    if (endsNow)
        ended_ = true;
    else if ((action == u"ComSBAT" || action == u"ComDELCAR" || action == u"ComTRANS") &&
             savChanged_)
        ended_ = false;
    QString problem = undoProblem(action, undo, rows);
    if (problem.isEmpty())
        problem = endingProblem(form, action, endsNow, rows);
    rows_ = rows;
    running_ = rows.running;
    if (problem.isEmpty() && action == u"ComSBAT" && savChanged_ && !running_)
        problem = QStringLiteral("a battle reached sav.dat and no campaign runs in the history");
    // A click on ret clears the retreat counter without a battle, and undo and redo put Bat and
    // ret back with the battles (compared above row for row): the count starts again from them.
    // Undo can take a campaign out and the next one take its number.
    if (action == u"undo" || action == u"redo")
        offsets_.clear();
    else if (running_ && action == u"ret")
        offsets_.erase(*running_);
    retBlank_ = form.ret.caption().isEmpty();
    if (problem.isEmpty())
        problem = runningProblem(form, rows);
    if (problem.isEmpty() && committed)
        problem = watch_.storedCountsProblem();
    return problem;
}

QString HistoryAgreement::runningProblem(const MarvekCar& form, const Rows& rows) {
    if (!running_)
        return {};
    const CampaignRecord* campaign = find(rows.campaigns, *running_);
    if (!campaign)
        return QStringLiteral("the running campaign %1 is not among the campaigns").arg(*running_);
    const std::vector<const BattleRecord*> battles = battlesOf(rows.battles, campaign->id);
    // What the history says it missed counts as its own; one after the last battle recorded
    // holds the campaign score the window shows.
    int recorded = static_cast<int>(battles.size());
    bool missedLast = false;
    for (const history::GapRecord& gap : rows.runningGaps) {
        recorded += std::max(0, gap.battlesTo - gap.battlesFrom + 1) + gap.retreats;
        missedLast = missedLast || gap.beforeOrder > (battles.empty() ? 0 : battles.back()->order);
    }
    const int window = counted(form.Bat.caption()) + counted(form.ret.caption());
    const int offset = recorded - window;
    if (const auto known = offsets_.find(campaign->id); known != offsets_.end()) {
        if (known->second != offset)
            return QStringLiteral(
                       "the history holds %1 battles of the running campaign and the "
                       "window %2 (Bat \"%3\" and ret \"%4\"), where the history held "
                       "%5 more before")
                .arg(recorded)
                .arg(window)
                .arg(form.Bat.caption(), form.ret.caption())
                .arg(known->second);
    } else {
        offsets_.emplace(campaign->id, offset);
    }
    if (battles.empty())
        return QStringLiteral("the running campaign has no battle");
    const bool ended = ended_;
    // An ended campaign's score has gone into FSco, and CSco is blank.
    const double score = lenientNumber(form.CSco.caption());
    if (!ended && !missedLast && battles.back()->campaignScore != score)
        return QStringLiteral("the last battle's campaign score is %1 where CSco shows \"%2\"")
            .arg(battles.back()->campaignScore)
            .arg(form.CSco.caption());
    const CampaignState expected = ended ? CampaignState::Ended : CampaignState::Open;
    if (campaign->state != expected)
        return QStringLiteral("the running campaign is %1 where the window shows it %2")
            .arg(name(campaign->state), name(expected));
    return {};
}

QString HistoryAgreement::endingProblem(const MarvekCar& form, const QString& action, bool endsNow,
                                        const Rows& rows) const {
    if (!running_)
        return {};
    const CampaignRecord* campaign = find(rows.campaigns, *running_);
    const auto expect = [&](CampaignState state, const char* what) -> QString {
        if (!campaign)
            return QStringLiteral("%1 took the campaign out of the history").arg(action);
        if (campaign->state != state)
            return QStringLiteral("after %1 the campaign is %2, not %3")
                .arg(QLatin1String(what), name(campaign->state), name(state));
        if (rows.running)
            return QStringLiteral("after %1 a campaign still runs").arg(QLatin1String(what));
        return {};
    };
    if (action == u"ComTRANS" && hofChanged_)
        return expect(CampaignState::Entered, "ENTER HOF");
    if (action == u"ComDELCAR" && savChanged_)
        return expect(CampaignState::Abandoned, "DEL CAMPAIGN");
    if (endsNow && campaign) {
        if (campaign->warOutcome != form.war.caption())
            return QStringLiteral(
                       "END CAMPAIGN: the history's war outcome is \"%1\", war shows "
                       "\"%2\"")
                .arg(campaign->warOutcome, form.war.caption());
        const std::optional<double> shown = form.FSco.caption().isEmpty()
                                                ? std::nullopt
                                                : std::optional(lenientNumber(form.FSco.caption()));
        if (campaign->finalScore != shown)
            return QStringLiteral(
                       "END CAMPAIGN: the history's final score differs from FSco \"%1\"")
                .arg(form.FSco.caption());
    }
    return {};
}

QString HistoryAgreement::undoProblem(const QString& action, const UndoHistory* undo,
                                      const Rows& rows) {
    if (!undo)
        return {};
    const QUndoStack& stack = undo->stack();
    const auto at = [&stack](int index) {
        return index >= 0 && index < stack.count() ? stack.command(index) : nullptr;
    };
    const QUndoCommand* top = at(stack.index() - 1);
    QString problem;
    if (action == u"undo" || action == u"redo") {
        const bool undone = action == u"undo";
        const QUndoCommand* step = undone ? at(stack.index()) : top;
        if (const auto sides = steps_.find(step); step && sides != steps_.end()) {
            const Rows& expected = undone ? sides->second.before : sides->second.after;
            ended_ = undone ? sides->second.endedBefore : sides->second.endedAfter;
            if (rows.text != expected.text)
                problem =
                    QStringLiteral(
                        "%1 did not put the history back as it was %2 the step:\n"
                        "  expected\n    %3\n  found\n    %4")
                        .arg(action, undone ? QStringLiteral("before") : QStringLiteral("after"),
                             expected.text.join(QStringLiteral("\n    ")),
                             rows.text.join(QStringLiteral("\n    ")));
        }
    } else if (top && top != top_) {
        steps_[top] = {rows_, rows, endedBefore_, ended_};
    }
    top_ = top;
    endedBefore_ = ended_;
    return problem;
}

QString HistoryAgreement::described() const {
    QString text;
    for (const CampaignRecord& c : rows_.campaigns) {
        text += QStringLiteral("  campaign %1 \"%2\" %3 %4 %5: %6, %7 battles, %8 retreats\n")
                    .arg(c.id)
                    .arg(c.player.left(20), c.game, c.type, c.difficulty, name(c.state))
                    .arg(c.battles)
                    .arg(c.retreats);
    }
    if (running_)
        text += QStringLiteral("  running: %1\n").arg(*running_);
    return text;
}

}  // namespace marvek::robustness
