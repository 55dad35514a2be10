// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "history/history_records.h"
#include "history_window/history_access.h"
#include "history_window/own_steps.h"

class QLabel;
class QPushButton;

namespace marvek {

// The player's own part of the history window: the shown campaign's note and its hiding,
// the battle's note, the campaigns of the hall of fame to import (the panel itself, under the
// campaign table, shown only while there are some), and the history's backup and restore.
// The window places the shown campaign's note line (shown only while it has one) and the
// buttons. Everything it writes goes through the
// window's access; the window then reads the history again (`changed`); the window's filter decides
// whether hidden campaigns are listed.
//
// Hiding and notes are undone with Ctrl+Z in the history window while they are the newest
// thing done there, and redone with Ctrl+Y: the window's own steps (own_steps.h) are taken
// back first, newest first, until an action of the main window comes between (forgetHiding);
// Ctrl+Z then goes to the main window's undo. The status line says what each took back.
class RecordBookPanel final : public QWidget {
public:
    // `changed` reads the history again, `tell` shows a line in the window's status.
    RecordBookPanel(HistoryAccess& access, std::function<void()> changed,
                    std::function<void(const QString&)> tell, QWidget* parent = nullptr);

    // The campaign and battle the notes are about; null for none.
    void showCampaign(const history::CampaignRecord* campaign);
    void showBattle(const history::BattleRecord* battle);
    // Reads again how many campaigns of hof.dat are missing; the second only when hof.dat
    // changed since the last count (a look at the file, not a read of the history).
    void countImports();
    void countImportsIfHallOfFameChanged();

    // Takes back the newest hide, show or note of the window, or puts back the one taken
    // back last; false when there is none to take.
    bool undoOwnStep();
    bool redoOwnStep();
    // An action of the main window came after the window's hides and shows.
    void forgetHiding();
    // Whether the history changes now because of the panel itself.
    bool writing() const { return writing_ > 0; }

    // Where the focus goes after a hide or show: the campaign table, whose row has gone or
    // changed, rather than on to the next button, which the next Enter would press.
    void focusAfterHiding(QWidget* control) { afterHiding_ = control; }

    // The buttons the window puts into its keyboard order, in that order.
    std::vector<QWidget*> focusOrder() const;
    QLabel* noteLine() const { return note_; }
    std::vector<QWidget*> noteButtons() const;
    QPushButton* backUpButton() const { return backUp_; }
    QPushButton* restoreButton() const { return restore_; }

private:
    void editCampaignNote();
    void editBattleNote();
    void toggleHidden();
    bool hide(qint64 campaign, bool hidden);
    bool writeCampaignNote(qint64 campaign, const QString& note);
    bool writeBattleNote(qint64 campaign, int order, const QString& note);
    // Writes the side of `step` that undo (`back`) or redo brings.
    void apply(const history_view::OwnStep& step, bool back);
    void importHallOfFame();
    void backUpHistory();
    void restoreHistory();
    // The copy to restore: a backup the program took, or another file; none when cancelled.
    std::optional<HistoryAccess::ListedCopy> chooseCopy();
    void warn(const QString& text);
    void written();
    using Capability = HistoryAccess::Capability;
    bool can(Capability capability) const { return access_.can(capability); }
    // Where the file dialogs begin: the data folder, else the home folder.
    QString dataFolderOrHome() const;

    HistoryAccess& access_;
    std::function<void()> changed_;
    std::function<void(const QString&)> tell_;
    std::optional<history::CampaignRecord> campaign_;
    std::optional<history::BattleRecord> battle_;
    history_view::OwnSteps steps_;
    int writing_ = 0;
    QWidget* afterHiding_ = nullptr;
    // hof.dat as it stood at the last count: whether there, its size and when written.
    std::optional<std::tuple<bool, qint64, QDateTime>> hallOfFameCounted_;
    QLabel* note_;
    QPushButton* campaignNote_;
    QPushButton* battleNote_;
    QPushButton* hide_;
    QLabel* importLine_;
    QPushButton* import_;
    QPushButton* backUp_;
    QPushButton* restore_;
};

}  // namespace marvek
