// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The items of a filter's choice: first "any" (no value), then one per value, each shown
// through a function of its own. The values are set all at once: a long history offers
// thousands of players, which item by item cost a signal and an allocation each.
namespace marvek::history_view {

class ChoiceList final : public QAbstractListModel {
public:
    using Shown = QString (*)(const QString& value);
    ChoiceList(QString any, Shown shown, QObject* parent);

    const QStringList& values() const { return values_; }
    void setValues(QStringList values);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The shown text, and as Qt::UserRole the value (none for "any").
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString any_;
    Shown shown_;
    QStringList values_;
};

}  // namespace marvek::history_view
