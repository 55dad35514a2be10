// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/career_chart.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>

#include "campaign/vocabulary.h"
#include "history_window/chart_axes.h"
#include "history_window/shown_values.h"

namespace marvek::history_view {

namespace {

struct WarOutcomeColour {
    const QString& outcome;
    QRgb colour;
};

// From the best end of a war to the worst, as the battles' outcomes are coloured: blues and
// greens for victories, orange for a peace, reds for a lost war, greys for a general gone.
const std::array<WarOutcomeColour, 9> warOutcomeColours{{
    {warTexts::majVictory, qRgb(0x1f, 0x4e, 0xb4)},
    {warTexts::victory, qRgb(0x13, 0x8a, 0x36)},
    {warTexts::minVictory, qRgb(0x7c, 0xc4, 0x2c)},
    {warTexts::endOfWar, qRgb(0x6a, 0x1b, 0x9a)},
    {warTexts::negotiations, qRgb(0xe6, 0x7e, 0x00)},
    {warTexts::defeat, qRgb(0xc6, 0x28, 0x28)},
    {warTexts::surrender, qRgb(0x7f, 0x10, 0x10)},
    {warTexts::dismissed, qRgb(0x8a, 0x8a, 0x8a)},
    {warTexts::retired, qRgb(0x8d, 0x6e, 0x4a)},
}};
const QRgb unknownOutcome = qRgb(0x40, 0x40, 0x40);

// The markers of the two games, and of any other game and of none.
enum Shape { Circle, Square, Triangle, shapes };
int shapeOf(const QString& game) {
    if (game == marvekOne)
        return Circle;
    if (game == marvekTwo)
        return Square;
    return Triangle;
}

constexpr int markerSize = 9;     // pixels across
constexpr int pickDistance = 8;   // how near a click must be to a marker's middle
constexpr int gridIntervals = 4;  // of the score axis
constexpr int dateLabels = 4;     // along the time axis, at most this many and one

QPainterPath shapePath(int shape, double size) {
    QPainterPath path;
    const double half = size / 2;
    switch (shape) {
        case Circle:
            path.addEllipse(QPointF(0, 0), half, half);
            break;
        case Square:
            path.addRect(QRectF(-half * 0.9, -half * 0.9, size * 0.9, size * 0.9));
            break;
        default:
            path.moveTo(0, -half);
            path.lineTo(half, half * 0.8);
            path.lineTo(-half, half * 0.8);
            path.closeSubpath();
            break;
    }
    return path;
}

// The day along the time axis; the hour too where the whole career spans a few days, and the
// seconds where it spans minutes (campaigns imported or played through in one sitting).
QString dateText(qint64 milliseconds, qint64 span) {
    constexpr qint64 fewMinutes = 10LL * 60 * 1000;
    constexpr qint64 fewDays = 3LL * 24 * 60 * 60 * 1000;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(milliseconds);
    if (span < fewMinutes)
        return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return span < fewDays ? when.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                          : when.date().toString(Qt::ISODate);
}

}  // namespace

QColor warOutcomeColour(const QString& outcome) {
    for (const WarOutcomeColour& each : warOutcomeColours) {
        if (each.outcome == outcome)
            return QColor(each.colour);
    }
    return QColor(unknownOutcome);
}

CareerChart::CareerChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("careerChart"));
    setAccessibleName(QStringLiteral("Career chart"));
    setAccessibleDescription(
        QStringLiteral("Each campaign's final score by the date it ended; Left and Right choose "
                       "the campaign before or after"));
    setFocusPolicy(Qt::StrongFocus);
    // No taller than the campaign table's tab at its least: the window has to fit a small screen.
    setMinimumSize(160, 60);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void CareerChart::setCampaigns(const std::vector<history::CampaignRecord>& campaigns,
                               const history::CampaignShown& shown) {
    markers_.clear();
    lines_.clear();
    outcomeColours_.clear();
    outcomeNames_.clear();
    struct Sum {
        double best = 0;
        double sum = 0;
        int count = 0;
    };
    std::map<QString, Sum> sums;
    for (const history::CampaignRecord& campaign : campaigns) {
        if (!campaign.finalScore || !shown(campaign))
            continue;
        // The best and average of every campaign shown with a final score, as the line under
        // the campaign table counts them, also where no date says when it ended.
        Sum& sum = sums[campaign.game];
        sum.best = sum.count == 0 ? *campaign.finalScore : std::max(sum.best, *campaign.finalScore);
        sum.sum += *campaign.finalScore;
        ++sum.count;
        if (!campaign.ended.isValid() || !std::isfinite(*campaign.finalScore))
            continue;
        const QRgb colour = warOutcomeColour(campaign.warOutcome).rgb();
        if (std::find(outcomeColours_.begin(), outcomeColours_.end(), colour) ==
            outcomeColours_.end()) {
            outcomeColours_.push_back(colour);
            outcomeNames_ << (campaign.warOutcome.isEmpty() ? QStringLiteral("?")
                                                            : campaign.warOutcome);
        }
        markers_.push_back({campaign.id, campaign.ended.toMSecsSinceEpoch(), *campaign.finalScore,
                            shapeOf(campaign.game), colour, campaign.player});
    }
    for (const auto& [game, sum] : sums)
        lines_.push_back({game, shapeOf(game), sum.best, sum.sum / sum.count});
    // The two games first, as the lines under the table stand.
    std::stable_sort(lines_.begin(), lines_.end(), [](const GameLine& a, const GameLine& b) {
        return std::min(a.shape, 2) < std::min(b.shape, 2);
    });
    // In the order of time, so that Left and Right step through the career.
    std::stable_sort(markers_.begin(), markers_.end(),
                     [](const Marker& a, const Marker& b) { return a.ended < b.ended; });
    double low = 0;
    double high = 0;
    for (const Marker& marker : markers_) {
        low = std::min(low, marker.score);
        high = std::max(high, marker.score);
    }
    for (const GameLine& line : lines_) {
        if (std::isfinite(line.best))
            high = std::max(high, line.best);
    }
    scoreStep_ = niceStep((high - low) / gridIntervals);
    low_ = std::floor(low / scoreStep_) * scoreStep_;
    high_ = std::max(low_ + scoreStep_, std::ceil(high / scoreStep_) * scoreStep_);
    earliest_ = markers_.empty() ? 0 : markers_.front().ended;
    latest_ = markers_.empty() ? 0 : markers_.back().ended;
    update();
}

void CareerChart::setSelected(std::optional<qint64> campaign) {
    if (selected_ == campaign)
        return;
    selected_ = campaign;
    update();
}

QStringList CareerChart::lineLabels() const {
    QStringList labels;
    for (const GameLine& line : lines_)
        labels << QStringLiteral("%1: best %2, average %3")
                      .arg(shownGame(line.game), shownNumber(line.best), shownNumber(line.average));
    return labels;
}

QRectF CareerChart::plotArea() const {
    const QFontMetrics metrics(font());
    const double left = metrics.horizontalAdvance(QStringLiteral("-000000")) + 8;
    const double top = 2.5 * metrics.height();  // the legend's two lines
    const double bottom = 1.6 * metrics.height();
    // On the right, room for the games' markers at the end of their lines.
    return QRectF(left, top, std::max(10.0, width() - left - markerSize - 10),
                  std::max(10.0, height() - top - bottom));
}

QPointF CareerChart::placeOf(const Marker& marker) const {
    const QRectF area = plotArea();
    const double span = static_cast<double>(latest_ - earliest_);
    const double across = span > 0 ? static_cast<double>(marker.ended - earliest_) / span : 0.5;
    const double up = (marker.score - low_) / (high_ - low_);
    // The first and last campaigns' markers drawn whole, inside the axes.
    const double inset = markerSize;
    return {area.left() + inset + across * (area.width() - 2 * inset),
            area.bottom() - up * area.height()};
}

std::optional<QPointF> CareerChart::markerPlace(qint64 campaign) const {
    for (const Marker& marker : markers_) {
        if (marker.campaign == campaign)
            return placeOf(marker);
    }
    return std::nullopt;
}

// Drawn once per shape and colour, then copied: far quicker than a path per marker.
const QPixmap& CareerChart::markerPicture(int shape, QRgb colour) const {
    const qreal ratio = devicePixelRatioF();
    auto [found, added] = pictures_.try_emplace({shape, colour, ratio});
    if (added) {
        QPixmap picture(QSize(markerSize + 2, markerSize + 2) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate((markerSize + 2) / 2.0, (markerSize + 2) / 2.0);
        painter.setPen(QPen(QColor(colour).darker(150), 1));
        painter.setBrush(QColor(colour));
        painter.drawPath(shapePath(shape, markerSize));
        found->second = picture;
    }
    return found->second;
}

void CareerChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = plotArea();
    const QFontMetrics metrics(font());
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);

    // The legend: the games' shapes and the lines, then the war outcomes' colours.
    double x = area.left();
    const double firstLine = metrics.ascent() + 2;
    const auto legendEntry = [&](double y, int shape, QRgb colour, const QString& label) {
        painter.drawPixmap(QPointF(x, y - metrics.ascent() / 2.0 - (markerSize + 2) / 2.0),
                           markerPicture(shape, colour));
        x += markerSize + 6;
        painter.setPen(text);
        painter.drawText(QPointF(x, y), label);
        x += metrics.horizontalAdvance(label) + 14;
    };
    for (const GameLine& line : lines_)
        legendEntry(firstLine, line.shape, text.rgb(), shownGame(line.game));
    painter.setPen(QPen(text, 1.5));
    painter.drawLine(QPointF(x, firstLine - metrics.ascent() / 2.0),
                     QPointF(x + 18, firstLine - metrics.ascent() / 2.0));
    painter.drawText(QPointF(x + 22, firstLine), QStringLiteral("best"));
    x += 22 + metrics.horizontalAdvance(QStringLiteral("best")) + 14;
    painter.setPen(QPen(text, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(x, firstLine - metrics.ascent() / 2.0),
                     QPointF(x + 18, firstLine - metrics.ascent() / 2.0));
    painter.setPen(text);
    painter.drawText(QPointF(x + 22, firstLine), QStringLiteral("average"));
    x = area.left();
    for (size_t i = 0; i < outcomeColours_.size(); ++i)
        legendEntry(firstLine + metrics.height(), Circle, outcomeColours_[i],
                    outcomeNames_[static_cast<qsizetype>(i)]);

    // The score grid and its labels.
    for (double value = low_; value <= high_ + scoreStep_ / 2; value += scoreStep_) {
        const double y = area.bottom() - (value - low_) / (high_ - low_) * area.height();
        painter.setPen(QPen(grid, value == 0 ? 1.5 : 0.5));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(text);
        const QString label = shownNumber(value);
        painter.drawText(QPointF(area.left() - 6 - metrics.horizontalAdvance(label),
                                 y + metrics.ascent() / 2.0 - 1),
                         label);
    }
    if (markers_.empty()) {
        painter.drawText(area, Qt::AlignCenter,
                         QStringLiteral("No campaign shown has a final score"));
        return;
    }
    // The dates along the bottom.
    const double labelWidth =
        metrics.horizontalAdvance(dateText(earliest_, latest_ - earliest_)) + 24;
    const int labels =
        latest_ > earliest_
            ? std::clamp(static_cast<int>(area.width() / labelWidth) - 1, 1, dateLabels)
            : 0;
    for (int i = 0; i <= labels; ++i) {
        const qint64 when = earliest_ + (latest_ - earliest_) * i / std::max(labels, 1);
        const QString label = dateText(when, latest_ - earliest_);
        const double at =
            labels == 0 ? area.center().x()
                        : area.left() + markerSize + (area.width() - 2 * markerSize) * i / labels;
        const double width = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(std::clamp(at - width / 2, 0.0, this->width() - width),
                                 area.bottom() + metrics.height()),
                         label);
    }
    // Each game's best and average final score, across the whole career.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const GameLine& line : lines_) {
        for (const auto& [value, style] :
             {std::pair{line.best, Qt::SolidLine}, {line.average, Qt::DashLine}}) {
            if (!std::isfinite(value))
                continue;
            const double y = area.bottom() - (value - low_) / (high_ - low_) * area.height();
            painter.setPen(QPen(text, 1.2, style));
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
            painter.drawPixmap(QPointF(area.right() + 4, y - (markerSize + 2) / 2.0),
                               markerPicture(line.shape, text.rgb()));
        }
    }
    const double half = (markerSize + 2) / 2.0;
    for (const Marker& marker : markers_)
        painter.drawPixmap(placeOf(marker) - QPointF(half, half),
                           markerPicture(marker.shape, marker.colour));
    if (const std::optional<QPointF> chosen = selected_ ? markerPlace(*selected_) : std::nullopt) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(*chosen, markerSize, markerSize);
    }
}

void CareerChart::pick(qint64 campaign) {
    setSelected(campaign);
    if (picked_)
        picked_(campaign);
}

const CareerChart::Marker* CareerChart::markerAt(QPointF at) const {
    const Marker* nearest = nullptr;
    double nearestDistance = pickDistance * pickDistance;
    // The newest of markers drawn over each other, as it is the one on top.
    for (const Marker& marker : markers_) {
        const QPointF apart = placeOf(marker) - at;
        const double distance = QPointF::dotProduct(apart, apart);
        if (distance <= nearestDistance) {
            nearest = &marker;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CareerChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (const Marker* marker = markerAt(event->position()))
        pick(marker->campaign);
}

// Whose campaign a marker is, its score and when it ended.
bool CareerChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const Marker* marker = markerAt(help->pos())) {
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("%1: %2, %3")
                               .arg(marker->name, shownNumber(marker->score),
                                    dateText(marker->ended, latest_ - earliest_)),
                           this);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void CareerChart::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || markers_.empty())
        return QWidget::keyPressEvent(event);
    const auto current = std::find_if(markers_.begin(), markers_.end(), [this](const Marker& m) {
        return selected_ && m.campaign == *selected_;
    });
    std::ptrdiff_t next = current == markers_.end()
                              ? (step > 0 ? 0 : static_cast<std::ptrdiff_t>(markers_.size()) - 1)
                              : (current - markers_.begin()) + step;
    next = std::clamp<std::ptrdiff_t>(next, 0, static_cast<std::ptrdiff_t>(markers_.size()) - 1);
    pick(markers_[static_cast<size_t>(next)].campaign);
}

}  // namespace marvek::history_view
