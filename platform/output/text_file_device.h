#pragma once
// The disk file device: the plain-text form of a report. Each text item is one
// blank followed by its text; a new line starts whenever an item's vertical
// position differs from the one before. Lines and pictures have no text form and
// leave the file alone.
#include <cstdio>
#include <string>

#include "platform/output/device_settings.h"

namespace plat {

class TextFileDevice : public DeviceSettings {
public:
    // Creates the file anew, or appends to it. A file that cannot be opened raises 75.
    TextFileDevice(std::string_view path, bool append);
    ~TextFileDevice() override;

    DeviceKind kind() const override { return DeviceKind::text_file; }
    std::string_view class_name() const override { return "DiskFile"; }

    // Positions are points on a Letter page; widths are those of a fixed pitch.
    rt::Integer ScaleMode() const override { return 2; }
    void SetScaleMode(rt::Integer) override {}
    double ScaleWidth() const override { return 612; }
    double ScaleHeight() const override { return 792; }
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;

    double TextWidth(std::string_view text) override;
    double TextHeight(std::string_view) override { return FontSize(); }

    void Print(std::string_view text) override;
    void Line(double, double, double x2, double y2, Color, LineShape = LineShape::line) override;
    void PSet(double, double, Color) override {}
    void Cls() override {}
    void NewPage() override;
    // Writes the last line end and closes the file.
    void EndDoc() override;

private:
    void write(std::string_view bytes);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool moved_ = true;       // the position was set since the last text
    bool line_open_ = false;  // something was written on the current line
    double line_y_ = 0;
};

}  // namespace plat
