// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessible_widgets.h"

#include <QAccessibleWidget>

#include "app/control_widgets.h"
#include "app/document_area.h"

namespace marvek {

namespace {

class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(CaptionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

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
        if ((match & QAccessible::Label) && label()->heading()) {
            if (QAccessibleInterface* heading =
                    QAccessible::queryAccessibleInterface(label()->heading()))
                found.append({heading, QAccessible::Label});
        }
        return found;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (label()->isPressable() && label()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && label()->isPressable())
            label()->press();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    CaptionLabel* label() const { return static_cast<CaptionLabel*>(widget()); }
};

class DocumentAccessible final : public QAccessibleWidget {
public:
    explicit DocumentAccessible(DocumentArea* area) : QAccessibleWidget(area, QAccessible::Link) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<DocumentArea*>(widget())->press();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    // The labels have no meta-object of their own and answer to the toolkit's class name.
    if (className == QLatin1String("QLabel")) {
        if (auto* label = dynamic_cast<CaptionLabel*>(object))
            return new LabelAccessible(label);
    }
    if (auto* area = qobject_cast<DocumentArea*>(object))
        return new DocumentAccessible(area);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

}  // namespace marvek
