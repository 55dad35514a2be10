// SPDX-License-Identifier: GPL-3.0-or-later
// The CAMPAIGN HISTORY window on a 1280 x 1024 screen, at twice the scale (640 x 512 logical
// pixels) and at the normal one: its minimum size fits the screen, and as it opens and at its
// smallest every button lies on the screen with its whole caption, and no choice or button
// lies over another. With room for it the filter takes one line. As it opens, the campaign
// table has room for five campaigns, and at the normal scale the scenario statistics of both
// games fit its width.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>

namespace {

QRect rectOf(const QJsonValue& value) {
    const QJsonArray a = value.toArray();
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}

// The probe's findings on a screen of 1280 x 1024 device pixels at `scaleFactor`.
QJsonObject probeAt(const char* scaleFactor) {
    QTemporaryDir folder;
    const QString screens = folder.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_GT(file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,
        "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"),
              0);
    file.close();
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scaleFactor));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    environment.remove(QStringLiteral("QT_FONT_DPI"));
    probe.setProcessEnvironment(environment);
    // Named from the probe's own folder: the platform's options are split at every ':', so
    // that a path with a Windows drive letter would be cut there.
    probe.setWorkingDirectory(folder.path());
    probe.start(QStringLiteral(MARVEK_HISTORY_FIT_PROBE),
                {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=screens.json")});
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

struct Case {
    const char* scaleFactor;
    QRect screen;
    bool filterOnOneLine;
    bool statisticsFitTheWidth;
};

TEST(HistoryWindowFit, FitsTheScreenWithEveryButtonWholeOnIt) {
    for (const Case& c :
         {Case{"2", {0, 0, 640, 512}, false, false}, Case{"1", {0, 0, 1280, 1024}, true, true}}) {
        SCOPED_TRACE(c.scaleFactor);
        const QJsonObject found = probeAt(c.scaleFactor);
        ASSERT_EQ(rectOf(found.value("screen")), c.screen);
        const QJsonArray minimum = found.value("minimumSizeHint").toArray();
        EXPECT_LE(minimum[0].toInt(), c.screen.width());
        EXPECT_LE(minimum[1].toInt(), c.screen.height());

        for (const char* state : {"opened", "smallest"}) {
            SCOPED_TRACE(state);
            const QJsonObject shown = found.value(state).toObject();
            const QRect frame = rectOf(shown.value("frame"));
            EXPECT_TRUE(c.screen.contains(frame)) << frame.x() << ' ' << frame.width();
            const QJsonObject controls = shown.value("controls").toObject();
            ASSERT_TRUE(controls.contains("Close"));
            for (auto control = controls.begin(); control != controls.end(); ++control) {
                const QString name = control.key();
                const QJsonObject entry = control.value().toObject();
                const QRect rect = rectOf(entry.value("rect"));
                EXPECT_TRUE(frame.contains(rect)) << name.toStdString();
                EXPECT_TRUE(c.screen.contains(rect)) << name.toStdString();
                if (entry.contains("captionWidth")) {
                    EXPECT_GE(rect.width(), entry.value("captionWidth").toInt())
                        << name.toStdString();
                }
                for (auto other = std::next(control); other != controls.end(); ++other)
                    EXPECT_FALSE(rect.intersects(rectOf(other.value().toObject().value("rect"))))
                        << name.toStdString() << " and " << other.key().toStdString();
            }
        }

        // As it opens: the filter's choices beside each other, or on two lines.
        const QJsonObject controls = found.value("opened").toObject().value("controls").toObject();
        const auto middle = [&](const char* name) {
            return rectOf(controls.value(name).toObject().value("rect")).center().y();
        };
        EXPECT_EQ(middle("gameFilter") == middle("Show &abandoned and replaced"),
                  c.filterOnOneLine);

        EXPECT_GE(found.value("campaignRowsInView").toInt(), 5);
        const QJsonObject statistics = found.value("statistics").toObject();
        EXPECT_EQ(statistics.value("columns").toInt(), 12);  // both games' outcomes
        if (c.statisticsFitTheWidth) {
            EXPECT_LE(statistics.value("columnsWidth").toInt(),
                      statistics.value("tableWidth").toInt());
        }
    }
}

}  // namespace
