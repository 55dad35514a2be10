#include "app/main_window.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <vector>

#include "app/control_widgets.h"
#include "app/document_area.h"
#include "app/qt_colour.h"
#include "app/read_me.h"
#include "app/window_menu.h"
#include "core/reactions.h"
#include "form/marvek_car.h"
#include "form/window_reactions.h"
#include "undo/undo_keys.h"

namespace marvek {

namespace {

const QString exitButtonName = QStringLiteral("ComEXIT");
const QString nameBoxName = QStringLiteral("Namtext");

bool takesFocus(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::TextBox;
}

}  // namespace

MainWindow::MainWindow(MarvekCar& form, std::function<void()> quit, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form_(form),
      quit_(std::move(quit)),
      history_(form),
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

    buildWidgets();
    stackByLayer();
    setTabOrder();

    // Esc ends the program wherever the focus is, the name box included.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &MainWindow::end);
    installUndoKeys(this, history_);
    auto* historyKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    historyKey->setContext(Qt::WindowShortcut);
    connect(historyKey, &QShortcut::activated, this, &MainWindow::openHistory);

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
                if (clickReaction(name)) {
                    label->installEventFilter(this);
                    clickableLabels_.emplace(label, name);
                }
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
                connect(box, &QLineEdit::textEdited, this,
                        [this](const QString& text) { form_.Namtext.setText(text); });
                widget = box;
                break;
            }
            case ControlKind::Panel:
                widget = new PanelFrame(static_cast<const Panel&>(control), container);
                break;
            case ControlKind::ObjectArea: {
                auto* area = new DocumentArea(static_cast<const ObjectArea&>(control), container);
                connect(area, &DocumentArea::doubleClicked, this, &MainWindow::openReadMe);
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
    // Widgets in layout order, raised from the lowest layer up: among siblings a higher layer
    // ends on top, and within a layer the layout order decides.
    std::vector<std::pair<Layer, QWidget*>> order;
    for (const Control* control : form_.controls())
        order.emplace_back(control->layout().layer, widgets_.at(control));
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [layer, widget] : order)
        widget->raise();
}

void MainWindow::setTabOrder() {
    std::vector<QWidget*> chain{controlWidget(nameBoxName), controlWidget(exitButtonName)};
    for (const Control* control : form_.controls()) {
        QWidget* widget = widgets_.at(control);
        if (takesFocus(control->kind()) &&
            std::find(chain.begin(), chain.end(), widget) == chain.end())
            chain.push_back(widget);
    }
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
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
        case ControlKind::Panel:
            static_cast<PanelFrame*>(widget)->showState(static_cast<const Panel&>(control));
            break;
        case ControlKind::ObjectArea:
            break;
    }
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
    history_.click(controlName);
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

void MainWindow::setHistoryReader(HistoryReader reader) {
    historyWindow_.setReader(std::move(reader));
}

void MainWindow::historyChanged() {
    historyWindow_.refresh();
}

void MainWindow::openHistory() {
    QString reason;
    if (!historyWindow_.open(&reason))
        form_.dialogs().tell(
            QStringLiteral("THE CAMPAIGN HISTORY CANNOT BE SHOWN:\n%1").arg(reason), warningTitle);
}

void MainWindow::openDataFolder() {
    const QString folder = form_.dataDirectory();
    if (!openDocument_(QUrl::fromLocalFile(folder)))
        form_.dialogs().tell(QStringLiteral("THE DATA FOLDER COULD NOT BE OPENED:\n%1")
                                 .arg(QDir::toNativeSeparators(folder)),
                             warningTitle);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    WindowMenuActions actions;
    actions.openHistory = [this] { openHistory(); };
    actions.undo = [this] { history_.undo(); };
    actions.redo = [this] { history_.redo(); };
    actions.openDataFolder = [this] { openDataFolder(); };
    actions.canUndo = history_.canUndo() && !history_.busy();
    actions.canRedo = history_.canRedo() && !history_.busy();
    QMenu* menu = windowMenu(actions, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void MainWindow::openReadMe() {
    marvek::openReadMe(form_.dataDirectory(), form_.dialogs(), openDocument_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto it = clickableLabels_.find(watched);
    if (it == clickableLabels_.end())
        return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    // The press is taken so that the release comes to the same label; a click is a release
    // over the label that was pressed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
        const QString name = it->second;
        click(name);
    }
    return true;
}

}  // namespace marvek
