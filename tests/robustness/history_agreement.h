// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "history/history_store.h"
#include "robustness/stored_counts.h"

// Whether the campaign history agrees with the window, checked after every step of a storm, a
// fuzzed run or a crash test's restart. The window and its files are the authority; the
// history must follow them on every path the window allows:
// - the battles recorded in the running campaign since it began are the growth of Bat plus
//   ret since then, its last row holds CSco, and a battle recorded with "OK" leaves a running
//   campaign;
// - "END CAMPAIGN" ends it with the window's war outcome and final score, "ENTER HOF" enters
//   it, "DEL CAMPAIGN" abandons it, and afterwards none runs;
// - undo puts the history back as it was before the step undone, redo as it was after it;
// - the battle and retreat counts it stores for each campaign are those of its battle rows;
// - it never warns, and in a folder where it can write it never stops recording.
// Each check returns an empty text when all is well, else what is wrong.
namespace marvek {
class MarvekCar;
class UndoHistory;
}  // namespace marvek

class QUndoCommand;

namespace marvek::robustness {

class HistoryAgreement {
public:
    // Starts the program's history on `directory` as the program does: its warnings are kept.
    explicit HistoryAgreement(QString directory);
    ~HistoryAgreement();
    HistoryAgreement(const HistoryAgreement&) = delete;
    HistoryAgreement& operator=(const HistoryAgreement&) = delete;

    // A new store on the same folder, as at a restart. The form must be told of it afresh.
    history::HistoryStore& restart();
    history::HistoryStore& store() { return *store_; }
    const QStringList& warnings() const { return warnings_; }
    // sav.dat and hof.dat as the last check read them (null for a missing file).
    const QByteArray& campaignFile() const { return sav_; }
    const QByteArray& hallOfFameFile() const { return hof_; }

    // After the form's start-up (and any restart): takes the history as it stands.
    QString started(const MarvekCar& form);
    // After each step: `action` is the control clicked ("ComSBAT"), "undo", "redo", or ""
    // for typing; `undo` the window's undo history where the step went through one.
    QString afterStep(const MarvekCar& form, const QString& action, const UndoHistory* undo);

    // The whole history as text, for a report.
    QString described() const;

private:
    struct Rows {
        std::vector<history::CampaignRecord> campaigns;
        std::vector<history::BattleRecord> battles;
        QStringList text;  // every row whole, to compare and to show
        std::optional<qint64> running;
        std::vector<history::GapRecord> runningGaps;
    };
    struct Sides {
        Rows before, after;
        bool endedBefore, endedAfter;
    };

    Rows read() const;
    QString runningProblem(const MarvekCar& form, const Rows& rows);
    QString endingProblem(const MarvekCar& form, const QString& action, bool endsNow,
                          const Rows& rows) const;
    QString undoProblem(const QString& action, const UndoHistory* undo, const Rows& rows);
    void takeFiles();

    QString directory_;
    QStringList warnings_;
    HistoryFileWatch watch_;
    std::unique_ptr<history::HistoryStore> store_;
    Rows rows_;  // as the last step left them
    std::optional<qint64> running_;
    bool ended_ = false;        // the window's campaign is ended
    bool endedBefore_ = false;  // and was before the last step
    QByteArray sav_, hof_;
    bool savChanged_ = false, hofChanged_ = false;
    // Each running campaign's battle rows less Bat and ret: constant while it runs.
    std::map<qint64, int> offsets_;
    bool retBlank_ = false;                    // the window showed no retreats after the last step
    std::pair<QString, QString> shownScores_;  // CSco and FSco after the last step
    // The history on either side of every step on the undo stack, and the step on its top.
    std::map<const QUndoCommand*, Sides> steps_;
    const QUndoCommand* top_ = nullptr;
};

}  // namespace marvek::robustness
