// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the window on an empty data directory at whatever QT_SCALE_FACTOR the environment
// gives, and prints as JSON what the screen would get: every control's place in device pixels,
// its place in the layout table, for each label the colours of its border line and just inside
// it, and for each captioned label where its text was drawn, how fine the drawing is, and its
// tooltip. The first hall-of-fame name is one too wide for its cell. The high-DPI test runs it
// at two scales and compares.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "app/start_up.h"
#include "core/form_setup.h"
#include "form/marvek_car.h"
#include "support/scripted_dialogs.h"

namespace {

QJsonArray rectArray(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) >
           90;
}

// Where the caption's ink lies inside the label, in device pixels, and how many of the
// logical-pixel blocks touched by ink are not one flat colour: text drawn at the screen's
// resolution has detail finer than a logical pixel, text blown up from a smaller picture has
// none.
QJsonObject inkOf(QLabel* label, int scale) {
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int margin = 2 * scale;  // the frame and a pixel of room inside it
    const QRgb back = image.pixel(margin, margin);
    QRect ink;
    for (int y = margin; y < image.height() - margin; ++y)
        for (int x = margin; x < image.width() - margin; ++x)
            if (differs(image.pixel(x, y), back))
                ink |= QRect(x, y, 1, 1);
    int inkedBlocks = 0;
    int detailedBlocks = 0;
    if (!ink.isEmpty() && scale > 1) {
        for (int y = ink.top() / scale * scale; y + scale <= ink.bottom() + 1; y += scale)
            for (int x = ink.left() / scale * scale; x + scale <= ink.right() + 1; x += scale) {
                bool inked = false;
                bool flat = true;
                const QRgb first = image.pixel(x, y);
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const QRgb pixel = image.pixel(x + dx, y + dy);
                        inked = inked || differs(pixel, back);
                        flat = flat && pixel == first;
                    }
                inkedBlocks += inked ? 1 : 0;
                detailedBlocks += inked && !flat ? 1 : 0;
            }
    }
    // Whether the text ends low, as "…" does: in its last two logical pixels of width, ink only
    // in the bottom third of its height.
    bool endsLow = !ink.isEmpty();
    for (int x = ink.right() - 2 * scale + 1; endsLow && x <= ink.right(); ++x)
        for (int y = ink.top(); y < ink.bottom() - ink.height() / 3; ++y)
            if (differs(image.pixel(x, y), back))
                endsLow = false;
    return {{"rect", rectArray(ink)},
            {"inkedBlocks", inkedBlocks},
            {"detailedBlocks", detailedBlocks},
            {"endsLow", endsLow}};
}

// The colours of the label's border line, one logical pixel wide, and of the pixels just inside
// it where no text reaches (beside the top and bottom edges, and the side edges near a corner).
QJsonObject borderOf(QLabel* label, int scale) {
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList line;
    QStringList inside;
    const auto note = [](QStringList& seen, QRgb pixel) {
        const QString name = QColor(pixel).name();
        if (!seen.contains(name))
            seen.append(name);
    };
    const int w = image.width();
    const int h = image.height();
    for (int d = 0; d < scale; ++d) {
        for (int x = 0; x < w; ++x) {
            note(line, image.pixel(x, d));
            note(line, image.pixel(x, h - 1 - d));
        }
        for (int y = 0; y < h; ++y) {
            note(line, image.pixel(d, y));
            note(line, image.pixel(w - 1 - d, y));
        }
    }
    for (int x = scale; x < w - scale; ++x) {
        note(inside, image.pixel(x, scale));
        note(inside, image.pixel(x, h - 1 - scale));
    }
    for (int y = scale; y < 2 * scale + 1; ++y) {
        note(inside, image.pixel(scale, y));
        note(inside, image.pixel(w - 1 - scale, y));
    }
    return {{"line", QJsonArray::fromStringList(line)},
            {"inside", QJsonArray::fromStringList(inside)},
            {"back", label->palette().color(QPalette::Window).name()}};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dataDirectory;
    // No box is shown; a question would be answered No.
    marvek::testing::ScriptedDialogs dialogs{[](const QString&) { return false; }};
    const auto form = marvek::createMarvekCar(dataDirectory.path(), dialogs);
    marvek::MainWindow window(*form, [] {});
    marvek::startUp(window, *form);
    // The pop-up panels are measured shown, as the player sees them.
    form->Frame1.setVisible(true);
    form->ColFr.setVisible(true);
    form->MarvekFr.setVisible(true);
    form->hof(1).setCaption(QStringLiteral("GENERALFELDMARSCHALL VON WITZLEBEN"));
    form->hof(9).setCaption(QStringLiteral("ROMMEL"));
    QApplication::processEvents();

    const qreal ratio = window.devicePixelRatioF();
    const int scale = qRound(ratio);
    QJsonArray controls;
    for (const auto& control : form->controls()) {
        const marvek::LayoutEntry& layout = control->layout();
        QWidget* widget = window.controlWidget(control->name());
        if (!widget) {
            std::fprintf(stderr, "no widget for %s\n", qPrintable(control->name()));
            return 1;
        }
        const QRect logical(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        const QRect device(logical.topLeft() * ratio, logical.size() * ratio);
        QJsonObject entry{
            {"name", control->name()},
            {"container", QString::fromLatin1(layout.container)},
            {"layer", static_cast<int>(layout.layer)},
            {"device", rectArray(device)},
            {"layout", QJsonArray{layout.left, layout.top, layout.width, layout.height}},
        };
        auto* label = qobject_cast<QLabel*>(widget);
        if (label)
            entry.insert("border", borderOf(label, scale));
        if (label && !label->text().isEmpty()) {
            entry.insert("ink", inkOf(label, scale));
            entry.insert("toolTip", label->toolTip());
        }
        controls.append(entry);
    }
    const QJsonObject result{{"devicePixelRatio", ratio}, {"controls", controls}};
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
