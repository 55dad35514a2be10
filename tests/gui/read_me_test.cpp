// SPDX-License-Identifier: GPL-3.0-or-later
// The read-me document behind the icon of the read-me panel.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <vector>

#include "app/read_me.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

// Checks which document a double click on the icon opens, and what the player is told when none
// can be. Most tests go through the real window: they prepare the directory or the opener, call
// start(), then click, and read the outcome from openedDocuments() or dialogs().shown(). The
// others call the search functions or openReadMe() directly, where the list of folders or guides
// itself matters. The caption test instead examines the pixels of the drawn icon area.
class ReadMeTest : public ViewFixture {
protected:
    void doubleClickIcon() {
        click("ComREAD");
        QWidget* area = widget("OLE1");
        QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, area->rect().center());
    }
};

TEST_F(ReadMeTest, LooksInTheDataDirectoryFirstThenBesideTheProgram) {
    QStringList directories = readMeDirectories(path(QString()));
    ASSERT_GE(directories.size(), 2);
    EXPECT_EQ(directories[0], QDir::cleanPath(path(QString())));
    EXPECT_EQ(directories[1], QDir::cleanPath(QCoreApplication::applicationDirPath()));
    // removeDuplicates() returns how many entries it removed, so 0 means that no folder is listed
    // twice.
    EXPECT_EQ(directories.removeDuplicates(), 0);
}

TEST_F(ReadMeTest, ADoubleClickOpensTheDocumentOfTheDataDirectory) {
    writeRaw(readMeFileName, "document");
    start();
    doubleClickIcon();
    ASSERT_EQ(openedDocuments().size(), 1u);
    EXPECT_EQ(openedDocuments()[0], QUrl::fromLocalFile(path(readMeFileName)));
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ReadMeTest, WithoutTheDocumentTheGuideOpens) {
    // The search also covers folders outside the temporary directory, and a document found there
    // would be opened instead of the guide.
    if (!findReadMe(readMeDirectories(path(QString()))).isEmpty())
        GTEST_SKIP() << "a read-me document is installed on this machine";
    start();
    doubleClickIcon();
    ASSERT_EQ(openedDocuments().size(), 1u);
    // Only the file name is compared, because the guide's folder depends on where the program
    // runs.
    EXPECT_EQ(QFileInfo(openedDocuments()[0].toLocalFile()).fileName(), guideFileName);
    EXPECT_TRUE(QFileInfo(openedDocuments()[0].toLocalFile()).isFile());
    EXPECT_TRUE(dialogs().shown().empty());
}

// The source tree's guide on Linux; on Windows the build puts it beside its programs, as the
// zip does.
TEST_F(ReadMeTest, TheBuildsGuideServesAProgramRunFromTheBuildTree) {
    const QStringList guides = guideFiles();
    ASSERT_FALSE(guides.isEmpty());
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(guideFileName);
    // One existing guide is enough; other candidates in the list may be missing.
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [&beside](const QString& file) {
        return (file.endsWith(QStringLiteral("/docs/") + guideFileName) || file == beside) &&
               QFileInfo(file).isFile();
    }));
}

TEST_F(ReadMeTest, WithNeitherDocumentNorGuideThePlayerIsToldThePlacesLookedIn) {
    if (!findReadMe(readMeDirectories(path(QString()))).isEmpty())
        GTEST_SKIP() << "a read-me document is installed on this machine";
    std::vector<QUrl> opened;
    // Called directly so that the guide list can name a single file in the temporary directory,
    // which this test never writes.
    openReadMe(path(QString()), dialogs(),
               [&opened](const QUrl& url) {
                   opened.push_back(url);
                   // Reporting success means the warning below cannot stem from a failed opening.
                   return true;
               },
               {path(guideFileName)});
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].title, u"WARNING");
    EXPECT_FALSE(dialogs().shown()[0].question);
    EXPECT_TRUE(dialogs().shown()[0].prompt.contains(readMeFileName));
    // Each place as the system writes it, one a line.
    QStringList places;
    for (const QString& directory : readMeDirectories(path(QString())))
        places.append(QDir::toNativeSeparators(directory));
    // endsWith also proves that nothing follows the last folder.
    EXPECT_TRUE(dialogs().shown()[0].prompt.endsWith(QStringLiteral("LOOKED IN:\n") +
                                                     places.join(QLatin1Char('\n'))))
        << dialogs().shown()[0].prompt.toStdString();
    EXPECT_TRUE(places.contains(QDir::toNativeSeparators(QDir::cleanPath(path(QString())))));
}

TEST_F(ReadMeTest, ADocumentThatCannotBeOpenedIsTold) {
    writeRaw(readMeFileName, "document");
    // Set before the double click, since the opener is asked during it.
    openerSucceeds = false;
    start();
    doubleClickIcon();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].title, u"WARNING");
    EXPECT_TRUE(
        dialogs().shown()[0].prompt.contains(QDir::toNativeSeparators(path(readMeFileName))));
}

// The caption under the icon is drawn whole. It is cut off at the edges of its box when it is
// wider than the box, so a whole caption leaves the outermost columns of the box untouched.
TEST_F(ReadMeTest, TheIconCaptionIsDrawnWhole) {
    start();
    click("ComREAD");
    auto* area = widgetAs<QFrame>("OLE1");
    ASSERT_NE(area, nullptr);
    const QImage picture = area->grab().toImage();
    const QColor background = area->palette().color(QPalette::Window);
    constexpr int iconSize = 32;
    constexpr int margin = 3;
    // The box below the icon: contents of 100 by 80 from (0, 0) give columns 3 to 96 and rows 35
    // to 76.
    const QRect caption =
        area->contentsRect().adjusted(margin, margin + iconSize, -margin, -margin);
    int strokes = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            // Widget coordinates index the picture directly, which holds at a device pixel ratio
            // of 1.
            if (picture.pixelColor(x, y) == background)
                continue;
            ++strokes;
            const bool atEdge = x == caption.left() || x == caption.right();
            EXPECT_FALSE(atEdge) << "caption cut off at x " << x << ", y " << y;
            // Stops at the first cut pixel, so a clipped caption gives one failure, not one per
            // pixel.
            if (atEdge)
                return;
        }
    }
    // A caption not drawn at all would pass the edge check, so some ink is required.
    EXPECT_GT(strokes, 0);
}

TEST_F(ReadMeTest, ASingleClickOpensNothing) {
    // With a document in place, an empty list cannot be put down to its absence.
    writeRaw(readMeFileName, "document");
    start();
    click("ComREAD");
    click("OLE1");
    EXPECT_TRUE(openedDocuments().empty());
}

}  // namespace
}  // namespace marvek::testing
