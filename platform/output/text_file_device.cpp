#include "platform/output/text_file_device.h"

#include "runtime/paths.h"

namespace plat {

TextFileDevice::TextFileDevice(std::string_view path, bool append)
    : DeviceSettings("Courier New"), path_(rt::resolve_path(path)) {
    file_ = std::fopen(path_.c_str(), append ? "ab" : "wb");
    if (file_ == nullptr) rt::raise(rt::err::path_file_access, "DiskFile", "Path/File access error");
}

TextFileDevice::~TextFileDevice() {
    if (file_ != nullptr) std::fclose(file_);
}

void TextFileDevice::write(std::string_view bytes) {
    if (file_ == nullptr) rt::raise(rt::err::bad_file_name_or_number, "DiskFile", "Bad file name or number");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        rt::raise(rt::err::device_io, "DiskFile", "Device I/O error");
}

void TextFileDevice::SetCurrentX(double x) {
    DeviceSettings::SetCurrentX(x);
    moved_ = true;
}

void TextFileDevice::SetCurrentY(double y) {
    DeviceSettings::SetCurrentY(y);
    moved_ = true;
}

double TextFileDevice::TextWidth(std::string_view text) {
    return static_cast<double>(text.size()) * FontSize() * 0.6;
}

void TextFileDevice::Print(std::string_view text) {
    if (line_open_ && CurrentY() != line_y_) {
        write("\r\n");
        line_open_ = false;
    }
    if (!line_open_ || moved_) write(" ");
    line_open_ = true;
    line_y_ = CurrentY();
    moved_ = false;
    write(text);
    DeviceSettings::SetCurrentX(CurrentX() + TextWidth(text));
}

void TextFileDevice::Line(double, double, double x2, double y2, Color, LineShape) {
    SetCurrentX(x2);
    SetCurrentY(y2);
}

void TextFileDevice::NewPage() {
    SetCurrentX(0);
    SetCurrentY(0);
}

void TextFileDevice::EndDoc() {
    if (file_ == nullptr) return;
    write("\r\n");
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace plat
