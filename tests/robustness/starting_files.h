// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Pairs of data files that the program wrote itself, made by playing campaigns through the
// reactions: the states a player can leave on disk, to start the robustness tests from.
namespace marvek::robustness {

struct StartingFiles {
    QString name;
    QByteArray sav;  // null: no sav.dat
    QByteArray hof;  // null: no hof.dat
};

// Blank; mid-campaign in each game and campaign type; dismissed; at WINTER STORM after the
// defensive jump; finished (the end notice shown); each but the blank one beside a hall of
// fame holding a campaign of each game.
const std::vector<StartingFiles>& startingFiles();
const StartingFiles& startingFiles(const QString& name);

// Writes the pair into `dir` (removing a file the pair has not).
void putStartingFiles(const QString& dir, const StartingFiles& files);

}  // namespace marvek::robustness
