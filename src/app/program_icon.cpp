// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_icon.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <future>
#include <vector>

namespace marvek {

namespace {

// The icon as its images come from the read: everything asked of it waits for them first.
// The toolkit first asks when it makes a window, by which time the read is long over.
class ReadIconEngine final : public QIconEngine {
public:
    // The future is shared rather than plain because each clone of the engine calls get() on the
    // same result, which a plain future allows only once.
    explicit ReadIconEngine(std::shared_future<std::vector<QImage>> images)
        : images_(std::move(images)) {}

    // The clone gets the future but not the pixmaps already made, so it builds its own icon_ when
    // first asked for something.
    QIconEngine* clone() const override { return new ReadIconEngine(images_); }
    QString key() const override { return QStringLiteral("marvek-program-icon"); }
    bool isNull() override { return icon().isNull(); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // `size` is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // QIcon::pixmap takes a size in logical pixels and multiplies it by the ratio, so the
        // scale is divided out first: 64x64 at scale 2 asks for 32x32 at ratio 2, which is 64
        // device pixels again.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    // Blocks until the reading thread has finished, then turns the images into pixmaps once. That
    // step is kept for here because a QPixmap belongs to the GUI thread, while a QImage may be
    // made on any thread. made_ is a flag of its own because icon_ stays null when no image could
    // be read, and testing that would repeat the work at every call.
    const QIcon& icon() {
        if (!made_) {
            for (const QImage& image : images_.get())
                icon_.addPixmap(QPixmap::fromImage(image));
            made_ = true;
        }
        return icon_;
    }

    std::shared_future<std::vector<QImage>> images_;
    QIcon icon_;
    bool made_ = false;
};

}  // namespace

void setProgramIcon(const QString& desktopEntry) {
    std::shared_future<std::vector<QImage>> images =
        std::async(std::launch::async, [desktopEntry] {
            // The entry name is captured by copy, since this thread may still be running after
            // setProgramIcon has returned.
            std::vector<QImage> sizes;
            for (const char* size : {"32x32", "64x64"}) {
                QImageReader reader(
                    QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), desktopEntry),
                    "png");
                reader.setAutoDetectImageFormat(false);
                // A failed read gives a null image, which addPixmap later ignores, so one missing
                // size leaves the other usable.
                sizes.push_back(reader.read());
            }
            return sizes;
        }).share();
    // QIcon takes ownership of the engine. The engine also keeps the future alive: the last holder
    // of a std::async result waits for its thread when it lets go, so dropping it here would make
    // the start wait for the read.
    QApplication::setWindowIcon(QIcon(new ReadIconEngine(std::move(images))));
}

}  // namespace marvek
