// SPDX-License-Identifier: GPL-3.0-or-later
// The window as built: every control's widget where the layout table puts it, looking as the
// table says, and stacked so that the right control lies on top where controls overlap.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "app/control_widgets.h"
#include "app/qt_colour.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

// Every control's design name in the order the window is built: containers before what they
// hold, the hall-of-fame grid hof(1) to hof(40) last.
const char* const fixedControlNames[] = {
    "Frame1",     "ColFr",      "MarvekFr",  "ComREAD",   "ComDELCAR", "label(8)",  "ComCP",
    "label(0)",   "Namtext",    "label(5)",  "LB",        "ComLBT",    "label(6)",  "gam",
    "ComGAM",     "label(11)",  "BOut",      "ComOUT",    "label(7)",  "Camp",      "ComCAMP",
    "ccs",        "CSco",       "ComSBAT",   "label(18)", "Dif",       "ComDIF",    "Warlab",
    "war",        "label(10)",  "ComECAMP",  "label(2)",  "Bat",       "Bviclab",   "BVic",
    "viclab",     "Vic",        "tviclab",   "TVic",      "label(12)", "Loss",      "label(1)",
    "Med1",       "Med2",       "Flab",      "label(23)", "ret",       "FSco",      "Frame2",
    "ComRESET",   "ComTRANS",   "ComEXIT",   "OLE1",      "ComCLOSE",  "Eng",       "Ecp",
    "Label1(1)",  "Dun",        "Label1(5)", "Tob",       "Label1(3)", "Mal",       "Label1(4)",
    "Win",        "Rus",        "Rcp",       "Label1(8)", "Kis",       "Label1(7)", "Nov",
    "Label1(10)", "Vol",        "Label1(9)", "Kli",       "Us",        "Acp",       "Label1(12)",
    "Sav",        "Label1(13)", "Oak",       "ComEX",     "Frlab(0)",  "ComBB",     "FrBB",
    "ComOK",      "ComHOF",     "label(3)",  "HOFlab",    "label(14)", "label(13)", "Hrank",
    "label(17)",  "label(4)",   "label(19)", "label(9)",
};

// The position in this list is the row in the layout table. The 95 fixed names take rows 0 to 94,
// so hof(1) is row 95 and hof(40) row 134; a control added to the table needs its name at the same
// place here.
QStringList designNames() {
    QStringList names;
    for (const char* name : fixedControlNames)
        names.push_back(QString::fromLatin1(name));
    for (int k = 1; k <= 40; ++k)
        names.push_back(QStringLiteral("hof(%1)").arg(k));
    return names;
}

// The design name of the control of each row of the layout table, in table order.
QString nameOf(std::size_t row) {
    // The list is built once, on first use. at() requires a row inside it, so the table must not
    // be longer than the list.
    static const QStringList names = designNames();
    return names.at(static_cast<qsizetype>(row));
}

// The colour a widget must show for a table colour: the table's, or the toolkit's own.
QColor expected(const std::optional<Colour>& designed, const QWidget* widget,
                QPalette::ColorRole role) {
    // Asking for the palette of this widget's class matters, since the toolkit may give labels and
    // text boxes different defaults.
    return designed ? toQColor(*designed) : QApplication::palette(widget).color(role);
}

// Tests of how the window is put together use build(); those that need it open, for clicks or for
// what lies at a point, use start().
class LayoutTest : public ViewFixture {};

TEST_F(LayoutTest, EveryControlHasItsWidgetPlacedAndDressedAsLaidOut) {
    MainWindow& window = build();
    // Checked before the loop, because names are matched to rows by position alone and a different
    // length would shift or overrun them.
    ASSERT_EQ(layoutTable().size(), static_cast<std::size_t>(designNames().size()));
    for (std::size_t row = 0; row < layoutTable().size(); ++row) {
        const LayoutEntry& entry = layoutTable()[row];
        const QString name = nameOf(row);
        SCOPED_TRACE(name.toStdString());
        QWidget* shown = window.controlWidget(name);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), name);
        // An empty container name means that the control sits directly in the window.
        QWidget* container = *entry.container == '\0'
                                 ? &window
                                 : window.controlWidget(QString::fromLatin1(entry.container));
        EXPECT_EQ(shown->parentWidget(), container);
        // The table is in twips, 15 to a pixel, and positions are relative to the container. A
        // left of 4920 and a width of 3855 give 328 and 257 pixels; the integer division drops any
        // remainder.
        EXPECT_EQ(shown->geometry(),
                  QRect(entry.left / 15, entry.top / 15, entry.width / 15, entry.height / 15));
        // A row without a size of its own gets 12 points.
        const double points = entry.points > 0 ? entry.points : 12;
        const QString caption = QString::fromLatin1(entry.caption);
        switch (entry.kind) {
            case ControlKind::Label: {
                auto* label = qobject_cast<QLabel*>(shown);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), caption);
                EXPECT_EQ(label->frameShape(), QFrame::Box);
                EXPECT_EQ(label->lineWidth(), 1);
                EXPECT_EQ(label->alignment(), Qt::AlignCenter);
                EXPECT_TRUE(label->autoFillBackground());
                EXPECT_EQ(label->palette().color(QPalette::Window),
                          expected(entry.back, label, QPalette::Window));
                EXPECT_EQ(label->palette().color(QPalette::WindowText),
                          expected(entry.fore, label, QPalette::WindowText));
                // Only the war-phase heading is reached from the keyboard here: the retreat
                // counter, the other clickable label, lies under FINAL SCORE at first.
                EXPECT_EQ(label->focusPolicy(), name == u"Warlab" ? Qt::TabFocus : Qt::NoFocus);
                break;
            }
            case ControlKind::Button: {
                auto* button = qobject_cast<QAbstractButton*>(shown);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(), caption);
                EXPECT_TRUE(button->isEnabled());
                // Buttons keep the toolkit's own colour; the table's colours are not compared for
                // them.
                EXPECT_EQ(button->palette().color(QPalette::Button),
                          QApplication::palette(button).color(QPalette::Button));
                break;
            }
            case ControlKind::TextBox: {
                auto* box = qobject_cast<QLineEdit*>(shown);
                ASSERT_NE(box, nullptr);
                // The box starts empty, so the row's caption is not used here.
                EXPECT_EQ(box->text(), QString());
                EXPECT_EQ(box->alignment(), Qt::AlignCenter);
                EXPECT_FALSE(box->isReadOnly());
                EXPECT_EQ(box->palette().color(QPalette::Base),
                          expected(entry.back, box, QPalette::Base));
                EXPECT_EQ(box->palette().color(QPalette::Text),
                          expected(entry.fore, box, QPalette::Text));
                break;
            }
            case ControlKind::Panel: {
                auto* panel = qobject_cast<QFrame*>(shown);
                ASSERT_NE(panel, nullptr);
                EXPECT_TRUE(panel->autoFillBackground());
                // There is no fallback to the toolkit's colour here: each panel row must have a
                // back colour, or there is nothing to dereference.
                EXPECT_EQ(panel->palette().color(QPalette::Window), toQColor(*entry.back));
                EXPECT_NE(panel->frameShape(), QFrame::NoFrame);
                // Frame2 starts shown and the other panels start hidden. isHidden() tells the
                // panel's own state, whereas isVisible() would also depend on the window being
                // open.
                EXPECT_EQ(!panel->isHidden(), name == u"Frame2");
                break;
            }
            case ControlKind::ObjectArea:
                EXPECT_FALSE(shown->isHidden());
                break;
        }
        // Panels and the object area are left out, as the font is checked just for controls that
        // show a caption or typed text.
        if (entry.kind != ControlKind::Panel && entry.kind != ControlKind::ObjectArea) {
            EXPECT_EQ(shown->font().family(), u"Arial");
            EXPECT_TRUE(shown->font().bold());
            // A point is 4/3 of a pixel at 96 dots per inch: 12 points give 16 pixels, and 10
            // points give 13.33, rounded to 13.
            EXPECT_EQ(shown->font().pixelSize(), qRound(points * 4 / 3));
        }
    }
}

TEST_F(LayoutTest, WindowIsTheGreenFixedWindowWithoutButtonsInItsTitleBar) {
    MainWindow& window = build();
    EXPECT_EQ(window.windowTitle(), u"MARVEK GENERAL");
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 64, 0));
    const Qt::WindowFlags flags = window.windowFlags();
    // This flag switches off the title bar's default set of hints, so what remains is what is
    // asked for by name.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    // READ ME ends at x 12015 twips and EXIT at y 8415: the client area shows them whole.
    EXPECT_EQ(MainWindow::layoutSize(), QSize(801, 561));
}

TEST_F(LayoutTest, WindowOpensMaximisedAndStaysSo) {
    MainWindow& window = start();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(window.isVisible());
    window.showNormal();
    // The return to the maximised state may need the event loop to run, so it is waited for, up to
    // two seconds, instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isMaximized(); }, 2000));
}

// True when `upper` lies above `lower` among their common parent's children.
bool liesAbove(const QWidget* upper, const QWidget* lower) {
    // With different parents `lower` would not be found, its index would be -1 and the comparison
    // below would be true; this check is what fails then.
    EXPECT_EQ(upper->parent(), lower->parent());
    const QObjectList& siblings = upper->parent()->children();
    // Qt keeps the children of a widget in stacking order, the topmost last, and moves them in the
    // list when they are raised or lowered.
    return siblings.indexOf(upper) > siblings.indexOf(lower);
}

// Both names must belong to controls in the same container, since stacking is compared among
// siblings.
struct StackingCase {
    const char* upper;
    const char* lower;
};

// The three pop-up panels are ordered among themselves: Frame1 over ColFr over MarvekFr. The pair
// of Flab and ret is what keeps the retreats covered while FINAL SCORE is wide.
constexpr StackingCase stackingCases[] = {
    {"Flab", "label(23)"},     {"Flab", "ret"},         {"HOFlab", "label(3)"},
    {"Frame1", "ColFr"},       {"ColFr", "MarvekFr"},   {"Frame1", "MarvekFr"},
    {"ComRESET", "Frame2"},    {"ComTRANS", "Frame2"},  {"ColFr", "Frame2"},
    {"Frame1", "ComDELCAR"},   {"ColFr", "ComDELCAR"},  {"ColFr", "Namtext"},
    {"MarvekFr", "ComDELCAR"}, {"MarvekFr", "Namtext"}, {"ComSBAT", "CSco"},
    {"Namtext", "label(0)"},   {"ComHOF", "label(3)"},
};

TEST_F(LayoutTest, OverlappingControlsStackAsLaidOut) {
    MainWindow& window = build();
    for (const StackingCase& row : stackingCases) {
        SCOPED_TRACE(std::string(row.upper) + " over " + row.lower);
        EXPECT_TRUE(liesAbove(window.controlWidget(QString::fromLatin1(row.upper)),
                              window.controlWidget(QString::fromLatin1(row.lower))));
    }
}

// Siblings stack from the lowest layer up, in layout order within a layer, in every container.
TEST_F(LayoutTest, EveryContainerStacksItsControlsByLayerThenInLayoutOrder) {
    MainWindow& window = build();
    // Controls are grouped by their actual parent and added in table order, which the sort below
    // relies on.
    std::map<QObject*, std::vector<std::pair<Layer, QWidget*>>> laidOut;
    for (std::size_t row = 0; row < layoutTable().size(); ++row) {
        QWidget* widget = window.controlWidget(nameOf(row));
        laidOut[widget->parent()].emplace_back(layoutTable()[row].get().layer, widget);
    }
    for (auto& [container, expected] : laidOut) {
        SCOPED_TRACE(container->objectName().toStdString());
        // The sort has to be stable, for within a layer the table order must survive. Rows A, B
        // and C in layers 0, 1 and 0 come out as A, C, B.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<QWidget*> wanted;
        for (const auto& [layer, widget] : expected)
            wanted.push_back(widget);
        std::vector<QWidget*> stacked;
        // A container may have children that are not in the table, such as the window's focus
        // ring, so they are passed over and only the laid-out controls are compared.
        for (QObject* child : container->children())
            if (std::find(wanted.begin(), wanted.end(), child) != wanted.end())
                stacked.push_back(static_cast<QWidget*>(child));
        EXPECT_EQ(stacked, wanted);
    }
}

TEST_F(LayoutTest, ButtonsPanelsAndTheNameBoxLieAboveEveryLabelBesideThem) {
    MainWindow& window = build();
    const auto table = layoutTable();
    // Each control that is not a label is compared with each label in the same container, whether
    // or not the two overlap, so moving one in the table later cannot put it under a label.
    for (std::size_t u = 0; u < table.size(); ++u) {
        const LayoutEntry& upper = table[u];
        if (upper.kind == ControlKind::Label)
            continue;
        for (std::size_t l = 0; l < table.size(); ++l) {
            const LayoutEntry& lower = table[l];
            // One side is made a QByteArray so that the names are compared by their text; two
            // plain char pointers would be compared by address.
            if (lower.kind != ControlKind::Label || QByteArray(upper.container) != lower.container)
                continue;
            SCOPED_TRACE((nameOf(u) + QStringLiteral(" over ") + nameOf(l)).toStdString());
            EXPECT_TRUE(
                liesAbove(window.controlWidget(nameOf(u)), window.controlWidget(nameOf(l))));
        }
    }
}

TEST_F(LayoutTest, PopUpPanelsLieAboveEveryOtherTopLevelControl) {
    MainWindow& window = build();
    const char* panels[] = {"Frame1", "ColFr", "MarvekFr"};
    for (const char* panel : panels) {
        for (std::size_t row = 0; row < layoutTable().size(); ++row) {
            const LayoutEntry& lower = layoutTable()[row];
            const QString lowerName = nameOf(row);
            // Frame2 is a panel too but part of the ordinary window, so it counts among the
            // controls that must lie below. The exclusion also keeps a pop-up from being compared
            // with itself.
            const bool otherPopUp = lower.kind == ControlKind::Panel && lowerName != u"Frame2";
            // Controls inside a container have another parent, so their place in the stack cannot
            // be compared with the panel's.
            if (*lower.container != '\0' || otherPopUp)
                continue;
            SCOPED_TRACE(std::string(panel) + " over " + lowerName.toStdString());
            EXPECT_TRUE(liesAbove(window.controlWidget(QString::fromLatin1(panel)),
                                  window.controlWidget(lowerName)));
        }
    }
}

TEST_F(LayoutTest, TheWideFinalScoreLabelTakesClicksOnTheCoveredRetreats) {
    MainWindow& window = start();
    QWidget* ret = window.controlWidget(QStringLiteral("ret"));
    const QPoint middleOfRet = ret->geometry().center();
    // childAt() gives the topmost visible child at a point, which is also the widget a real click
    // there would reach.
    EXPECT_EQ(window.childAt(middleOfRet), window.controlWidget(QStringLiteral("Flab")));
    // A click that got through to the counter would empty it, so the 3 must still be there
    // afterwards.
    form().ret.setCaption(QStringLiteral("3"));
    clickWindowAt(middleOfRet);
    EXPECT_EQ(form().ret.caption(), u"3");
}

TEST_F(LayoutTest, ReadMePanelLiesOnTopWhereItCoversTheCollapsePanel) {
    MainWindow& window = start();
    form().ColFr.show();
    form().Frame1.show();
    const QPoint inBoth(10, 10);
    QWidget* top = window.childAt(inBoth);
    ASSERT_NE(top, nullptr);
    // childAt() goes down to the innermost widget, so the point may give the panel itself or a
    // control directly inside it; either shows that Frame1 is on top.
    EXPECT_TRUE(top == window.controlWidget(QStringLiteral("Frame1")) ||
                top->parentWidget() == window.controlWidget(QStringLiteral("Frame1")));
}

TEST_F(LayoutTest, TheCollapsePanelCoversTheHallOfFameAndItsCloseButtonWorksThere) {
    MainWindow& window = start();
    form().ColFr.show();
    QWidget* close = window.controlWidget(QStringLiteral("ComEX"));
    // The button's own coordinates are converted to the window's, because it sits inside the panel
    // and its geometry() is relative to that.
    const QPoint inWindow = close->mapTo(&window, close->rect().center());
    // Confirms that the hall of fame really lies under this point; otherwise finding the button
    // there would say nothing about which is on top.
    EXPECT_TRUE(window.controlWidget(QStringLiteral("Frame2"))->geometry().contains(inWindow));
    EXPECT_EQ(window.childAt(inWindow), close);
}

}  // namespace
}  // namespace marvek::testing
