#pragma once
// The position, font and colour a canvas-like device keeps as plain settings.
#include <string>

#include "platform/output/output_device.h"

namespace plat {

class DeviceSettings : public OutputDevice {
public:
    explicit DeviceSettings(std::string font_name) : font_name_(std::move(font_name)) {}

    double CurrentX() const override { return cur_x_; }
    double CurrentY() const override { return cur_y_; }
    void SetCurrentX(double x) override { cur_x_ = x; }
    void SetCurrentY(double y) override { cur_y_ = y; }

    std::string FontName() const override { return font_name_; }
    void SetFontName(std::string_view name) override { font_name_ = std::string(name); }
    double FontSize() const override { return font_size_; }
    void SetFontSize(double points) override { font_size_ = points; }
    bool FontBold() const override { return bold_; }
    void SetFontBold(bool on) override { bold_ = on; }
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool on) override { italic_ = on; }
    bool FontUnderline() const override { return underline_; }
    void SetFontUnderline(bool on) override { underline_ = on; }
    Color ForeColor() const override { return fore_color_; }
    void SetForeColor(Color color) override { fore_color_ = color; }

protected:
    void home() { cur_x_ = cur_y_ = 0; }

private:
    double cur_x_ = 0, cur_y_ = 0;
    std::string font_name_;
    double font_size_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
    Color fore_color_ = 0;
};

}  // namespace plat
