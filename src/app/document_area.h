#pragma once

#include <QFrame>

#include "form/controls.h"

namespace marvek {

// The read-me document area: the document's icon with its caption under it. The document is
// opened elsewhere, on doubleClicked.
class DocumentArea final : public QFrame {
    Q_OBJECT

public:
    DocumentArea(const ObjectArea& area, QWidget* parent);

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString caption_;
};

}  // namespace marvek
