// Starts the window on an empty data directory at whatever QT_SCALE_FACTOR the environment
// gives, and prints as JSON what the screen would get: every control's place in device pixels,
// its place in the layout table, and for each captioned label where its text was drawn and how
// fine the drawing is. The high-DPI test runs it at two scales and compares.

#include <QApplication>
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
#include "form/dialogs.h"
#include "form/marvek_car.h"

namespace {

class SilentDialogs final : public marvek::Dialogs {
public:
    void tell(const QString&, const QString&) override {}
    bool ask(const QString&, const QString&) override { return false; }
};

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
    return {
        {"rect", rectArray(ink)}, {"inkedBlocks", inkedBlocks}, {"detailedBlocks", detailedBlocks}};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dataDirectory;
    SilentDialogs dialogs;
    const auto form = marvek::createMarvekCar(dataDirectory.path(), dialogs);
    marvek::MainWindow window(*form, [] {});
    marvek::startUp(window, *form);
    // The pop-up panels are measured shown, as the player sees them.
    form->Frame1.setVisible(true);
    form->ColFr.setVisible(true);
    form->MarvekFr.setVisible(true);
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
        if (label && !label->text().isEmpty())
            entry.insert("ink", inkOf(label, scale));
        controls.append(entry);
    }
    const QJsonObject result{{"devicePixelRatio", ratio}, {"controls", controls}};
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
