/*
 * Gives a device's optional members their default answer: an error under the concrete device's
 * class name. A device overrides the members it can serve; a call to one it left alone goes
 * through not_supported(), so nothing is drawn and no value comes back. PaintPictureInColours is
 * the exception, since it hands its work to PaintPicture.
 */
#include "platform/output/output_device.h"

#include "platform/class_factory.h"

namespace plat {

// class_name() is virtual, so the error names the device really called. As the member is declared
// [[noreturn]], raise_not_supported must not come back: returning from here would be undefined
// behaviour.
void OutputDevice::not_supported() const { raise_not_supported(class_name()); }

void OutputDevice::Print(std::string_view) { not_supported(); }
// Members with a result need no return statement, because not_supported() does not return.
double OutputDevice::FontWidth() const { not_supported(); }
void OutputDevice::SetFontWidth(double) { not_supported(); }
void OutputDevice::Line(double, double, double, double, Color, LineShape) { not_supported(); }
void OutputDevice::PSet(double, double, Color) { not_supported(); }
void OutputDevice::Cls() { not_supported(); }
void OutputDevice::Arc(double, double, double, double, double) { not_supported(); }
bool OutputDevice::PaintPicture(std::string_view, double, double, double, double) { not_supported(); }
// Drops the colour depth, so a device that overrides only PaintPicture answers this call too, and
// one that overrides neither still raises. A device whose PaintPicture calls this member must
// override this one as well, or the two call each other without end.
bool OutputDevice::PaintPictureInColours(std::string_view file, double x1, double y1, double x2, double y2, int) {
    return PaintPicture(file, x1, y1, x2, y2);
}
void OutputDevice::Polygon(std::span<const Point>) { not_supported(); }
void OutputDevice::PolyPolygon(std::span<const std::vector<Point>>) { not_supported(); }
void OutputDevice::SetClipBox(double, double, double, double) { not_supported(); }
void OutputDevice::ClearClip() { not_supported(); }
rt::Integer OutputDevice::DrawWidth() const { not_supported(); }
void OutputDevice::SetDrawWidth(rt::Integer) { not_supported(); }
rt::Integer OutputDevice::FillStyle() const { not_supported(); }
void OutputDevice::SetFillStyle(rt::Integer) { not_supported(); }
Color OutputDevice::FillColor() const { not_supported(); }
void OutputDevice::SetFillColor(Color) { not_supported(); }
bool OutputDevice::FontTransparent() const { not_supported(); }
void OutputDevice::SetFontTransparent(bool) { not_supported(); }
rt::Integer OutputDevice::DrawMode() const { not_supported(); }
void OutputDevice::SetDrawMode(rt::Integer) { not_supported(); }
rt::Integer OutputDevice::DrawStyle() const { not_supported(); }
void OutputDevice::SetDrawStyle(rt::Integer) { not_supported(); }
double OutputDevice::TwipsPerPixelX() const { not_supported(); }
double OutputDevice::TwipsPerPixelY() const { not_supported(); }
rt::Integer OutputDevice::ColorBits() const { not_supported(); }

void OutputDevice::Move(double, double, double, double) { not_supported(); }
double OutputDevice::Left() const { not_supported(); }
double OutputDevice::Top() const { not_supported(); }
double OutputDevice::Width() const { not_supported(); }
double OutputDevice::Height() const { not_supported(); }
void OutputDevice::SetLeft(double) { not_supported(); }
void OutputDevice::SetTop(double) { not_supported(); }
void OutputDevice::SetWidth(double) { not_supported(); }
void OutputDevice::SetHeight(double) { not_supported(); }

// The default answers_printer_members() is false to agree with these three; a device that
// overrides them has to override it too.
std::string OutputDevice::DeviceName() const { not_supported(); }
std::string OutputDevice::DriverName() const { not_supported(); }
std::string OutputDevice::Port() const { not_supported(); }

void OutputDevice::PrintToPDF(std::string_view) { not_supported(); }
// The raise leaves `thick` as the caller passed it.
void OutputDevice::DrawLine(std::string_view, rt::Integer&) { not_supported(); }
void OutputDevice::DrawArc(double, double, double, double, double) { not_supported(); }
bool OutputDevice::DrawImageFile(std::string_view, rt::Integer, rt::Integer, rt::Integer, rt::Integer) {
    not_supported();
}
rt::Long OutputDevice::BookMark(std::string_view) { not_supported(); }
rt::Integer OutputDevice::PageWidth() const { not_supported(); }
rt::Integer OutputDevice::PageHeight() const { not_supported(); }
rt::Integer OutputDevice::GetInchMeasurementInUnits(double, bool) const { not_supported(); }
PdfDocument& OutputDevice::GetPDFObj() { not_supported(); }

void OutputDevice::NewPage() { not_supported(); }
void OutputDevice::EndDoc() { not_supported(); }

}  // namespace plat
