// At start-up a damaged data file with a whole backup beside it: the player may load the backup.

#include <QDir>

#include "core/form_show.h"
#include "form/data_files.h"
#include "halloffame/hof_buttons.h"
#include "support/data_lines.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

const QByteArray wholeCampaign = joined(campaignSlots({{1, "ANNA"}, {2, "MARVEK I"}}));

QByteArray lfOnly(QByteArray bytes) {
    return bytes.replace("\r\n", "\n");
}

struct OfferCase {
    const char* name;
    std::optional<QByteArray> file;  // nullopt: no file
    std::optional<QByteArray> backup;
    const char* prompt;  // nullptr: no question
};

const QByteArray shortCampaign = joined(campaignSlots({{1, "BERT"}}).mid(0, 37));

const OfferCase offerCases[] = {
    {"Missing", std::nullopt, wholeCampaign,
     "sav.dat IS MISSING. ITS BACKUP sav.dat.bak IS WHOLE. LOAD THE BACKUP?"},
    {"Short", shortCampaign, wholeCampaign,
     "sav.dat HAS ONLY 37 OF ITS 100 LINES. ITS BACKUP sav.dat.bak IS WHOLE. LOAD THE BACKUP?"},
    {"Empty", QByteArray(), wholeCampaign,
     "sav.dat HAS ONLY 0 OF ITS 100 LINES. ITS BACKUP sav.dat.bak IS WHOLE. LOAD THE BACKUP?"},
    {"LastLineCut", wholeCampaign.chopped(3), wholeCampaign,
     "sav.dat HAS ONLY 99 OF ITS 100 LINES. ITS BACKUP sav.dat.bak IS WHOLE. LOAD THE BACKUP?"},
    {"Whole", joined(campaignSlots({{1, "BERT"}})), wholeCampaign, nullptr},
    {"WholeWithLfEndings", lfOnly(wholeCampaign), wholeCampaign, nullptr},
    {"LongerThanWhole", wholeCampaign + "EXTRA\r\n", wholeCampaign, nullptr},
    {"NoBackup", shortCampaign, std::nullopt, nullptr},
    {"ShortBackup", std::nullopt, shortCampaign, nullptr},
    {"BackupWithLfEndings", shortCampaign, lfOnly(wholeCampaign), nullptr},
};

class BackupOffer : public FormFixture, public ::testing::WithParamInterface<OfferCase> {
protected:
    void lay(const OfferCase& c) {
        if (c.file)
            writeRaw("sav.dat", *c.file);
        if (c.backup)
            writeRaw("sav.dat.bak", *c.backup);
    }
    std::optional<QByteArray> fileNow() const {
        if (!QFile::exists(path("sav.dat")))
            return std::nullopt;
        return readRaw("sav.dat");
    }
};

// A damaged file is offered its backup at each start until the player takes it.
TEST_P(BackupOffer, AsksOnlyForADamagedFileWithAWholeBackup) {
    const OfferCase& c = GetParam();
    lay(c);
    if (!c.prompt) {
        EXPECT_FALSE(offerBackupIfDamaged(form(), "sav.dat", 100));
        EXPECT_TRUE(dialogs().shown().empty());
        EXPECT_EQ(fileNow(), c.file);
        return;
    }
    const ScriptedDialogs::Shown question{c.prompt, "WARNING", true};

    dialogs().answer(false);
    EXPECT_FALSE(offerBackupIfDamaged(form(), "sav.dat", 100));
    EXPECT_EQ(dialogs().shown(), std::vector{question});
    EXPECT_EQ(fileNow(), c.file);

    dialogs().answer(true);
    EXPECT_TRUE(offerBackupIfDamaged(form(), "sav.dat", 100));
    EXPECT_EQ(dialogs().shown(), (std::vector{question, question}));
    EXPECT_EQ(fileNow(), c.backup);
    EXPECT_EQ(readRaw("sav.dat.bak"), *c.backup);
}

MARVEK_PRINT_AS_TABLE_ROW(OfferCase)

INSTANTIATE_TEST_SUITE_P(Files, BackupOffer, ::testing::ValuesIn(offerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFixture, BackupThatCannotBePutBackIsSaidAndTheFileReadAsItIs) {
    ASSERT_TRUE(QDir(path("")).mkdir("sav.dat"));
    writeRaw("sav.dat.bak", wholeCampaign);
    dialogs().answer(true);
    EXPECT_FALSE(offerBackupIfDamaged(form(), "sav.dat", 100));
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_TRUE(dialogs().shown()[1].prompt.startsWith(
        "THE BACKUP sav.dat.bak COULD NOT BE PUT IN PLACE OF sav.dat ("));
    EXPECT_TRUE(dialogs().shown()[1].prompt.endsWith("). sav.dat IS READ AS IT IS."));
}

class StartUpBackup : public FormFixture {};

TEST_F(StartUpBackup, DamagedCampaignLoadsTheBackupOnYes) {
    writeRaw("sav.dat", shortCampaign);
    writeRaw("sav.dat.bak", wholeCampaign);
    dialogs().answer(true);
    form_show(form());
    EXPECT_EQ(form().Namtext.text(), "ANNA");
    EXPECT_EQ(form().gam.caption(), "MARVEK I");
    EXPECT_EQ(readRaw("sav.dat"), wholeCampaign);
    EXPECT_TRUE(dialogs().allAnswersUsed());
}

TEST_F(StartUpBackup, DamagedCampaignIsReadAsItIsOnNo) {
    writeRaw("sav.dat", shortCampaign);
    writeRaw("sav.dat.bak", wholeCampaign);
    dialogs().answer(false);
    form_show(form());
    EXPECT_EQ(form().Namtext.text(), "BERT");
    EXPECT_EQ(readRaw("sav.dat"), shortCampaign);
}

TEST_F(StartUpBackup, DamagedHallOfFameLoadsTheBackupOnYes) {
    QList<QByteArray> rows(80);
    rows[0] = "ANNA";
    rows[7] = "900";
    writeRaw("hof.dat", joined(rows.mid(0, 5)));
    writeRaw("hof.dat.bak", joined(rows));
    writeRaw("sav.dat", wholeCampaign);
    dialogs().answer(true);
    form_show(form());
    ASSERT_EQ(dialogs().prompts(),
              std::vector<QString>{"hof.dat HAS ONLY 5 OF ITS 80 LINES. ITS BACKUP hof.dat.bak "
                                   "IS WHOLE. LOAD THE BACKUP?"});
    EXPECT_EQ(form().hof(1).caption(), "ANNA");
    EXPECT_EQ(form().hof(8).caption(), "900");
    EXPECT_EQ(readRaw("hof.dat"), joined(rows));
}

TEST_F(StartUpBackup, LaterReadsOfTheHallOfFameAskNothing) {
    writeRaw("sav.dat", wholeCampaign);
    form_show(form());
    QList<QByteArray> rows(80);
    writeRaw("hof.dat.bak", joined(rows));
    writeRaw("hof.dat", "CUT");
    ComHOF_Click(form());
    EXPECT_TRUE(dialogs().shown().empty());
}

}  // namespace
}  // namespace marvek::testing
