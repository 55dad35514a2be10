// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <string_view>
#include <vector>

#include "app/accessible_texts.h"
#include "app/accessible_widgets.h"
#include "app/control_widgets.h"
#include "app/document_area.h"
#include "app/focus_ring.h"
#include "app/qt_colour.h"
#include "app/read_me.h"
#include "app/undo_keys.h"
#include "app/window_menu.h"
#include "core/reactions.h"
#include "form/marvek_car.h"
#include "form/name_bound.h"
#include "form/window_reactions.h"

namespace marvek {

namespace {

const QString exitButtonName = QStringLiteral("ComEXIT");
const QString nameBoxName = QStringLiteral("Namtext");

// The tab order: the name box and EXIT first, then block by block as the window reads: the
// campaign data (title row, the left block, the right block), the personal record, the hall
// of fame, and last the pop-up panels' own controls, reached only while their panel is shown.
constexpr const char* tabOrder[] = {
    "Namtext",   "ComEXIT",                                  //
    "ComDELCAR", "ComCP",    "ComREAD",                      // title row
    "ComGAM",    "ComCAMP",  "ComDIF",                       // name, game, type, difficulty
    "ComLBT",    "ComOUT",   "ComSBAT",  "Warlab",           // battle, score, war phase
    "ComECAMP",  "ret",                                      // personal record
    "ComHOF",    "ComRESET", "ComTRANS",                     // hall of fame
    "OLE1",      "ComCLOSE", "ComEX",    "ComBB",  "ComOK",  // the panels
};

// Where the focus goes back to when a pop-up panel that held it closes.
struct PanelOpener {
    const char* panel;
    const char* opener;
};
constexpr PanelOpener panelOpeners[] = {
    {"Frame1", "ComREAD"},
    {"ColFr", "ComCP"},
    {"MarvekFr", "ComECAMP"},
};

const char* openerOf(const QString& panel) {
    for (const PanelOpener& row : panelOpeners)
        if (panel == QLatin1String(row.panel))
            return row.opener;
    return nullptr;
}

bool focusIsInside(const QWidget* widget) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

bool acceptsTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
           widget->isVisibleTo(widget->window());
}

}  // namespace

MainWindow::MainWindow(MarvekCar& form, std::function<void()> quit, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form_(form),
      quit_(std::move(quit)),
      undo_(form),
      openDocument_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      historyWindow_(this) {
    const WindowLayout& window = windowLayout();
    setWindowTitle(QString::fromLatin1(window.caption));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(window.back));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(controlFont(window.points));
    resize(layoutSize());

    installAccessibleInterfaces();
    buildWidgets();
    stackByLayer();
    setTabOrder();
    describeForScreenReaders();
    updateCovering();
    auto* ring = new FocusRing(this);
    for (const char* name : tabOrder)
        ring->watch(controlWidget(QString::fromLatin1(name)));

    // Esc ends the program wherever the focus is, the name box included.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &MainWindow::end);
    WindowActionRuns runs;
    runs.openHistory = [this] { openHistory(); };
    runs.undo = [this] {
        if (historyWindow_.undoOwnStep())
            return;
        const QString step = undo_.undoName();
        if (undo_.undo())
            historyWindow_.mainWindowStepTaken(QStringLiteral("Undone: ") + step);
        historyWindow_.hallOfFameMayHaveChanged();
    };
    runs.redo = [this] {
        if (historyWindow_.redoOwnStep())
            return;
        const QString step = undo_.redoName();
        if (undo_.redo())
            historyWindow_.mainWindowStepTaken(QStringLiteral("Redone: ") + step);
        historyWindow_.hallOfFameMayHaveChanged();
    };
    runs.openDataFolder = [this] { openDataFolder(); };
    actions_ = addWindowActions(this, runs);
    letTypingUndoFirst(actions_.undo, actions_.redo);

    form_.setChangeObserver([this](const Control& control) { showControl(control); });
}

MainWindow::~MainWindow() {
    form_.setChangeObserver(nullptr);
}

QSize MainWindow::layoutSize() {
    int right = 0;
    int bottom = 0;
    for (const LayoutEntry& entry : layoutTable()) {
        if (*entry.container != '\0')
            continue;
        right = std::max(right, entry.left + entry.width);
        bottom = std::max(bottom, entry.top + entry.height);
    }
    return {pixels(right), pixels(bottom)};
}

QWidget* MainWindow::controlWidget(const QString& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void MainWindow::setDocumentOpener(DocumentOpener open) {
    openDocument_ = std::move(open);
}

void MainWindow::buildWidgets() {
    for (const Control* each : form_.controls()) {
        const Control& control = *each;
        const LayoutEntry& layout = control.layout();
        QWidget* container =
            *layout.container == '\0' ? this : controlWidget(QString::fromLatin1(layout.container));
        QWidget* widget = nullptr;
        const QString name = control.name();
        switch (control.kind()) {
            case ControlKind::Label: {
                auto* label = new CaptionLabel(static_cast<const Label&>(control), container);
                if (clickReaction(name))
                    label->setPressHandler([this, name] { click(name); });
                // Names in the hall of fame may be longer than their cell.
                if (layout.name == std::string_view("hof") && layout.index % hofColumns == 1)
                    label->setElidedAtRight(true);
                widget = label;
                break;
            }
            case ControlKind::Button: {
                auto* button = new ControlButton(static_cast<const Button&>(control), container);
                connect(button, &QPushButton::clicked, this, [this, name] { click(name); });
                widget = button;
                break;
            }
            case ControlKind::TextBox: {
                auto* box = new NameBox(static_cast<const TextBox&>(control), container);
                // Only the player's typing goes to the form; the form's own changes come back
                // through the observer and are not typing.
                connect(box, &QLineEdit::textEdited, this, &MainWindow::nameTyped);
                widget = box;
                break;
            }
            case ControlKind::Panel:
                widget = new PanelFrame(static_cast<const Panel&>(control), container);
                break;
            case ControlKind::ObjectArea: {
                auto* area = new DocumentArea(static_cast<const ObjectArea&>(control), container);
                connect(area, &DocumentArea::openRequested, this, &MainWindow::openReadMe);
                widget = area;
                break;
            }
        }
        widget->setObjectName(name);
        widgets_.emplace(&control, widget);
        byName_.emplace(name, widget);
    }
}

void MainWindow::stackByLayer() {
    // Among siblings a higher layer ends on top, and within a layer the layout order decides.
    // Each widget was made above its siblings made before it, so raising the widgets of each
    // container from the lowest layer up gives that order; the run at the bottom that is made
    // in that order already (the lowest layer's widgets at least) needs no raise.
    std::map<QWidget*, std::vector<std::pair<Layer, QWidget*>>> byContainer;
    for (const Control* control : form_.controls()) {
        QWidget* widget = widgets_.at(control);
        byContainer[widget->parentWidget()].emplace_back(control->layout().layer, widget);
    }
    for (auto& [container, made] : byContainer) {
        std::vector<std::pair<Layer, QWidget*>> order = made;
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t inPlace = 0;
        for (std::size_t place = 0; inPlace < order.size(); ++place) {
            while (place < made.size() && made[place].second != order[inPlace].second)
                ++place;
            if (place == made.size())
                break;
            ++inPlace;
        }
        for (std::size_t i = inPlace; i < order.size(); ++i)
            order[i].second->raise();
    }
}

void MainWindow::setTabOrder() {
    std::vector<QWidget*> chain;
    for (const char* name : tabOrder)
        chain.push_back(controlWidget(QString::fromLatin1(name)));
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::describeForScreenReaders() {
    for (const auto& owned : form_.controls()) {
        const Control& control = *owned;
        QWidget* widget = widgets_.at(&control);
        if (const QString name = marvek::accessibleName(form_, control); !name.isEmpty())
            widget->setAccessibleName(name);
        const QString heading = headingName(control.name());
        if (auto* label = dynamic_cast<CaptionLabel*>(widget)) {
            // Asked for only when a screen reader reads the label: nothing is built at start.
            label->setAccessibleTexts(
                [this, &control] { return marvek::accessibleDescription(form_, control); },
                heading.isEmpty() ? nullptr : controlWidget(heading));
        } else {
            if (const QString words = marvek::accessibleDescription(form_, control);
                !words.isEmpty())
                widget->setAccessibleDescription(words);
            // The toolkit tells a screen reader which label names a text box through its buddy.
            if (auto* headingLabel = qobject_cast<QLabel*>(controlWidget(heading)))
                headingLabel->setBuddy(widget);
        }
    }
}

bool MainWindow::isCovered(const Control& control) const {
    // Overlap is decided among the window's own children: a control inside a panel is as
    // high as its panel.
    const auto topLevel = [this](const Control& c) -> const Control& {
        const char* container = c.layout().container;
        return *container == '\0' ? c : *form_.control(QString::fromLatin1(container));
    };
    const Control& own = topLevel(control);
    const QWidget* widget = widgets_.at(&control);
    const QRect place(widget->mapTo(this, QPoint(0, 0)), widget->size());
    for (const auto& owned : form_.controls()) {
        const Control& other = *owned;
        if (*other.layout().container != '\0' || &other == &own ||
            other.layout().layer <= own.layout().layer)
            continue;
        const QWidget* over = widgets_.at(&other);
        if (!over->isHidden() && over->geometry().intersects(place))
            return true;
    }
    return false;
}

void MainWindow::updateCovering() {
    bool focusCovered = false;
    for (const char* name : tabOrder) {
        const Control& control = *form_.control(QString::fromLatin1(name));
        QWidget* widget = widgets_.at(&control);
        const bool covered = isCovered(control);
        if (auto* button = dynamic_cast<ControlButton*>(widget))
            button->setCovered(covered);
        else if (auto* box = dynamic_cast<NameBox*>(widget))
            box->setCovered(covered);
        else if (auto* area = qobject_cast<DocumentArea*>(widget))
            area->setCovered(covered);
        else if (auto* label = dynamic_cast<CaptionLabel*>(widget))
            label->setCovered(covered);
        focusCovered = focusCovered || (covered && widget->hasFocus());
    }
    if (focusCovered)
        focusNextChild();
}

void MainWindow::followPanel(const Panel& panel, bool focusWasInside) {
    QWidget* frame = widgets_.at(&panel);
    if (panel.isVisible()) {
        // An opened panel takes the focus to its first control, as a dialog would.
        if (!focusIsInside(this))
            return;
        for (const char* name : tabOrder) {
            QWidget* candidate = controlWidget(QString::fromLatin1(name));
            if (frame->isAncestorOf(candidate) && acceptsTab(candidate)) {
                candidate->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        return;
    }
    if (!focusWasInside)
        return;
    // A closed panel gives the focus back to the button that opens it.
    const char* opener = openerOf(panel.name());
    QWidget* back = opener ? controlWidget(QString::fromLatin1(opener)) : nullptr;
    if (back && acceptsTab(back))
        back->setFocus(Qt::TabFocusReason);
    else
        focusFirstInTabOrder();
}

void MainWindow::focusFirstInTabOrder() {
    QWidget* first = controlWidget(nameBoxName);
    if (first->focusPolicy() & Qt::TabFocus)
        first->setFocus(Qt::TabFocusReason);
    else
        controlWidget(exitButtonName)->setFocus(Qt::TabFocusReason);
}

void MainWindow::showControl(const Control& control) {
    QWidget* widget = widgets_.at(&control);
    switch (control.kind()) {
        case ControlKind::Label:
            static_cast<CaptionLabel*>(widget)->showState(static_cast<const Label&>(control));
            break;
        case ControlKind::Button:
            static_cast<ControlButton*>(widget)->showState(static_cast<const Button&>(control));
            break;
        case ControlKind::TextBox:
            static_cast<NameBox*>(widget)->showState(static_cast<const TextBox&>(control));
            break;
        case ControlKind::Panel: {
            const auto& panel = static_cast<const Panel&>(control);
            const bool wasShown = !widget->isHidden();
            const bool focusWasInside = focusIsInside(widget);
            static_cast<PanelFrame*>(widget)->showState(panel);
            if (wasShown != panel.isVisible()) {
                updateCovering();
                followPanel(panel, focusWasInside);
            }
            break;
        }
        case ControlKind::ObjectArea:
            break;
    }
    // FINAL SCORE moves over the retreats and off them again.
    if (control.layout().layer == Layer::CoveringLabel && *control.layout().container == '\0')
        updateCovering();
}

void MainWindow::click(const QString& controlName) {
    if (controlName == exitButtonName) {
        end();
        return;
    }
    const auto* button = dynamic_cast<const Button*>(form_.control(controlName));
    if (button && !button->isEnabled())
        return;
    // Through the history, so that the actions that write files can be undone.
    undo_.click(controlName);
    historyWindow_.hallOfFameMayHaveChanged();
}

void MainWindow::end() {
    // Asks first when a save failed: the battles it held would be lost without a word.
    if (mayEnd(form_))
        quit_();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool restored = (change->oldState() & Qt::WindowMaximized) &&
                          !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    // Put back after the window manager has finished restoring, not in the middle of it.
    if (restored)
        QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
}

void MainWindow::nameTyped(const QString& text) {
    const QString kept = withinNameBound(text);
    form_.Namtext.setText(kept);
    if (kept.size() == text.size())
        return;
    // Said once the paste is done: the box is not left in the middle of its own edit.
    QTimer::singleShot(0, this, [this, characters = kept.toUcs4().size()] {
        form_.dialogs().tell(
            QStringLiteral("THE NAME IS TOO LONG: ONLY ITS FIRST %1 CHARACTERS ARE KEPT.")
                .arg(characters),
            warningTitle);
    });
}

void MainWindow::setHistoryAccess(std::unique_ptr<HistoryAccess> access) {
    historyWindow_.setAccess(std::move(access));
}

void MainWindow::historyChanged() {
    historyWindow_.refresh();
}

void MainWindow::openHistory() {
    QString reason;
    if (!historyWindow_.open(&reason)) {
        form_.dialogs().tell(
            QStringLiteral("THE CAMPAIGN HISTORY CANNOT BE SHOWN:\n%1").arg(reason), warningTitle);
        return;
    }
    // Undo and redo of the main window's actions work there too, as the menu has them.
    historyWindow_.window()->addActions({actions_.undo, actions_.redo});
}

void MainWindow::openDataFolder() {
    const QString folder = form_.dataDirectory();
    if (!openDocument_(QUrl::fromLocalFile(folder)))
        form_.dialogs().tell(QStringLiteral("THE DATA FOLDER COULD NOT BE OPENED:\n%1")
                                 .arg(QDir::toNativeSeparators(folder)),
                             warningTitle);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = windowMenu(actions_, undo_.busy() ? QString() : undo_.undoName(),
                             undo_.busy() ? QString() : undo_.redoName(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void MainWindow::openReadMe() {
    marvek::openReadMe(form_.dataDirectory(), form_.dialogs(), openDocument_);
}

}  // namespace marvek
