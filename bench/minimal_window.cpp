// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program needs to show the MARVEK GENERAL window's content: one plain
// widget per control of the layout table (the same labels, buttons, text box and panels, with
// the same captions, places, fonts and colours), shown maximised, ended by Esc. Start-up of the
// real program is measured against this (bench/startup.sh).
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextStream>
#include <map>
#include <string>

#include "app/qt_colour.h"
#include "form/layout.h"

namespace {

// Integer division drops any fraction of a pixel. Each place and size is converted on its own, so
// the drops don't add up from one control to the next.
int pixels(int twips) {
    return twips / marvek::twipsPerPixel;
}

// The size is set in pixels at a fixed 96 per inch, so the screen's own resolution doesn't change
// it: 12 points give 12 * 96 / 72 = 16 pixels. An entry with zero or negative points takes the
// window's own size.
QFont boldArial(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(qRound((points > 0 ? points : marvek::windowLayout().points) * 96.0 / 72.0));
    return font;
}

// Without a colour the widget keeps the palette it has. Only one role of a copy of the current
// palette is changed, so a label's second call keeps the background set by its first.
void colour(QWidget* widget, QPalette::ColorRole role, const std::optional<marvek::Colour>& c) {
    if (!c)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(*c));
    widget->setPalette(palette);
}

// A negative index means a plain name; index 0 still counts, giving "Name(0)". Containers are
// looked up by this text, so it must match how the table's entries name their container.
QString controlName(const marvek::LayoutEntry& entry) {
    QString name = QString::fromLatin1(entry.name);
    if (entry.index >= 0)
        name += QStringLiteral("(%1)").arg(entry.index);
    return name;
}

// The parent owns the new widget. The caller uses the result unchecked, so each kind in the table
// needs a case here.
QWidget* makeWidget(const marvek::LayoutEntry& entry, QWidget* parent) {
    using marvek::ControlKind;
    const QString caption = QString::fromLatin1(entry.caption);
    switch (entry.kind) {
        case ControlKind::Label:
        case ControlKind::ObjectArea: {
            auto* label = new QLabel(caption, parent);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setAlignment(Qt::AlignCenter);
            // A child widget doesn't paint its own Window colour unless this is on; without it the
            // parent's background would show through.
            label->setAutoFillBackground(true);
            colour(label, QPalette::Window, entry.back);
            colour(label, QPalette::WindowText, entry.fore);
            return label;
        }
        case ControlKind::Button:
            return new QPushButton(caption, parent);
        case ControlKind::TextBox:
            return new QLineEdit(parent);
        case ControlKind::Panel: {
            auto* frame = new QFrame(parent);
            frame->setAutoFillBackground(true);
            colour(frame, QPalette::Window, entry.back);
            // Only the hall of fame is open at start-up.
            frame->setVisible(QLatin1String(entry.name) == QLatin1String("Frame2"));
            return frame;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Counting comes before the QApplication is made, so it needs no display. A kind absent from
    // the table prints as 0.
    if (argc > 1 && std::string(argv[1]) == "--count") {
        std::map<marvek::ControlKind, int> count;
        for (const marvek::LayoutEntry& entry : marvek::layoutTable())
            ++count[entry.kind];
        QTextStream(stdout) << "labels " << count[marvek::ControlKind::Label] << " buttons "
                            << count[marvek::ControlKind::Button] << " text boxes "
                            << count[marvek::ControlKind::TextBox] << " panels "
                            << count[marvek::ControlKind::Panel] << " document areas "
                            << count[marvek::ControlKind::ObjectArea] << "\n";
        return 0;
    }

    QApplication application(argc, argv);
    // Declared after the application, so the window and its children are destroyed before it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("MINIMAL WINDOW"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, toQColor(marvek::windowLayout().back));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    std::map<QString, QWidget*> containers;
    for (const marvek::LayoutEntry& entry : marvek::layoutTable()) {
        // An empty container name means the window itself. A panel must come before its contents
        // in the table, since at() throws for a name not yet stored.
        QWidget* parent = *entry.container == '\0'
                              ? &window
                              : containers.at(QString::fromLatin1(entry.container));
        QWidget* widget = makeWidget(entry, parent);
        widget->setFont(boldArial(entry.points));
        // The place is relative to the parent, panel or window.
        widget->setGeometry(pixels(entry.left), pixels(entry.top), pixels(entry.width),
                            pixels(entry.height));
        if (entry.kind == marvek::ControlKind::Panel)
            containers.emplace(controlName(entry), widget);
    }

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &application, &QApplication::quit);
    window.showMaximized();
    window.raise();
    window.activateWindow();
    return QApplication::exec();
}
