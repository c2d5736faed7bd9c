#include "platform/output/picture_device.h"

#include <cmath>

#include "platform/output/gui_session.h"

namespace plat {

PictureDevice::PictureDevice(int width, int height, double dpi) : dpi_(dpi) {
    ensure_gui_session();
    image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

PictureDevice::~PictureDevice() = default;

QPainter& PictureDevice::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        // Lines and fills stay on whole pixels, as on the screen; text is smoothed.
        painter_->setRenderHint(QPainter::TextAntialiasing);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    }
    return *painter_;
}

const QImage& PictureDevice::image() {
    painter_.reset();  // finishes what is pending
    return image_;
}

bool PictureDevice::save_png(const std::string& path) {
    return image().save(QString::fromStdString(path), "PNG");
}

void PictureDevice::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == image_.width() && height == image_.height()) return;
    painter_.reset();
    QImage bigger(width, height, QImage::Format_RGB32);
    bigger.fill(Qt::white);
    QPainter copy(&bigger);
    copy.drawImage(0, 0, image_);
    copy.end();
    image_ = bigger;
}

double PictureDevice::Width() const { return image_.width() * TwipsPerPixelX(); }
double PictureDevice::Height() const { return image_.height() * TwipsPerPixelY(); }

void PictureDevice::SetWidth(double v) {
    resize(static_cast<int>(std::lround(v / TwipsPerPixelX())), image_.height());
}

void PictureDevice::SetHeight(double v) {
    resize(image_.width(), static_cast<int>(std::lround(v / TwipsPerPixelY())));
}

void PictureDevice::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    resize(static_cast<int>(std::lround(width / TwipsPerPixelX())),
           static_cast<int>(std::lround(height / TwipsPerPixelY())));
}

}  // namespace plat
