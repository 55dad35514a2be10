// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "history/history_records.h"

// The career view: every campaign the filter shows that has a final score, at the date it
// ended and the height of that score, one marker shape per game in the colour of the war's
// outcome, with each game's best and average final score as lines across. A click on a marker
// picks its campaign. Drawn by hand: twenty thousand markers draw in a few milliseconds, on
// any platform, the offscreen one included.
namespace marvek::history_view {

// The colour a war outcome is drawn in; one the program does not know, dark grey.
QColor warOutcomeColour(const QString& outcome);

class CareerChart final : public QWidget {
public:
    explicit CareerChart(QWidget* parent);

    // The campaigns of `campaigns` that `shown` accepts: the filter's, as the table's rows.
    void setCampaigns(const std::vector<history::CampaignRecord>& campaigns,
                      const history::CampaignShown& shown);
    // The campaign drawn ringed: the one the window shows.
    void setSelected(std::optional<qint64> campaign);
    // Called with the campaign of the marker the player clicked.
    void onPicked(std::function<void(qint64)> picked) { picked_ = std::move(picked); }

    int markerCount() const { return static_cast<int>(markers_.size()); }
    // Where the campaign's marker is drawn; none where it has none.
    std::optional<QPointF> markerPlace(qint64 campaign) const;
    // Each game's best and average, as drawn: "MARVEK I: best 6120, average 5252.5".
    QStringList lineLabels() const;

    QSize sizeHint() const override { return {400, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Marker {
        qint64 campaign;
        qint64 ended;  // milliseconds since the epoch
        double score;
        int shape;  // the game's
        QRgb colour;
        QString name;  // the player's, for the tooltip
    };
    struct GameLine {
        QString game;
        int shape;
        double best;
        double average;
    };
    QRectF plotArea() const;
    QPointF placeOf(const Marker& marker) const;
    const QPixmap& markerPicture(int shape, QRgb colour) const;
    void pick(qint64 campaign);
    const Marker* markerAt(QPointF at) const;

    std::vector<Marker> markers_;
    std::vector<GameLine> lines_;
    std::vector<QRgb> outcomeColours_;  // the colours drawn, for the legend
    QStringList outcomeNames_;
    qint64 earliest_ = 0;
    qint64 latest_ = 0;
    double low_ = 0;
    double high_ = 0;
    double scoreStep_ = 1;
    std::optional<qint64> selected_;
    std::function<void(qint64)> picked_;
    // By shape, colour and the screen's pixel ratio (the window may move to another screen).
    mutable std::map<std::tuple<int, QRgb, qreal>, QPixmap> pictures_;
};

}  // namespace marvek::history_view
