// SPDX-License-Identifier: GPL-3.0-or-later
// The warning of a save that cannot be written says what became of the old file, and names
// the folder when the folder is what cannot be written (a file in it may well be writable).

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"
#include "robustness/fault_places.h"
#include "support/data_lines.h"
#include "support/scripted_dialogs.h"
#include "support/table_row_printer.h"

namespace marvek::robustness {
namespace {

// Makes a save fail in one of three ways and checks the one warning shown against the wording in
// the table. The test writes the old file if the row has one, reads both data files into a form,
// and only then brings about the fault, because the earlier steps need a folder that works. It
// changes the form, saves, matches the warning and compares the old file byte for byte. TearDown()
// takes back the read-only state and the mount, guided by the two flags.
enum class Fault { ReadOnlyFolder, FullDevice, NameTakenByFolder };

struct WarningCase {
    const char* name;
    Fault fault;
    const char* file;
    bool oldFile;  // the file exists before the save
    // The warning, with %1 for the data folder and (%2) for the system's reason.
    const char* warning;
};

MARVEK_PRINT_AS_TABLE_ROW(WarningCase)

const WarningCase warningCases[] = {
    {"ReadOnlyFolderOldFileKept", Fault::ReadOnlyFolder, "sav.dat", true,
     "sav.dat COULD NOT BE SAVED: THE FOLDER %1 CANNOT BE WRITTEN (%2). THE OLD FILE IS KEPT; THE "
     "PROGRAM GOES ON WITH WHAT IT HOLDS."},
    {"ReadOnlyFolderNoOldFile", Fault::ReadOnlyFolder, "sav.dat", false,
     "sav.dat COULD NOT BE SAVED: THE FOLDER %1 CANNOT BE WRITTEN (%2). THERE WAS NO OLD FILE; "
     "THE PROGRAM GOES ON WITH WHAT IT HOLDS."},
    {"ReadOnlyFolderHallOfFame", Fault::ReadOnlyFolder, "hof.dat", true,
     "hof.dat COULD NOT BE SAVED: THE FOLDER %1 CANNOT BE WRITTEN (%2). THE OLD FILE IS KEPT; THE "
     "PROGRAM GOES ON WITH WHAT IT HOLDS."},
    {"FullDeviceOldFileKept", Fault::FullDevice, "sav.dat", true,
     "sav.dat COULD NOT BE SAVED (%2). THE OLD FILE IS KEPT; THE PROGRAM GOES ON WITH WHAT IT "
     "HOLDS."},
    {"FullDeviceNoOldFile", Fault::FullDevice, "sav.dat", false,
     "sav.dat COULD NOT BE SAVED (%2). THERE WAS NO OLD FILE; THE PROGRAM GOES ON WITH WHAT IT "
     "HOLDS."},
    {"NameTakenByAFolder", Fault::NameTakenByFolder, "sav.dat", false,
     "sav.dat COULD NOT BE SAVED (%2). THERE WAS NO OLD FILE; THE PROGRAM GOES ON WITH WHAT IT "
     "HOLDS."},
};

// The warning as a pattern: the folder exactly, any reason the system gives.
QRegularExpression pattern(const char* warning, const QString& folder) {
    // Splits at the reason first and at the folder second, and escapes what lies between, so that
    // full stops and brackets in the wording stand for themselves. With the folder /d, "IN %1
    // (%2)." matches "IN /d (", some reason, and ").".
    QStringList pieces;
    for (const QString& around : QString::fromLatin1(warning).split(QStringLiteral("(%2)"))) {
        QStringList parts;
        for (const QString& part : around.split(QStringLiteral("%1")))
            parts << QRegularExpression::escape(part);
        pieces << parts.join(QRegularExpression::escape(folder));
    }
    // The reason must be at least one character long and hold no brackets. The anchors make the
    // pattern cover the whole prompt, so extra text before or after it fails.
    return QRegularExpression(
        QStringLiteral("^%1$").arg(pieces.join(QStringLiteral("\\([^()]+\\)"))));
}

class SaveWarningTest : public ::testing::TestWithParam<WarningCase> {
protected:
    // Runs after a skipped or failed test body too, so it relies on the flags and undoes only what
    // was really done.
    void TearDown() override {
        if (readOnly_) {
            EXPECT_EQ(makeWritable(folder_).toStdString(), "");
        }
        if (mounted_)
            unmount(folder_);
    }

    // Destroyed after TearDown(), so the folder is writable and unmounted again by the time its
    // content is removed.
    QTemporaryDir root_;
    QString folder_;
    bool readOnly_ = false;
    bool mounted_ = false;
};

TEST_P(SaveWarningTest, SaysWhatBecameOfTheOldFileAndNamesAFolderThatCannotBeWritten) {
    const WarningCase& c = GetParam();
    ASSERT_TRUE(root_.isValid());
    // A subfolder takes the fault, so that root_ itself stays an ordinary writable folder.
    folder_ = QDir(root_.path()).filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder_));
    if (c.fault == Fault::FullDevice) {
        // Mounted before the old file is written, because a mount hides whatever the folder held
        // before. Where mounting is not possible the case is skipped, not failed.
        if (const QString problem = mountTinyFilesystem(folder_, 64); !problem.isEmpty())
            GTEST_SKIP() << "no tiny filesystem to fill (" << problem.toStdString() << ")";
        mounted_ = true;
    }
    const QString file = QString::fromLatin1(c.file);
    const QString path = QDir(folder_).filePath(file);
    // The view makes this a comparison of the characters; == between two plain char pointers would
    // compare addresses. The hall of fame is 80 empty lines.
    const QByteArray old = c.file == QByteArrayView("sav.dat")
                               ? testing::joined(testing::campaignLines({{1, "ANNA"}}))
                               : QByteArray("\r\n").repeated(80);
    if (c.oldFile) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(old), old.size());
    }
    testing::ScriptedDialogs dialogs;
    const auto form = createMarvekCar(folder_, dialogs);
    // Both files are read while the folder still works, so that the warning counted below can only
    // come from the save.
    readCampaignFile(*form);
    readHallOfFameFile(*form);
    switch (c.fault) {
        case Fault::ReadOnlyFolder:
            if (const QString problem = makeReadOnly(folder_); !problem.isEmpty())
                GTEST_SKIP() << "cannot make the folder read-only: " << problem.toStdString();
            readOnly_ = true;
            break;
        case Fault::FullDevice:
            // The device is filled after the old file is in place, so the shortage meets only the
            // new save.
            if (const QString problem = fillFilesystem(QDir(folder_).filePath("filler"));
                !problem.isEmpty())
                GTEST_SKIP() << "cannot fill the device: " << problem.toStdString();
            break;
        case Fault::NameTakenByFolder:
            // The name is free until now, as this row has no old file. The reading above therefore
            // found no file, and only the save meets the folder.
            ASSERT_TRUE(QDir().mkdir(path));
            break;
    }
    // Both the campaign and the hall of fame now differ from the old files, so a save that did
    // reach the old file would show in the byte comparison.
    form->Namtext.setText(QStringLiteral("BERT"));
    form->hoftab.cell(1, 1) = QStringLiteral("BERT");

    EXPECT_FALSE(file == u"sav.dat" ? saveCampaign(*form) : writeHallOfFameFile(*form));

    // An ASSERT, because the lines below use element 0.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, u"WARNING");
    const QString shown = dialogs.shown()[0].prompt;
    EXPECT_TRUE(pattern(c.warning, QDir::toNativeSeparators(folder_)).match(shown).hasMatch())
        << shown.toStdString();
    if (c.oldFile) {
        // Catches a save that emptied or partly overwrote the old file before it failed.
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), old);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveWarningTest, ::testing::ValuesIn(warningCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::robustness
