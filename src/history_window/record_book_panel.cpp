// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/record_book_panel.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "halloffame/hof_file.h"
#include "history_window/history_access.h"
#include "history_window/note_dialog.h"

namespace marvek {

namespace {

QString campaignName(const history::CampaignRecord& campaign) {
    // Both values go in with one call, so a player named "%2" is shown as typed instead of being
    // replaced by the game.
    return QStringLiteral("%1 (%2)").arg(campaign.player, campaign.game);
}

QString importText(int count) {
    return count == 1 ? QStringLiteral("1 campaign of the hall of fame is not in the history.")
                      : QStringLiteral("%1 campaigns of the hall of fame are not in the history.")
                            .arg(count);
}

}  // namespace

// The child widgets are made first, then shown or hidden by what the access can do, then
// connected. The two calls at the end fill them and so must stay last: showCampaign and
// countImports use the label and button pointers, which have no value until they are set here.
RecordBookPanel::RecordBookPanel(HistoryAccess& access, std::function<void()> changed,
                                 std::function<void(const QString&)> tell, QWidget* parent)
    : QWidget(parent), access_(access), changed_(std::move(changed)), tell_(std::move(tell)) {
    setObjectName(QStringLiteral("recordBook"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("campaignNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With the width ignored, a long note is cut at the label's edge instead of forcing the window
    // wider; showCampaign puts the whole of it in the tooltip.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    campaignNote_ = new QPushButton(QStringLiteral("Campaign &note…"), this);
    campaignNote_->setObjectName(QStringLiteral("editCampaignNote"));
    battleNote_ = new QPushButton(QStringLiteral("Batt&le note…"), this);
    battleNote_->setObjectName(QStringLiteral("editBattleNote"));
    hide_ = new QPushButton(QStringLiteral("&Hide campaign"), this);
    hide_->setObjectName(QStringLiteral("hideCampaign"));
    importLine_ = new QLabel(this);
    importLine_->setObjectName(QStringLiteral("importLine"));
    importLine_->setTextFormat(Qt::PlainText);
    import_ = new QPushButton(QStringLiteral("I&mport from the hall of fame"), this);
    import_->setObjectName(QStringLiteral("importHallOfFame"));
    backUp_ = new QPushButton(QStringLiteral("Back &up history…"), this);
    backUp_->setObjectName(QStringLiteral("backUpHistory"));
    restore_ = new QPushButton(QStringLiteral("&Restore history…"), this);
    restore_->setObjectName(QStringLiteral("restoreHistory"));
    for (QPushButton* button : {campaignNote_, battleNote_, hide_, import_, backUp_, restore_}) {
        // Enter presses the focused button, as Space does.
        button->setAutoDefault(true);
    }

    // The layout takes just the import line and its button. The note line and the other buttons
    // start as children of the panel, and countImports hides the panel when nothing is left to
    // import, so they stay visible only if the window moves them to another parent.
    auto* importRow = new QHBoxLayout(this);
    importRow->setContentsMargins(0, 0, 0, 0);
    importRow->addWidget(importLine_);
    importRow->addWidget(import_);
    importRow->addStretch(1);

    // Visibility is settled once, here. The handlers ask can() again before they act.
    campaignNote_->setVisible(can(Capability::WritesCampaignNotes));
    battleNote_->setVisible(can(Capability::WritesBattleNotes));
    hide_->setVisible(can(Capability::HidesCampaigns));
    backUp_->setVisible(can(Capability::BacksUp));
    restore_->setVisible(can(Capability::Restores));

    connect(campaignNote_, &QPushButton::clicked, this, &RecordBookPanel::editCampaignNote);
    connect(battleNote_, &QPushButton::clicked, this, &RecordBookPanel::editBattleNote);
    connect(hide_, &QPushButton::clicked, this, &RecordBookPanel::toggleHidden);
    connect(import_, &QPushButton::clicked, this, &RecordBookPanel::importHallOfFame);
    connect(backUp_, &QPushButton::clicked, this, &RecordBookPanel::backUpHistory);
    connect(restore_, &QPushButton::clicked, this, &RecordBookPanel::restoreHistory);
    showCampaign(nullptr);
    countImports();
}

// Keeps a copy, so the caller's record may go away when the history is read again. With a campaign
// given, the shown battle is left as it was, and setting it is up to the caller; with null, the
// battle is cleared too, so that no battle's note can be edited without a campaign.
void RecordBookPanel::showCampaign(const history::CampaignRecord* campaign) {
    campaign_ = campaign ? std::optional(*campaign) : std::nullopt;
    const QString note = campaign ? campaign->note : QString();
    // The label has one line, so line breaks become spaces in a copy; the tooltip below gets the
    // note with its breaks.
    note_->setText(note.isEmpty() ? QString()
                                  : QStringLiteral("Note: ") + QString(note).replace(u'\n', u' '));
    note_->setToolTip(note);
    note_->setVisible(!note.isEmpty());
    campaignNote_->setEnabled(campaign != nullptr);
    hide_->setEnabled(campaign != nullptr);
    // Both texts have H as their access key, so Alt+H works in either state.
    hide_->setText(campaign && campaign->hidden ? QStringLiteral("S&how campaign again")
                                                : QStringLiteral("&Hide campaign"));
    if (!campaign)
        showBattle(nullptr);
}

void RecordBookPanel::showBattle(const history::BattleRecord* battle) {
    battle_ = battle ? std::optional(*battle) : std::nullopt;
    battleNote_->setEnabled(battle != nullptr);
}

namespace {

// A missing file gives false, size 0 and an invalid time. Invalid times compare equal, so a file
// that stays missing does not look changed.
std::tuple<bool, qint64, QDateTime> hallOfFameStamp(const HistoryAccess& access) {
    const QFileInfo file(QDir(access.dataFolder()).filePath(hallOfFameFileName));
    return {file.exists(), file.size(), file.lastModified()};
}

}  // namespace

QString RecordBookPanel::dataFolderOrHome() const {
    const QString data = access_.dataFolder();
    return data.isEmpty() ? QDir::homePath() : data;
}

void RecordBookPanel::countImportsIfHallOfFameChanged() {
    if (hallOfFameCounted_ != hallOfFameStamp(access_))
        countImports();
}

void RecordBookPanel::countImports() {
    // The stamp is taken before the count: if the file changes while it is being counted, the next
    // comparison differs and counts again. Taken afterwards, it would hide that change.
    hallOfFameCounted_ = hallOfFameStamp(access_);
    const int count = access_.hallOfFameCampaignsToImport();
    importLine_->setText(importText(count));
    importLine_->setVisible(count > 0);
    // Without the import capability the line still tells how many campaigns are missing, but no
    // button is offered.
    import_->setVisible(count > 0 && can(Capability::ImportsHallOfFame));
    setVisible(count > 0);
}

std::vector<QWidget*> RecordBookPanel::noteButtons() const {
    return {campaignNote_, battleNote_, hide_};
}

// Unlike noteButtons, this includes the import button, which stays in the panel. Backup and
// restore are in neither list; the window gets them through their own accessors.
std::vector<QWidget*> RecordBookPanel::focusOrder() const {
    return {campaignNote_, battleNote_, hide_, import_};
}

// Ends what a ++writing_ began, so each path that raises the counter must come here exactly once,
// after a failed write too; otherwise writing() would stay true. The counter goes down before
// changed_() runs, so the window reads the history again with this write no longer counted.
void RecordBookPanel::written() {
    --writing_;
    changed_();
}

void RecordBookPanel::editCampaignNote() {
    if (!campaign_ || !can(Capability::WritesCampaignNotes))
        return;
    const std::optional<QString> note = history_view::askForNote(
        this, QStringLiteral("Campaign note"),
        QStringLiteral("Note on the campaign of %1:").arg(campaignName(*campaign_)),
        campaign_->note);
    // No value means cancelled, while an empty text is a real answer that clears the note. An
    // unchanged note is not written and makes no step, so undo never has a step without effect
    // from here.
    if (!note || *note == campaign_->note)
        return;
    // Filled before the write, because the write ends in changed_(), which may lead to
    // showCampaign and replace campaign_ along with its old note.
    history_view::OwnStep step{
        .kind = history_view::OwnStep::Kind::CampaignNote,
        .campaign = campaign_->id,
        .noteBefore = campaign_->note,
        .noteAfter = *note,
        .name = QStringLiteral("note on %1").arg(campaignName(*campaign_)),
    };
    // The step is recorded only once the write has succeeded; after a failure there is nothing to
    // undo.
    if (writeCampaignNote(step.campaign, *note))
        steps_.took(std::move(step));
}

void RecordBookPanel::editBattleNote() {
    if (!battle_ || !can(Capability::WritesBattleNotes))
        return;
    // A record with no battle name stands for a retreat and is named by its order: with order 3 it
    // reads "the retreat after battle 3".
    const QString which = battle_->battle.isEmpty()
                              ? QStringLiteral("the retreat after battle %1").arg(battle_->order)
                              : QStringLiteral("battle %1").arg(battle_->battle);
    // The scenario too: a long campaign fights the same one many times.
    const QString scenario =
        battle_->scenario.isEmpty()
            ? QString()
            : QStringLiteral(" (%1 %2)").arg(battle_->scenarioNumber).arg(battle_->scenario);
    const std::optional<QString> note = history_view::askForNote(
        this, QStringLiteral("Battle note"), QStringLiteral("Note on %1%2:").arg(which, scenario),
        battle_->note);
    if (!note || *note == battle_->note)
        return;
    const QString of = campaign_ ? QStringLiteral(" of ") + campaignName(*campaign_) : QString();
    // The campaign's id comes from the battle record, so campaign_ is needed just for the name and
    // may be empty.
    history_view::OwnStep step{
        .kind = history_view::OwnStep::Kind::BattleNote,
        .campaign = battle_->campaign,
        .order = battle_->order,
        .noteBefore = battle_->note,
        .noteAfter = *note,
        .name = QStringLiteral("note on %1%2").arg(which, of),
    };
    if (writeBattleNote(step.campaign, step.order, *note))
        steps_.took(std::move(step));
}

// Shared by the edit and by undo and redo, so it records no step itself: the edit does that when
// this returns true. The warning is closed before written() runs, so writing() stays true while it
// is on the screen.
bool RecordBookPanel::writeCampaignNote(qint64 campaign, const QString& note) {
    ++writing_;
    const bool done = access_.setCampaignNote(campaign, note);
    if (!done)
        warn(QStringLiteral("THE NOTE COULD NOT BE WRITTEN INTO THE HISTORY."));
    written();
    return done;
}

bool RecordBookPanel::writeBattleNote(qint64 campaign, int order, const QString& note) {
    ++writing_;
    const bool done = access_.setBattleNote(campaign, order, note);
    if (!done)
        warn(QStringLiteral("THE NOTE COULD NOT BE WRITTEN INTO THE HISTORY."));
    written();
    return done;
}

bool RecordBookPanel::hide(qint64 campaign, bool hidden) {
    ++writing_;
    const bool done = access_.setCampaignHidden(campaign, hidden);
    if (!done)
        warn(QStringLiteral("THE CAMPAIGN COULD NOT BE HIDDEN IN THE HISTORY."));
    written();
    return done;
}

void RecordBookPanel::toggleHidden() {
    if (!campaign_ || !can(Capability::HidesCampaigns))
        return;
    // This is the state to write, the opposite of the present one. For a campaign now shown,
    // hidden is true and hiddenBefore false; undo then writes false, and redo writes its opposite,
    // true.
    const bool hidden = !campaign_->hidden;
    // Named before the window reads the history again, which may show another campaign.
    history_view::OwnStep step{
        .kind = history_view::OwnStep::Kind::Hiding,
        .campaign = campaign_->id,
        .hiddenBefore = !hidden,
        .name = QStringLiteral("%1 %2").arg(
            hidden ? QStringLiteral("hiding") : QStringLiteral("showing"),
            campaignName(*campaign_)),
    };
    if (hide(step.campaign, hidden))
        steps_.took(std::move(step));
    // Done after hide(), whose reading of the history may rebuild the table, and also when the
    // write failed.
    if (afterHiding_)
        afterHiding_->setFocus(Qt::OtherFocusReason);
}

// Goes straight to the writing methods and never to took(): recording a step here would clear the
// ones waiting for redo. OwnSteps has already moved the step to the other side by now. For a note
// changed from "a" to "b", undo writes "a" and redo "b".
void RecordBookPanel::apply(const history_view::OwnStep& step, bool back) {
    using Kind = history_view::OwnStep::Kind;
    switch (step.kind) {
        case Kind::Hiding:
            if (can(Capability::HidesCampaigns))
                hide(step.campaign, back ? step.hiddenBefore : !step.hiddenBefore);
            break;
        case Kind::CampaignNote:
            if (can(Capability::WritesCampaignNotes))
                writeCampaignNote(step.campaign, back ? step.noteBefore : step.noteAfter);
            break;
        case Kind::BattleNote:
            if (can(Capability::WritesBattleNotes))
                writeBattleNote(step.campaign, step.order, back ? step.noteBefore : step.noteAfter);
            break;
    }
}

bool RecordBookPanel::undoOwnStep() {
    const std::optional<history_view::OwnStep> step = steps_.undo();
    if (!step)
        return false;
    // The step is a copy of its own, so its name can still be told below even if the reading that
    // apply() sets off leads to forgetHiding().
    apply(*step, true);
    tell_(QStringLiteral("Undone: ") + step->name);
    return true;
}

bool RecordBookPanel::redoOwnStep() {
    const std::optional<history_view::OwnStep> step = steps_.redo();
    if (!step)
        return false;
    apply(*step, false);
    tell_(QStringLiteral("Redone: ") + step->name);
    return true;
}

// Drops the note steps as well as the hides, both those to undo and those to redo.
void RecordBookPanel::forgetHiding() {
    steps_.forget();
}

void RecordBookPanel::importHallOfFame() {
    if (!can(Capability::ImportsHallOfFame))
        return;
    ++writing_;
    const history::HallOfFameImport result = access_.importHallOfFame();
    written();
    // Counted without looking at the stamp: the import changes the history, not necessarily
    // hof.dat, so countImportsIfHallOfFameChanged could skip it and leave the old number standing.
    countImports();
    if (!result.written) {
        warn(QStringLiteral("THE CAMPAIGNS OF THE HALL OF FAME COULD NOT BE IMPORTED."));
        return;
    }
    const int imported = result.imported;
    tell_(imported == 1
              ? QStringLiteral("Imported 1 campaign of the hall of fame")
              : QStringLiteral("Imported %1 campaigns of the hall of fame").arg(imported));
    // They stay in the line of campaigns not in the history until hof.dat holds counts.
    const qsizetype refused = result.refused.size();
    // One import can take some campaigns and refuse others, so this comes in addition to the
    // status line. With 3 taken and 2 refused, the status says 3 and the warning lists the 2, one
    // to a line.
    if (refused > 0)
        warn((refused == 1 ? QStringLiteral("1 CAMPAIGN OF THE HALL OF FAME WAS NOT IMPORTED:\n")
                           : QStringLiteral("%1 CAMPAIGNS OF THE HALL OF FAME WERE NOT IMPORTED:\n")
                                 .arg(refused)) +
             result.refused.join(u'\n'));
}

void RecordBookPanel::backUpHistory() {
    if (!can(Capability::BacksUp))
        return;
    // The day is part of the name, for example history-2027-01-04.db, so a second backup on the
    // same day is offered the same name; the save dialog asks before it replaces a file.
    const QString suggested =
        QDir(dataFolderOrHome())
            .filePath(QStringLiteral("history-%1.db")
                          .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    const QString file =
        QFileDialog::getSaveFileName(this, QStringLiteral("Back up history"), suggested,
                                     QStringLiteral("History (*.db);;All files (*)"));
    if (file.isEmpty())
        return;
    // backUp answers with the problem as text, and an empty text means success.
    if (const QString problem = access_.backUp(file); !problem.isEmpty()) {
        // Replaces the last status message with an empty one, so that an earlier success does not
        // stand beside the warning.
        tell_(QString());
        warn(QStringLiteral("THE HISTORY COULD NOT BE BACKED UP TO %1:\n%2")
                 .arg(QDir::toNativeSeparators(file), problem));
        return;
    }
    tell_(QStringLiteral("Backed up the history to %1").arg(QDir::toNativeSeparators(file)));
}

namespace {

QString counted(int count, const char* one, const char* many) {
    return count == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one))
                      : QStringLiteral("%1 %2").arg(count).arg(QLatin1String(many));
}

QString shownTime(const QDateTime& time, const char* format = "yyyy-MM-dd HH:mm") {
    return time.toString(QLatin1String(format));
}

// "3 campaigns, 41 battles, the newest recorded 2027-01-04 09:12".
QString contentsText(const history::HistoryCopyContents& contents) {
    QString text =
        QStringLiteral("%1, %2").arg(counted(contents.campaigns, "campaign", "campaigns"),
                                     counted(contents.battles, "battle", "battles"));
    // A copy without battles has no newest one, and the phrase is left out.
    if (contents.newestBattle.isValid())
        text += QStringLiteral(", the newest recorded ") + shownTime(contents.newestBattle);
    return text;
}

const QString anotherFile = QStringLiteral("Another file…");

}  // namespace

// With no backups listed, the file dialog opens at once. Otherwise the list comes first, and its
// last entry leads on to the file dialog. Cancelling either gives no copy. A backup that cannot be
// read is still listed, with its problem, and restoreHistory turns it away if examining it finds
// one.
std::optional<HistoryAccess::ListedCopy> RecordBookPanel::chooseCopy() {
    const std::vector<HistoryAccess::ListedCopy> backups = access_.backups();
    if (!backups.empty()) {
        QStringList choices;
        for (const HistoryAccess::ListedCopy& backup : backups) {
            // Seconds are shown here, unlike elsewhere, to tell apart backups made within the same
            // minute.
            choices << QStringLiteral("Backup of %1: %2")
                           .arg(shownTime(backup.made, "yyyy-MM-dd HH:mm:ss"),
                                backup.contents.problem.isEmpty()
                                    ? contentsText(backup.contents)
                                    : QStringLiteral("cannot be read (%1)")
                                          .arg(backup.contents.problem));
        }
        choices << anotherFile;
        QInputDialog choice(this);
        choice.setObjectName(QStringLiteral("restoreChoice"));
        choice.setWindowTitle(QStringLiteral("Restore history"));
        choice.setLabelText(QStringLiteral("Restore the history from:"));
        choice.setOption(QInputDialog::UseListViewForComboBoxItems);
        choice.setComboBoxItems(choices);
        choice.setTextValue(choices.front());
        if (choice.exec() != QDialog::Accepted)
            return std::nullopt;
        // The dialog hands back the text, so its place in the list has to be looked up. The
        // entries stand in the order of the backups with "Another file…" after them: with two
        // backups, 0 and 1 are backups, and 2 falls through to the file dialog.
        const qsizetype chosen = choices.indexOf(choice.textValue());
        if (chosen < 0)
            return std::nullopt;
        if (chosen < static_cast<qsizetype>(backups.size()))
            return backups[static_cast<size_t>(chosen)];
    }
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Restore history"), dataFolderOrHome(),
                                     QStringLiteral("History (*.db);;All files (*)"));
    if (file.isEmpty())
        return std::nullopt;
    // For a file picked by hand, the time it was last written stands in for when the backup was
    // made. The contents stay empty because restoreHistory examines the file itself.
    return HistoryAccess::ListedCopy{file, QFileInfo(file).lastModified(), {}};
}

// Goes from choosing to examining to asking, and touches the history only after a Yes. Each early
// return before that leaves the history, the steps and the counter as they were.
void RecordBookPanel::restoreHistory() {
    if (!can(Capability::Restores))
        return;
    const std::optional<HistoryAccess::ListedCopy> copy = chooseCopy();
    if (!copy)
        return;
    const QString file = QDir::toNativeSeparators(copy->file);
    const auto notRestored = [&](const QString& problem) {
        tell_(QString());
        warn(QStringLiteral("THE HISTORY WAS NOT RESTORED FROM %1:\n%2").arg(file, problem));
    };
    // Checked whole before the question: a copy that cannot become the history is never
    // offered as one.
    const history::HistoryCopyContents contents = access_.examineCopy(copy->file);
    if (!contents.problem.isEmpty()) {
        notRestored(contents.problem);
        return;
    }
    const int since = access_.battlesRecordedAfter(contents.newestBattle);
    // With 1 battle it reads "1 battle of the history recorded after its newest is not in it.";
    // with 5, "5 battles" and "are".
    const QString change =
        since == 0 ? QStringLiteral("No battle of the history was recorded after its newest.")
                   : QStringLiteral("%1 of the history recorded after its newest %2 not in it.")
                         .arg(counted(since, "battle", "battles"),
                              since == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    // No is the default button, so pressing Enter without reading keeps the present history.
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Restore history"),
        QStringLiteral("REPLACE THE CAMPAIGN HISTORY BY THE COPY %1 OF %2?\nIt holds %3.\n%4\n"
                       "The history it replaces is kept beside it as "
                       "history.db.before-restore-<date and time>.")
            .arg(file, shownTime(copy->made), contentsText(contents), change),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    ++writing_;
    const QString problem = access_.restore(copy->file);
    // The steps hold ids and old texts of the history being replaced; undone later, they could
    // write into a different campaign. They are dropped before written() has the window read
    // again, and also when the restore failed.
    forgetHiding();
    written();
    // The restored history may lack other campaigns of the hall of fame than the last one did,
    // although hof.dat itself has not changed.
    countImports();
    // The failure is told last, when the window has read the history again and the counter is back
    // down, so the message holds up neither.
    if (!problem.isEmpty()) {
        notRestored(problem);
        return;
    }
    tell_(QStringLiteral("Restored the history from %1").arg(file));
}

// Modal: the caller goes on only when the player has closed the message.
void RecordBookPanel::warn(const QString& text) {
    QMessageBox::warning(this, QStringLiteral("WARNING"), text);
}

}  // namespace marvek
