/*
 * Leaves only the surface itself to derived classes: they supply the QPainter, the size in pixels
 * and the resolution, and the drawing calls declared here work on top of those. Style settings
 * such as fill style, draw mode and draw style are plain stored values, changed by setters that do
 * not touch the painter. Scale mode, font size, font width and draw width have setters defined out
 * of line.
 */
#pragma once
// The canvas behaviour the printer and the preview picture share: a Basic-style
// drawing surface (current position, font, colours, fill style) over a QPainter.
#include <QColor>
#include <string>

#include "platform/output/device_settings.h"

// Used by reference only, so a forward declaration is enough and users of this header need not
// include QPainter.
class QPainter;

namespace plat {

class FontMetrics;

// Windows RGB value (red in the low byte) as a Qt colour, and back.
QColor to_qcolor(Color color);
Color from_qcolor(const QColor& color);

class PainterCanvas : public DeviceSettings {
public:
    PainterCanvas() : DeviceSettings("Arial") {}

    rt::Integer ScaleMode() const override { return scale_mode_; }
    void SetScaleMode(rt::Integer mode) override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void SetFontSize(double points) override;
    double TextWidth(std::string_view text) override;
    double TextHeight(std::string_view text) override;
    double FontWidth() const override { return font_width_; }
    void SetFontWidth(double width) override;

    void Print(std::string_view text) override;
    // A default argument follows the static type of the call: this one applies through
    // PainterCanvas, while a call through DeviceSettings takes whatever that class declares.
    void Line(double x1, double y1, double x2, double y2, Color color,
              LineShape shape = LineShape::line) override;
    void PSet(double x, double y, Color color) override;
    void Cls() override;
    void Arc(double cx, double cy, double radius, double from_deg, double to_deg) override;
    bool PaintPicture(std::string_view file, double x1, double y1, double x2, double y2) override;
    bool PaintPictureInColours(std::string_view file, double x1, double y1, double x2, double y2,
                               int device_bits) override;
    void Polygon(std::span<const Point> points) override;
    void PolyPolygon(std::span<const std::vector<Point>> rings) override;
    void SetClipBox(double x1, double y1, double x2, double y2) override;
    void ClearClip() override;
    rt::Integer DrawWidth() const override { return draw_width_; }
    void SetDrawWidth(rt::Integer width) override;
    rt::Integer FillStyle() const override { return fill_style_; }
    // Stores the number unchecked; what is already on the surface does not change.
    void SetFillStyle(rt::Integer style) override { fill_style_ = style; }
    Color FillColor() const override { return fill_color_; }
    void SetFillColor(Color color) override { fill_color_ = color; }
    bool FontTransparent() const override { return font_transparent_; }
    void SetFontTransparent(bool on) override { font_transparent_ = on; }
    rt::Integer DrawMode() const override { return draw_mode_; }
    void SetDrawMode(rt::Integer mode) override { draw_mode_ = mode; }
    rt::Integer DrawStyle() const override { return draw_style_; }
    void SetDrawStyle(rt::Integer style) override { draw_style_ = style; }
    // There are 1440 twips to an inch, so 96 dpi gives 15 twips a pixel and 600 dpi gives 2.4. The
    // resolution must not be zero.
    double TwipsPerPixelX() const override { return 1440.0 / dpi_x(); }
    double TwipsPerPixelY() const override { return 1440.0 / dpi_y(); }

protected:
    // The painter, begun on the surface when first needed.
    virtual QPainter& painter() = 0;
    // Size and resolution are asked for through virtual calls, so they must not be needed while
    // the base constructor runs.
    virtual double pixel_width() const = 0;
    virtual double pixel_height() const = 0;
    virtual double dpi_x() const = 0;
    virtual double dpi_y() const = 0;

private:
    double px_per_unit_x() const;
    double px_per_unit_y() const;
    double font_pixels() const;
    // Sideways scale of the glyphs that FontWidth asks for.
    double stretch() const;
    const FontMetrics& metrics() const;

    rt::Integer scale_mode_ = 3;
    rt::Integer draw_width_ = 1;
    rt::Integer fill_style_ = 1;
    Color fill_color_ = 0;
    bool font_transparent_ = true;
    rt::Integer draw_mode_ = 13;
    rt::Integer draw_style_ = 0;
    double font_width_ = 0;
};

}  // namespace plat
