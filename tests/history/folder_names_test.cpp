// SPDX-License-Identifier: GPL-3.0-or-later
// Folders named in letters of any script: the data folder, the export's folder and a backup's
// file, each named beyond Latin-1 (which is all the narrow file calls of Windows can name in a
// western code page), work as an ASCII name does.

#include <QDir>
#include <QFileInfo>
#include <ostream>

#include "history/history_copy.h"
#include "history/history_csv.h"
#include "history_fixture.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

struct FolderName {
    const char* test;
    const char* utf8;
};

const FolderName folderNames[] = {
    {"Latin1", "Café"},
    {"CyrillicAndCjk", "Журнал 記録"},
};

void PrintTo(const FolderName& name, std::ostream* out) {
    *out << name.utf8;
}

class FolderNamesTest : public HistoryFixture, public ::testing::WithParamInterface<FolderName> {
protected:
    QString name() const { return QString::fromUtf8(GetParam().utf8); }
};

TEST_P(FolderNamesTest, DataFilesHistoryExportAndBackupsWorkThere) {
    const QString data = path(name());
    ASSERT_TRUE(QDir().mkpath(data));
    startIn(data);
    setUp(anna());
    record();
    record();
    const QDir folder(data);
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("sav.dat"))).isFile());
    // Each save keeps the one before it as the backup.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("sav.dat.bak"))).isFile());
    ASSERT_EQ(store().campaigns().size(), 1u);

    const QString target = folder.filePath(name());
    ASSERT_TRUE(QDir().mkpath(target));
    const history::ExportResult exported = store().exportCsv(target);
    EXPECT_TRUE(exported.ok()) << exported.problem.toStdString();
    for (const QString& csv : {QStringLiteral("campaigns.csv"), QStringLiteral("battles.csv"),
                               QStringLiteral("scenarios.csv")})
        EXPECT_TRUE(QFileInfo(QDir(target).filePath(csv)).isFile()) << csv.toStdString();
    EXPECT_TRUE(contentOf(QDir(target).filePath(QStringLiteral("campaigns.csv"))).contains("ANNA"));
    // A second export replaces the first one's files.
    EXPECT_TRUE(store().exportCsv(target).ok());

    const QString copy = QDir(target).filePath(name() + QStringLiteral(".db"));
    EXPECT_EQ(store().backUp(copy), u"");
    EXPECT_EQ(history::whyNotAHistoryCopy(copy), u"");
    EXPECT_EQ(store().backUp(copy), u"");  // over the one before
    EXPECT_EQ(store().restoreFrom(copy), u"");
    EXPECT_EQ(store().campaigns().size(), 1u);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, FolderNamesTest, ::testing::ValuesIn(folderNames),
                         [](const auto& info) { return std::string(info.param.test); });

}  // namespace
}  // namespace marvek::testing
