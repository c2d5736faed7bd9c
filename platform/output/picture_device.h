#pragma once
// The preview picture: an image the preview window shows, drawn like a canvas.
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/output/painter_canvas.h"

namespace plat {

class PictureDevice : public PainterCanvas {
public:
    // A white picture of `width` x `height` pixels at `dpi` pixels per inch.
    PictureDevice(int width, int height, double dpi = 96.0);
    ~PictureDevice() override;

    DeviceKind kind() const override { return DeviceKind::picture; }
    std::string_view class_name() const override { return "PictureBox"; }
    rt::Integer ColorBits() const override { return 24; }

    // Placement in the window, in twips; a new width or height resizes the
    // picture, keeping what is drawn.
    void Move(double left, double top, double width, double height) override;
    double Left() const override { return left_; }
    double Top() const override { return top_; }
    double Width() const override;
    double Height() const override;
    void SetLeft(double v) override { left_ = v; }
    void SetTop(double v) override { top_ = v; }
    void SetWidth(double v) override;
    void SetHeight(double v) override;

    // The picture as drawn so far.
    const QImage& image();
    bool save_png(const std::string& path);

protected:
    QPainter& painter() override;
    double pixel_width() const override { return image_.width(); }
    double pixel_height() const override { return image_.height(); }
    double dpi_x() const override { return dpi_; }
    double dpi_y() const override { return dpi_; }

private:
    void resize(int width, int height);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    double dpi_;
    double left_ = 0, top_ = 0;
};

}  // namespace plat
