// SPDX-License-Identifier: GPL-3.0-or-later
// Click storms: from files the program wrote itself, long seeded random sequences of clicks on
// whatever a player can click, names typed, questions answered Yes or No at random and the
// program now and then closed and started again. After every step nothing impossible may
// stand: both files whole, every counter and score a text the program writes, memory and disk
// alike after each save, no save or read failing.
//
// The same again with every click running through the window's undo history and undo and
// redo among the steps: they too leave whole files, and a redo right after an undo puts back
// the files the undo found.
//
// Every storm runs with the program's campaign history on a history.db in its folder, and
// after every step the history must agree with the window (history_agreement.h); a history
// warning breaks the storm like any other problem.
//
// MARVEK_STORM_SEEDS storms of MARVEK_STORM_CLICKS steps from each start (3 of 2000); a
// failing storm prints its seed and start, and MARVEK_STORM_SEED with MARVEK_STORM_START
// replays that one.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"
#include "robustness/campaign_driver.h"
#include "robustness/history_agreement.h"
#include "robustness/invariants.h"
#include "robustness/starting_files.h"
#include "undo/action_undo.h"

namespace marvek::robustness {
namespace {

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atol(text) : fallback;
}

QString environmentText(const char* name) {
    const char* text = std::getenv(name);
    return text ? QString::fromLocal8Bit(text) : QString();
}

const QString typedNames[] = {
    QStringLiteral("Rommel"),
    QStringLiteral(" Heinz, \"Fast\" "),
    QStringLiteral("J\u00fcrgen M\u00fcller"),
    QStringLiteral("Zo\u00eb \u6771\u4eac"),
    QStringLiteral("two\r\nlines"),
    QStringLiteral("a\u2028b"),
    QStringLiteral("0"),
    QStringLiteral("-"),
    QStringLiteral(" "),
    QString(200, u'W'),
    QString(),
};

class Storm {
public:
    // With `undo` every click runs through the window's history, and undo and redo are steps
    // of the storm as well.
    Storm(const StartingFiles& start, std::uint32_t seed, bool undo)
        : start_(start), seed_(seed), undo_(undo), random_(seed) {
        dialogs_.setRule([this](const QString& prompt) {
            const bool yes = pick(2) == 0;
            note(QStringLiteral("  answered %1 to \"%2\"").arg(yes ? "Yes" : "No", prompt));
            return yes;
        });
    }

    // Empty when every step kept every rule, else what broke, where and how to replay it.
    QString run(long steps) {
        if (!dir_.isValid())
            return QStringLiteral("no temporary directory");
        putStartingFiles(dir_.path(), start_);
        history_ = std::make_unique<HistoryAgreement>(dir_.path());
        restart();
        if (QString problem = check(); !problem.isEmpty())
            return report(0, QStringLiteral("at start-up: ") + problem);
        for (long step = 1; step <= steps; ++step) {
            act();
            if (QString problem = check(); !problem.isEmpty())
                return report(step, problem);
        }
        clicks_ = steps;
        return {};
    }

    long clicks() const { return clicks_; }

private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // Every other storm leans towards playing battles, so that campaigns grow long, countries
    // collapse and campaigns end; the others click every control alike.
    int pickWeighted(const std::vector<QString>& names) {
        std::vector<int> weights;
        for (const QString& name : names) {
            int weight = 1;
            if (seed_ % 2 == 0) {
                weight = name == u"ComLBT" || name == u"ComOUT" || name == u"ComSBAT"         ? 12
                         : name == u"ComDELCAR" || name == u"ComRESET" || name == u"ComECAMP" ? 1
                                                                                              : 3;
            }
            weights.push_back(weight);
        }
        return std::discrete_distribution<int>(weights.begin(), weights.end())(random_);
    }

    void note(const QString& line) {
        trace_.push_back(line);
        if (trace_.size() > 25)
            trace_.pop_front();
    }

    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    void restart() {
        undoHistory_.reset();
        form_.reset();
        history::HistoryStore& store = history_->restart();
        form_ = createMarvekCar(dir_.path(), dialogs_);
        form_->setCampaignHistory(&store);
        form_show(*form_);
        // As the program does once its window is up.
        store.openIfPresent();
        if (undo_)
            undoHistory_ = std::make_unique<UndoHistory>(*form_);
        beforeUndo_.reset();
        sav_ = fileBytes(file(campaignFileName));
        hof_ = fileBytes(file(hallOfFameFileName));
        startProblem_ = history_->started(*form_);
    }

    void act() {
        dialogs_.clear();
        action_.clear();
        const int roll = pick(100);
        if (roll == 0) {
            note(QStringLiteral("restart"));
            restart();
            return;
        }
        if (roll < 6 && !form_->Namtext.isLocked()) {
            const QString& name = typedNames[pick(std::size(typedNames))];
            note(QStringLiteral("type \"%1\"").arg(name.left(20)));
            typeName(*form_, name);
            return;
        }
        if (undo_ && roll < 14) {
            undoOrRedo(roll < 10);
            return;
        }
        beforeUndo_.reset();
        const std::vector<QString> names = clickableNames(*form_);
        const QString& name = names[pickWeighted(names)];
        note(QStringLiteral("click ") + name);
        action_ = name;
        if (undoHistory_)
            undoHistory_->click(name);
        else
            click(*form_, name);
    }

    // A redo right after an undo puts back the files the undo found, and an undo right after
    // a redo the files the redo found.
    void undoOrRedo(bool undo) {
        const QByteArray sav = fileBytes(file(campaignFileName));
        const QByteArray hof = fileBytes(file(hallOfFameFileName));
        action_ = undo ? QStringLiteral("undo") : QStringLiteral("redo");
        const bool done = undo ? undoHistory_->undo() : undoHistory_->redo();
        note(action_ + (done ? QString() : QStringLiteral(" (nothing to do)")));
        if (!done) {
            action_.clear();
            return;
        }
        if (beforeUndo_ && beforeUndo_->undo != undo) {
            againProblem_ = beforeUndo_->sav != fileBytes(file(campaignFileName)) ||
                            beforeUndo_->hof != fileBytes(file(hallOfFameFileName));
        }
        beforeUndo_ = Turn{undo, sav, hof};
    }

    QString check() {
        if (againProblem_)
            return QStringLiteral("undoing a redo or redoing an undo did not put the files back");
        for (const testing::ScriptedDialogs::Shown& box : dialogs_.shown()) {
            if (box.prompt.contains(u"COULD NOT") || box.prompt.contains(u"BACKUP"))
                return QStringLiteral("a box said \"%1\"").arg(box.prompt);
        }
        if (QString problem = dataFilesProblem(dir_.path()); !problem.isEmpty())
            return problem;
        if (QString problem = fieldsProblem(*form_); !problem.isEmpty())
            return problem;
        // What was written reads back as memory holds it.
        const QByteArray sav = fileBytes(file(campaignFileName));
        if (sav != sav_) {
            sav_ = sav;
            if (!writers(campaignFileName).contains(action_))
                return QStringLiteral("sav.dat changed by ") + describedAction();
            testing::ScriptedDialogs quiet{testing::answerYes};
            auto reader = createMarvekCar(dir_.path(), quiet);
            readCampaignFile(*reader);
            if (QString problem = sameTextsProblem(form_->savdat, reader->savdat);
                !problem.isEmpty())
                return QStringLiteral("sav.dat: ") + problem;
        }
        const QByteArray hof = fileBytes(file(hallOfFameFileName));
        if (hof != hof_) {
            hof_ = hof;
            if (!writers(hallOfFameFileName).contains(action_))
                return QStringLiteral("hof.dat changed by ") + describedAction();
            testing::ScriptedDialogs quiet{testing::answerYes};
            auto reader = createMarvekCar(dir_.path(), quiet);
            readHallOfFameFile(*reader);
            if (QString problem = sameTextsProblem(form_->hoftab.lines(), reader->hoftab.lines());
                !problem.isEmpty())
                return QStringLiteral("hof.dat: ") + problem;
        }
        if (QString problem = hallOfFameOrderProblem(*form_); !problem.isEmpty())
            return problem;
        if (!startProblem_.isEmpty())
            return QStringLiteral("after the start: ") + std::exchange(startProblem_, QString());
        return history_->afterStep(*form_, action_, undoHistory_.get());
    }

    // The clicks that write each file; nothing else (typing, start-up) writes.
    static QStringList writers(const QString& file) {
        if (file == campaignFileName)
            return {QStringLiteral("ComSBAT"), QStringLiteral("ComDELCAR"),
                    QStringLiteral("ComTRANS"), QStringLiteral("undo"), QStringLiteral("redo")};
        return {QStringLiteral("ComRESET"), QStringLiteral("ComTRANS"), QStringLiteral("undo"),
                QStringLiteral("redo")};
    }

    QString describedAction() const {
        return action_.isEmpty() ? QStringLiteral("typing or start-up") : action_;
    }

    QString report(long step, const QString& problem) const {
        QString text = QStringLiteral(
                           "storm from \"%1\" with seed %2 broke at step %3: %4\n"
                           "replay: MARVEK_STORM_START=%1 MARVEK_STORM_SEED=%2 "
                           "MARVEK_STORM_CLICKS=%3\nlast steps:\n")
                           .arg(start_.name)
                           .arg(seed_)
                           .arg(step)
                           .arg(problem);
        for (const QString& line : trace_)
            text += QStringLiteral("  ") + line + u'\n';
        return text + QStringLiteral("the history:\n") + history_->described();
    }

    struct Turn {
        bool undo;
        QByteArray sav, hof;  // the files as the undo or redo found them
    };

    const StartingFiles& start_;
    std::uint32_t seed_;
    bool undo_;
    std::mt19937 random_;
    // On a memory filesystem where there is one: the storm tests logic, not the disk.
    QTemporaryDir dir_{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/marvek-storm-XXXXXX")
                                                 : QDir::tempPath() + "/marvek-storm-XXXXXX"};
    testing::ScriptedDialogs dialogs_{testing::answerYes};
    std::unique_ptr<HistoryAgreement> history_;
    std::unique_ptr<MarvekCar> form_;
    std::unique_ptr<UndoHistory> undoHistory_;
    QString startProblem_;
    std::optional<Turn> beforeUndo_;
    bool againProblem_ = false;
    QByteArray sav_, hof_;
    QString action_;  // the control clicked in the last step, "" for any other step
    std::deque<QString> trace_;
    long clicks_ = 0;
};

// Storms from one start, plain or through the undo history.
void stormsFrom(const std::string& startName, bool undo) {
    const StartingFiles& start = startingFiles(QString::fromStdString(startName));
    const QString onlyStart = environmentText("MARVEK_STORM_START");
    if (!onlyStart.isEmpty() && onlyStart != start.name)
        GTEST_SKIP() << "replaying the storm from " << onlyStart.toStdString();
    const long steps = environmentNumber("MARVEK_STORM_CLICKS", 2000);
    const long replay = environmentNumber("MARVEK_STORM_SEED", -1);
    const long seeds = replay >= 0 ? 1 : environmentNumber("MARVEK_STORM_SEEDS", 3);
    long clicks = 0;
    for (long i = 0; i < seeds; ++i) {
        // Seeds differ from start to start, so that no two storms are alike.
        const auto seed =
            static_cast<std::uint32_t>(replay >= 0 ? replay
                                                   : qHash(start.name) % 100000 * 1000 +
                                                         (undo ? 500 : 0) + static_cast<size_t>(i));
        Storm storm(start, seed, undo);
        const QString problem = storm.run(steps);
        ASSERT_TRUE(problem.isEmpty()) << (undo ? "with undo: " : "") << problem.toStdString();
        clicks += storm.clicks();
    }
    std::printf("%ld steps in %ld storms%s from \"%s\"\n", clicks, seeds, undo ? " with undo" : "",
                qPrintable(start.name));
}

class StormTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StormTest, RandomClicksKeepFilesWholeAndFieldsSound) {
    stormsFrom(GetParam(), false);
}

TEST_P(StormTest, RandomClicksUndoAndRedoKeepFilesWholeAndFieldsSound) {
    stormsFrom(GetParam(), true);
}

std::vector<std::string> startNames() {
    return {"blank",
            "mid_marvek2_alternate",
            "mid_marvek2_standard",
            "mid_marvek1_standard",
            "mid_marvek1_alternate",
            "dismissed_marvek1",
            "winter_storm_marvek2",
            "finished_marvek2_standard"};
}

INSTANTIATE_TEST_SUITE_P(Storms, StormTest, ::testing::ValuesIn(startNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek::robustness
