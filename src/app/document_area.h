// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

#include "form/controls.h"

namespace marvek {

// The read-me document area: the document's icon with its caption under it. The document is
// opened elsewhere, on openRequested: a double click, Space or Enter while it has the focus
// (it is in the tab order while nothing covers it), or a screen reader's press action.
class DocumentArea final : public QFrame {
    Q_OBJECT

public:
    DocumentArea(const ObjectArea& area, QWidget* parent);

    void press() { Q_EMIT openRequested(); }
    void setCovered(bool covered);

Q_SIGNALS:
    void openRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString caption_;
};

}  // namespace marvek
