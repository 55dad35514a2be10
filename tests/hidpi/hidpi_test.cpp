// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a high-DPI screen: at twice the scale every control keeps its place and
// proportions in device pixels, no controls overlap that the layout keeps apart, captions are
// drawn at the screen's resolution rather than blown up, label borders look as at scale 1 only
// twice as thick (and at the fractional scales of laptops as at 1 and 2), and a hall-of-fame
// name too wide for its cell is cut at the right as at scale 1.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <map>
#include <vector>

namespace {

struct Measured {
    QString container;
    int layer = 0;
    QRect device;
    QRect layout;  // twips, from the container's corner
    bool hasInk = false;
    QRect ink;  // device pixels inside the label
    int inkedBlocks = 0;
    int detailedBlocks = 0;
    bool endsLow = false;      // the text ends in ink near its foot only, as "…" does
    QStringList borderLine;    // colours of the border, one logical pixel wide
    QStringList borderInside;  // colours just inside it, where no text reaches
    QString back;
    QString toolTip;
};

struct ProbeRun {
    double devicePixelRatio = 0;
    std::map<QString, Measured> controls;
};

QRect rectOf(const QJsonValue& value) {
    const QJsonArray a = value.toArray();
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}

ProbeRun probeAt(const char* scaleFactor) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scaleFactor));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    environment.remove(QStringLiteral("QT_FONT_DPI"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(MARVEK_HIDPI_PROBE), {});
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QJsonObject result = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    ProbeRun run;
    run.devicePixelRatio = result.value(QStringLiteral("devicePixelRatio")).toDouble();
    for (const QJsonValue& value : result.value(QStringLiteral("controls")).toArray()) {
        const QJsonObject entry = value.toObject();
        Measured measured;
        measured.container = entry.value(QStringLiteral("container")).toString();
        measured.layer = entry.value(QStringLiteral("layer")).toInt();
        measured.device = rectOf(entry.value(QStringLiteral("device")));
        measured.layout = rectOf(entry.value(QStringLiteral("layout")));
        if (entry.contains(QStringLiteral("ink"))) {
            const QJsonObject ink = entry.value(QStringLiteral("ink")).toObject();
            measured.hasInk = true;
            measured.ink = rectOf(ink.value(QStringLiteral("rect")));
            measured.inkedBlocks = ink.value(QStringLiteral("inkedBlocks")).toInt();
            measured.detailedBlocks = ink.value(QStringLiteral("detailedBlocks")).toInt();
            measured.endsLow = ink.value(QStringLiteral("endsLow")).toBool();
        }
        if (entry.contains(QStringLiteral("border"))) {
            const QJsonObject border = entry.value(QStringLiteral("border")).toObject();
            for (const QJsonValue& colour : border.value(QStringLiteral("line")).toArray())
                measured.borderLine.append(colour.toString());
            for (const QJsonValue& colour : border.value(QStringLiteral("inside")).toArray())
                measured.borderInside.append(colour.toString());
            measured.back = border.value(QStringLiteral("back")).toString();
        }
        measured.toolTip = entry.value(QStringLiteral("toolTip")).toString();
        run.controls.emplace(entry.value(QStringLiteral("name")).toString(), measured);
    }
    return run;
}

QRect doubled(const QRect& r) {
    return {r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2};
}

// Twips to pixels as the window lays them out: whole pixels, 15 twips each.
int pixels(int twips) {
    return twips / 15;
}

class HighDpi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        normal = new ProbeRun(probeAt("1"));
        doubledScale = new ProbeRun(probeAt("2"));
        for (const char* scale : {"1.25", "1.5", "1.75"})
            fractionalScales.push_back(new ProbeRun(probeAt(scale)));
    }
    static void TearDownTestSuite() {
        delete normal;
        delete doubledScale;
        for (const ProbeRun* run : fractionalScales)
            delete run;
        fractionalScales.clear();
    }

    // Where the layout table puts a control, in pixels of the window at scale 1.
    static QRect laidOut(const ProbeRun& run, const QString& name) {
        const Measured& m = run.controls.at(name);
        QPoint corner;
        if (!m.container.isEmpty())
            corner = laidOut(run, m.container).topLeft();
        return {corner.x() + pixels(m.layout.x()), corner.y() + pixels(m.layout.y()),
                pixels(m.layout.width()), pixels(m.layout.height())};
    }

    static inline ProbeRun* normal = nullptr;
    static inline ProbeRun* doubledScale = nullptr;
    // 125 %, 150 % and 175 %, the usual settings of laptop screens.
    static inline std::vector<ProbeRun*> fractionalScales;
};

TEST_F(HighDpi, TheProbeRanAtEveryScale) {
    EXPECT_DOUBLE_EQ(normal->devicePixelRatio, 1.0);
    EXPECT_DOUBLE_EQ(doubledScale->devicePixelRatio, 2.0);
    ASSERT_EQ(fractionalScales.size(), 3u);
    EXPECT_DOUBLE_EQ(fractionalScales[1]->devicePixelRatio, 1.5);
    EXPECT_GT(normal->controls.size(), 100u);
    EXPECT_EQ(normal->controls.size(), doubledScale->controls.size());
}

TEST_F(HighDpi, EveryControlLiesWhereTheLayoutPutsItAtScaleOne) {
    for (const auto& [name, measured] : normal->controls)
        EXPECT_EQ(measured.device, laidOut(*normal, name)) << name.toStdString();
}

TEST_F(HighDpi, EveryControlKeepsItsPlaceAndProportionsAtTwiceTheScale) {
    for (const auto& [name, measured] : normal->controls) {
        ASSERT_TRUE(doubledScale->controls.count(name)) << name.toStdString();
        EXPECT_EQ(doubledScale->controls.at(name).device, doubled(measured.device))
            << name.toStdString();
    }
}

TEST_F(HighDpi, NoControlsOverlapThatTheLayoutKeepsApart) {
    int overlapsChecked = 0;
    for (const auto& [name, a] : doubledScale->controls)
        for (const auto& [otherName, b] : doubledScale->controls) {
            if (!(name < otherName) || a.container != b.container)
                continue;
            if (!a.device.intersects(b.device))
                continue;
            ++overlapsChecked;
            EXPECT_TRUE(a.layout.intersects(b.layout))
                << name.toStdString() << " and " << otherName.toStdString()
                << " overlap on the screen but not in the layout";
        }
    EXPECT_GT(overlapsChecked, 0);  // FINAL SCORE over the retreats, at least
}

TEST_F(HighDpi, CaptionsGrowWithTheScale) {
    int captions = 0;
    for (const auto& [name, measured] : normal->controls) {
        const Measured& big = doubledScale->controls.at(name);
        if (!measured.hasInk || !big.hasInk || measured.ink.isEmpty())
            continue;
        ++captions;
        const QRect expected = doubled(measured.ink);
        // Glyphs are hinted to whole pixels at each size, so allow a little either way.
        const int slack = 3 + expected.width() / 20;
        EXPECT_NEAR(big.ink.width(), expected.width(), slack) << name.toStdString();
        EXPECT_NEAR(big.ink.height(), expected.height(), 4) << name.toStdString();
        EXPECT_NEAR(big.ink.center().x(), expected.center().x(), slack) << name.toStdString();
        EXPECT_NEAR(big.ink.center().y(), expected.center().y(), 4) << name.toStdString();
    }
    EXPECT_GT(captions, 30);
}

TEST_F(HighDpi, CaptionsAreDrawnAtTheScreensResolution) {
    for (const auto& [name, measured] : doubledScale->controls) {
        if (!measured.hasInk || measured.inkedBlocks == 0)
            continue;
        // Text blown up from a picture at scale 1 would have flat 2 x 2 blocks only.
        EXPECT_GT(measured.detailedBlocks * 4, measured.inkedBlocks) << name.toStdString();
    }
}

// At a fractional scale the line is as many device pixels wide as the scale rounded, as the
// toolkit draws frames there, and no other colour shows beside it: the empty cells of the hall
// of fame keep no line of their text's colour along an edge.
TEST_F(HighDpi, LabelBordersAreOneBlackLineAtEveryScale) {
    std::vector<const ProbeRun*> runs{normal, doubledScale};
    runs.insert(runs.end(), fractionalScales.begin(), fractionalScales.end());
    int borders = 0;
    for (const ProbeRun* run : runs) {
        const bool whole = run->devicePixelRatio == qRound(run->devicePixelRatio);
        for (const auto& [name, measured] : run->controls) {
            if (measured.back.isEmpty())
                continue;
            ++borders;
            // One colour all round, and the line no thicker than the scale rounded: just inside
            // it the label's own back shows (a caption drawn at a fractional size may reach that
            // far).
            EXPECT_EQ(measured.borderLine, QStringList{QStringLiteral("#000000")})
                << name.toStdString() << " at " << run->devicePixelRatio;
            if (whole || !measured.hasInk) {
                EXPECT_EQ(measured.borderInside, QStringList{measured.back})
                    << name.toStdString() << " at " << run->devicePixelRatio;
            }
        }
    }
    EXPECT_GT(borders, 500);
}

TEST_F(HighDpi, AHallOfFameNameTooWideIsCutAtTheRightAtEitherScale) {
    const QString name = QStringLiteral("GENERALFELDMARSCHALL VON WITZLEBEN");
    for (const ProbeRun* run : {normal, doubledScale}) {
        const Measured& cell = run->controls.at(QStringLiteral("hof(1)"));
        const int scale = qRound(run->devicePixelRatio);
        EXPECT_EQ(cell.toolTip, name);
        // The cut name ends in "…", starts and ends inside the cell, clear of its border, and
        // fills it; a caption that fits ends as its last letter does.
        ASSERT_TRUE(cell.hasInk);
        EXPECT_TRUE(cell.endsLow) << run->devicePixelRatio;
        EXPECT_FALSE(run->controls.at(QStringLiteral("label(9)")).endsLow);  // "SCORE"
        EXPECT_GE(cell.ink.left(), scale);
        EXPECT_LE(cell.ink.right(), cell.device.width() - 1 - scale);
        EXPECT_GT(cell.ink.width(), cell.device.width() * 3 / 4);
        EXPECT_EQ(run->controls.at(QStringLiteral("hof(9)")).toolTip, QString());
    }
}

}  // namespace
