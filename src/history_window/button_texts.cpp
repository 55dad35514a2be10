// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/button_texts.h"

#include <QAbstractButton>
#include <QWidget>

namespace marvek::history_view {

namespace {

// Sets the texts that go with the history window's buttons, and greys those that an empty history
// leaves without work. Both functions find buttons below the given window by object name, using
// the two tables here. The three buttons whose tooltips change with the history also have a row
// among the descriptions, so their accessible description does not depend on which function runs
// first.
struct ButtonText {
    const char* button;  // its object name
    const char* text;
};

const ButtonText descriptions[] = {
    {"editCampaignNote", "Writes a note on the campaign shown into the history"},
    {"editBattleNote", "Writes a note on the battle selected in the Battles table"},
    {"hideCampaign",
     "Hides the campaign shown from the tables, or shows a hidden one again; Ctrl+Z takes it "
     "back"},
    {"importHallOfFame", "Adds the campaigns of the hall of fame that the history does not hold"},
    {"showSetAside", "Lists the abandoned and replaced campaigns too"},
    {"automaticBackups",
     "Backs up the history by itself after each ENTER HOF and before a run's first battle"},
    {"backUpHistory", "Saves a copy of the whole history into a file of your choice"},
    {"restoreHistory", "Replaces the history by a backup or another copy, after a question"},
    {"exportCsv", "Writes campaigns.csv, battles.csv and scenarios.csv into a folder"},
    {"saveChartPng", "Saves the score chart of the campaign shown as a PNG picture"},
    {"closeHistory", "Closes the history window, as Esc does"},
};

const ButtonText emptyHistoryTips[] = {
    {"backUpHistory", "Nothing to back up: there is no history yet"},
    {"exportCsv", "Nothing to export: there is no history yet"},
    {"saveChartPng", "No chart to save: there is no history yet"},
};

}  // namespace

// Descriptions are set once per call: a button created later, or a tooltip changed later, is
// picked up only by another call.
void describeButtons(QWidget* window) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // The fallback; with no tooltip and no row, the description becomes empty.
        QString text = button->toolTip();
        for (const ButtonText& row : descriptions) {
            if (button->objectName() == QLatin1String(row.button))
                text = QString::fromUtf8(row.text);
        }
        button->setAccessibleDescription(text);
    }
}

void offerWhatTheHistoryHolds(QWidget* window, bool historyEmpty) {
    for (const ButtonText& row : emptyHistoryTips) {
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(row.button));
        if (!button)
            continue;
        button->setEnabled(!historyEmpty);
        // The empty string clears the tooltip when the history has campaigns, so a tooltip set
        // elsewhere on these buttons does not last.
        button->setToolTip(historyEmpty ? QString::fromUtf8(row.text) : QString());
    }
}

}  // namespace marvek::history_view
