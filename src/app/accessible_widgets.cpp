// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessible_widgets.h"

#include <QAccessibleWidget>

#include "app/control_widgets.h"
#include "app/document_area.h"

namespace marvek {

namespace {

// A widget that Space or Enter presses: the same press offered to screen readers.
class PressableAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // The press action goes in front of the toolkit's own actions and is left out while the widget
    // does not offer it.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (offersPress())
            names.prepend(pressAction());
        return names;
    }

    // press() is tried only for the press action. When it returns false, or for another action,
    // the toolkit's handling takes over.
    void doAction(const QString& action) override {
        if (action != pressAction() || !press())
            QAccessibleWidget::doAction(action);
    }

    // The keys are given whether or not a press is offered at the moment; they match the keys the
    // label takes in its own key handler.
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    // Asked again at each query of the action names, so the answer can change with the widget's
    // state.
    virtual bool offersPress() const = 0;
    // Presses the widget where it can be pressed; false where it cannot.
    virtual bool press() = 0;
};

class LabelAccessible final : public PressableAccessible {
public:
    explicit LabelAccessible(CaptionLabel* label)
        : PressableAccessible(label, QAccessible::StaticText) {}

    // The label keeps its shortened caption apart from text(), so the name read out is the uncut
    // one. The description is fetched at each query and so follows the caption.
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return label()->text();
            case QAccessible::Description:
                return label()->describedAs();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // The toolkit's relations are kept and the heading is added only when the caller's filter
        // asks for labels and the label has a heading.
        if ((match & QAccessible::Label) && label()->heading()) {
            if (QAccessibleInterface* heading =
                    QAccessible::queryAccessibleInterface(label()->heading()))
                found.append({heading, QAccessible::Label});
        }
        return found;
    }

protected:
    bool offersPress() const override { return label()->isPressable() && label()->isEnabled(); }
    bool press() override {
        if (!label()->isPressable())
            return false;
        label()->press();
        return true;
    }

private:
    // The cast holds because the constructor accepts nothing but a CaptionLabel.
    CaptionLabel* label() const { return static_cast<CaptionLabel*>(widget()); }
};

class DocumentAccessible final : public PressableAccessible {
public:
    explicit DocumentAccessible(DocumentArea* area)
        : PressableAccessible(area, QAccessible::Link) {}

protected:
    // Unlike a label, the document area offers its press at all times.
    bool offersPress() const override { return true; }
    bool press() override {
        static_cast<DocumentArea*>(widget())->press();
        return true;
    }
};

// Called by the toolkit with a class name and the object. Null means "not ours" and lets the
// toolkit go on to its other factories or defaults.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    // The labels have no meta-object of their own and answer to the toolkit's class name.
    if (className == QLatin1String("QLabel")) {
        // A plain QLabel arrives under the same class name, so the C++ type has to be tested; one
        // that is no CaptionLabel falls through to null.
        if (auto* label = dynamic_cast<CaptionLabel*>(object))
            return new LabelAccessible(label);
    }
    if (auto* area = qobject_cast<DocumentArea*>(object))
        return new DocumentAccessible(area);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    // A function-local static is initialised once, so later calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

}  // namespace marvek
