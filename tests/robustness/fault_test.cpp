// SPDX-License-Identifier: GPL-3.0-or-later
// A save that cannot be written — the file's name taken by a directory, the data directory
// gone or read-only, the device full — is told to the player, leaves the old files whole and
// the campaign in memory as if the save had worked, and the next save that can be written
// writes all of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "robustness/campaign_driver.h"
#include "robustness/fault_places.h"
#include "robustness/invariants.h"
#include "robustness/starting_files.h"
#include "support/table_row_printer.h"

namespace marvek::robustness {
namespace {

const QString sav = QStringLiteral("sav.dat");
const QString hof = QStringLiteral("hof.dat");

enum class Fault { FileIsDirectory, DirectoryIsFile, ReadOnlyDirectory, FullDevice };

struct Operation {
    const char* name;
    const char* start;    // starting files
    const QString& file;  // the file whose write fails
    // Brings the window to the click that writes; false when a click was not possible.
    bool (*prepare)(MarvekCar&, testing::ScriptedDialogs&);
    bool (*act)(MarvekCar&);
    // After the failed write memory is as after a successful one (the battle stays recorded);
    // otherwise memory is as before the click.
    bool keepsChange;
    // The next save, once the fault is gone, on both windows; none: the click again, on the
    // window whose write failed.
    bool (*next)(MarvekCar&, testing::ScriptedDialogs&) = nullptr;
};

bool nothing(MarvekCar&, testing::ScriptedDialogs&) {
    return true;
}
bool chooseBattle(MarvekCar& form, testing::ScriptedDialogs&) {
    return click(form, QStringLiteral("ComLBT")) && click(form, QStringLiteral("ComOUT")) &&
           click(form, QStringLiteral("ComOUT"));
}
bool endTheCampaign(MarvekCar& form, testing::ScriptedDialogs& dialogs) {
    return endCampaign(form, dialogs);
}
bool recordIt(MarvekCar& form) {
    return click(form, QStringLiteral("ComSBAT"));
}
bool deleteIt(MarvekCar& form) {
    return click(form, QStringLiteral("ComDELCAR"));
}
bool enterIt(MarvekCar& form) {
    return click(form, QStringLiteral("ComTRANS"));
}
bool resetIt(MarvekCar& form) {
    return click(form, QStringLiteral("ComRESET"));
}

bool recordAnother(MarvekCar& form, testing::ScriptedDialogs& dialogs) {
    return chooseBattle(form, dialogs) && recordIt(form);
}
bool playTheNextCampaign(MarvekCar& form, testing::ScriptedDialogs&) {
    return setUpCampaign(form, {QStringLiteral("Next"), QStringLiteral("MARVEK I"),
                                QStringLiteral("ALTERNATE"), 1}) &&
           recordBattle(form, 1);
}

const Operation operations[] = {
    {"RecordBattle", "mid_marvek2_alternate", sav, &chooseBattle, &recordIt, true, &recordAnother},
    {"DeleteCampaign", "mid_marvek1_standard", sav, &nothing, &deleteIt, false},
    {"EnterHallOfFame", "mid_marvek2_standard", hof, &endTheCampaign, &enterIt, false},
    {"ResetHallOfFame", "mid_marvek1_alternate", hof, &nothing, &resetIt, false},
};

// The entry stands in hof.dat while sav.dat cannot be blanked: the window is cleared all the
// same, and the next campaign must not inherit the played marks of the one entered.
const Operation enterWithCampaignFileBlocked{"EnterHallOfFameCampaignFileBlocked",
                                             "mid_marvek2_standard",
                                             sav,
                                             &endTheCampaign,
                                             &enterIt,
                                             true,
                                             &playTheNextCampaign};

struct FaultCase {
    Fault fault;
    const Operation* operation;
};

std::string caseName(const FaultCase& c) {
    static const char* const faults[] = {"FileIsDirectory", "DirectoryIsFile", "ReadOnlyDirectory",
                                         "FullDevice"};
    return std::string(faults[static_cast<int>(c.fault)]) + "_" + c.operation->name;
}

MARVEK_PRINT_AS_TABLE_ROW(FaultCase)

std::vector<FaultCase> allCases() {
    std::vector<FaultCase> cases;
    for (Fault fault : {Fault::FileIsDirectory, Fault::DirectoryIsFile, Fault::ReadOnlyDirectory,
                        Fault::FullDevice}) {
        for (const Operation& operation : operations)
            cases.push_back({fault, &operation});
    }
    cases.push_back({Fault::FileIsDirectory, &enterWithCampaignFileBlocked});
    return cases;
}

class FaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid() && twinDir_.isValid());
        dataDir_ = QDir(root_.path()).filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(dataDir_));
        if (GetParam().fault == Fault::FullDevice) {
            const QString problem = mountTinyFilesystem(dataDir_, 64);
            if (!problem.isEmpty())
                GTEST_SKIP() << "no tiny filesystem to fill (" << problem.toStdString() << ")";
            mounted_ = true;
        }
        const StartingFiles& files =
            startingFiles(QString::fromLatin1(GetParam().operation->start));
        putStartingFiles(dataDir_, files);
        putStartingFiles(twinDir_.path(), files);
        form_ = createMarvekCar(dataDir_, dialogs_);
        twin_ = createMarvekCar(twinDir_.path(), twinDialogs_);
        form_show(*form_);
        form_show(*twin_);
    }

    void TearDown() override {
        clearFault();
        if (mounted_)
            unmount(dataDir_);
    }

    QString file(const QString& name) const { return QDir(dataDir_).filePath(name); }

    // Why the fault could not be made, or empty.
    QString makeFault() {
        const Operation& operation = *GetParam().operation;
        switch (GetParam().fault) {
            case Fault::FileIsDirectory:
                QFile::remove(file(operation.file));
                if (!QDir().mkdir(file(operation.file)))
                    return QStringLiteral("cannot make the directory");
                break;
            case Fault::DirectoryIsFile: {
                movedAway_ = dataDir_ + QStringLiteral(".away");
                if (!QDir().rename(dataDir_, movedAway_))
                    return QStringLiteral("cannot move the directory away");
                QFile stone(dataDir_);
                if (!stone.open(QIODevice::WriteOnly))
                    return QStringLiteral("cannot put a file in its place");
                break;
            }
            case Fault::ReadOnlyDirectory:
                if (QString problem = makeReadOnly(dataDir_); !problem.isEmpty())
                    return problem;
                readOnly_ = true;
                break;
            case Fault::FullDevice:
                if (QString problem = fillFilesystem(file(QStringLiteral("filler")));
                    !problem.isEmpty())
                    return problem;
                break;
        }
        faulty_ = true;
        return {};
    }

    void clearFault() {
        if (!faulty_)
            return;
        faulty_ = false;
        switch (GetParam().fault) {
            case Fault::FileIsDirectory:
                QDir(file(GetParam().operation->file)).removeRecursively();
                break;
            case Fault::DirectoryIsFile:
                QFile::remove(dataDir_);
                QDir().rename(movedAway_, dataDir_);
                break;
            case Fault::ReadOnlyDirectory:
                if (readOnly_) {
                    EXPECT_EQ(makeWritable(dataDir_).toStdString(), "");
                }
                readOnly_ = false;
                break;
            case Fault::FullDevice:
                QFile::remove(file(QStringLiteral("filler")));
                break;
        }
    }

    QTemporaryDir root_;
    QTemporaryDir twinDir_;
    QString dataDir_;
    QString movedAway_;
    bool mounted_ = false;
    bool readOnly_ = false;
    bool faulty_ = false;
    testing::ScriptedDialogs dialogs_{testing::answerYes};
    testing::ScriptedDialogs twinDialogs_{testing::answerYes};
    std::unique_ptr<MarvekCar> form_;
    std::unique_ptr<MarvekCar> twin_;
};

TEST_P(FaultTest, FailedSaveIsToldKeepsOldFileAndMemoryAndNextSaveWritesAll) {
    const Operation& operation = *GetParam().operation;
    ASSERT_TRUE(operation.prepare(*form_, dialogs_));
    ASSERT_TRUE(operation.prepare(*twin_, twinDialogs_));
    ASSERT_TRUE(form_->snapshot() == twin_->snapshot());
    const QByteArray oldSav = fileBytes(file(sav));
    const QByteArray oldHof = fileBytes(file(hof));
    const FormSnapshot before = form_->snapshot();
    dialogs_.clear();
    twinDialogs_.clear();

    if (const QString problem = makeFault(); !problem.isEmpty())
        GTEST_SKIP() << "cannot make the fault: " << problem.toStdString();
    ASSERT_TRUE(operation.act(*form_));
    ASSERT_TRUE(operation.act(*twin_));

    // Told, naming the file.
    bool warned = false;
    for (const testing::ScriptedDialogs::Shown& box : dialogs_.shown())
        warned |= box.title == u"WARNING" && box.prompt.contains(operation.file);
    EXPECT_TRUE(warned) << "no warning naming " << operation.file.toStdString();
    for (const testing::ScriptedDialogs::Shown& box : twinDialogs_.shown())
        EXPECT_FALSE(box.prompt.contains(operation.file)) << "the save that worked was warned of";

    // Memory as if the write had worked, or as before.
    if (operation.keepsChange) {
        EXPECT_EQ(
            snapshotDifference(*form_, form_->snapshot(), twin_->snapshot(), false).toStdString(),
            "")
            << "memory differs from a good save";
    } else {
        EXPECT_EQ(snapshotDifference(*form_, form_->snapshot(), before).toStdString(), "")
            << "memory changed by a failed save";
    }

    clearFault();
    // The file that could not be written is whole and old, unless a directory took its name.
    // The other is as before where the click was undone, else as the good save left it.
    for (const auto& [name, old] : {std::pair{sav, oldSav}, std::pair{hof, oldHof}}) {
        const std::string now = fileBytes(file(name)).toStdString();
        if (name != operation.file) {
            const QByteArray expected =
                operation.keepsChange ? fileBytes(QDir(twinDir_.path()).filePath(name)) : old;
            EXPECT_EQ(now, expected.toStdString()) << name.toStdString() << " is not as expected";
        } else if (GetParam().fault != Fault::FileIsDirectory) {
            EXPECT_EQ(now, old.toStdString()) << name.toStdString() << " changed";
        }
    }
    EXPECT_EQ(dataFilesProblem(dataDir_).toStdString(), "");

    // Once the fault is gone the next save writes everything memory holds.
    if (operation.next) {
        ASSERT_TRUE(operation.next(*form_, dialogs_));
        ASSERT_TRUE(operation.next(*twin_, twinDialogs_));
    } else {
        ASSERT_TRUE(operation.act(*form_));
    }
    EXPECT_EQ(snapshotDifference(*form_, form_->snapshot(), twin_->snapshot()).toStdString(), "");
    EXPECT_EQ(fileBytes(file(sav)).toStdString(),
              fileBytes(QDir(twinDir_.path()).filePath(sav)).toStdString());
    EXPECT_EQ(fileBytes(file(hof)).toStdString(),
              fileBytes(QDir(twinDir_.path()).filePath(hof)).toStdString());
    EXPECT_EQ(dataFilesProblem(dataDir_).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace marvek::robustness
