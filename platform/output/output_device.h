#pragma once
// The drawing vocabulary that report composition, the rendering library and the
// graph library address the current output device with. The printer, the preview
// picture, the PDF writer and the text file answer it; a member a device does not
// answer raises 438, as calling it on such an object always did.
//
// Positions and sizes are in the device's scale units with x to the right and y
// downward from the top-left corner; colours are Windows RGB values (red in the
// low byte); texts are Windows-1252.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace plat {

class PdfDocument;

using Color = rt::Long;

enum class DeviceKind { picture, printer, pdf, text_file };

// How `Line` draws: a line, a box outline ("B") or a filled box ("BF").
enum class LineShape { line, box, filled_box };

struct Point {
    double x = 0;
    double y = 0;
};

class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    virtual DeviceKind kind() const = 0;
    // The class name that unsupported-member errors report.
    virtual std::string_view class_name() const = 0;

    // Units and position.
    virtual rt::Integer ScaleMode() const = 0;
    virtual void SetScaleMode(rt::Integer mode) = 0;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;

    // Font and colour of what follows.
    virtual std::string FontName() const = 0;
    virtual void SetFontName(std::string_view name) = 0;
    virtual double FontSize() const = 0;
    virtual void SetFontSize(double points) = 0;
    virtual bool FontBold() const = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual bool FontItalic() const = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual bool FontUnderline() const = 0;
    virtual void SetFontUnderline(bool on) = 0;
    virtual Color ForeColor() const = 0;
    virtual void SetForeColor(Color color) = 0;
    virtual double TextWidth(std::string_view text) = 0;
    virtual double TextHeight(std::string_view text) = 0;
    // The font's average character width in scale units: the face stretched or narrowed
    // sideways to it; 0 keeps the face's own proportions.
    virtual double FontWidth() const;
    virtual void SetFontWidth(double width);

    // Canvas drawing: the printer and the preview picture.
    // Print: the text at the current position; the position moves behind it.
    virtual void Print(std::string_view text);
    // Line: CurrentX/CurrentY end at (x2, y2).
    virtual void Line(double x1, double y1, double x2, double y2, Color color,
                      LineShape shape = LineShape::line);
    virtual void PSet(double x, double y, Color color);
    virtual void Cls();
    // An arc around (cx, cy) counter-clockwise from `from_deg` to `to_deg`, in ForeColor.
    virtual void Arc(double cx, double cy, double radius, double from_deg, double to_deg);
    // A picture file stretched into the box; false when the file cannot be read.
    virtual bool PaintPicture(std::string_view file, double x1, double y1, double x2, double y2);
    // The same for a device of `device_bits` colour bits: a picture of more bits per pixel is
    // drawn reduced to 256 colours, or to the 16 standard ones below 8 bits, when the device
    // has 8 bits or fewer.
    virtual bool PaintPictureInColours(std::string_view file, double x1, double y1, double x2, double y2,
                                       int device_bits);
    // A closed polygon, alternate fill: filled with FillColor when FillStyle is 0,
    // outlined in ForeColor.
    virtual void Polygon(std::span<const Point> points);
    // Closed rings filled as one shape, winding fill: a ring inside another and turning
    // the same way fills, one turning the other way cuts a hole; each outlined in ForeColor.
    virtual void PolyPolygon(std::span<const std::vector<Point>> rings);
    // Drawing shows only inside the box until ClearClip (a rectangular clip region).
    virtual void SetClipBox(double x1, double y1, double x2, double y2);
    virtual void ClearClip();
    virtual rt::Integer DrawWidth() const;
    virtual void SetDrawWidth(rt::Integer width);
    virtual rt::Integer FillStyle() const;  // 0 solid, 1 transparent
    virtual void SetFillStyle(rt::Integer style);
    virtual Color FillColor() const;
    virtual void SetFillColor(Color color);
    virtual bool FontTransparent() const;
    virtual void SetFontTransparent(bool on);
    virtual rt::Integer DrawMode() const;
    virtual void SetDrawMode(rt::Integer mode);
    virtual rt::Integer DrawStyle() const;
    virtual void SetDrawStyle(rt::Integer style);
    virtual double TwipsPerPixelX() const;
    virtual double TwipsPerPixelY() const;
    // Colour depth of the device in bits.
    virtual rt::Integer ColorBits() const;

    // Placement of the preview picture in its window (twips); the PDF writer
    // answers Width and Height with its page size.
    virtual void Move(double left, double top, double width, double height);
    virtual double Left() const;
    virtual double Top() const;
    virtual double Width() const;
    virtual double Height() const;
    virtual void SetLeft(double v);
    virtual void SetTop(double v);
    virtual void SetWidth(double v);
    virtual void SetHeight(double v);

    // Printer members; answering them is how a device shows it is a printer.
    virtual bool answers_printer_members() const { return false; }
    virtual std::string DeviceName() const;
    virtual std::string DriverName() const;
    virtual std::string Port() const;

    // The PDF writer's own members.
    virtual void PrintToPDF(std::string_view text);
    virtual void DrawLine(std::string_view coordinates, rt::Integer& thick);
    virtual void DrawArc(double center_x, double center_y, double radius, double angle_from,
                         double angle_to);
    virtual bool DrawImageFile(std::string_view name, rt::Integer x1, rt::Integer y1,
                               rt::Integer x2, rt::Integer y2);
    virtual rt::Long BookMark(std::string_view name);
    virtual rt::Integer PageWidth() const;
    virtual rt::Integer PageHeight() const;
    virtual rt::Integer GetInchMeasurementInUnits(double inches, bool x_coordinate) const;
    virtual PdfDocument& GetPDFObj();

    // Paging.
    virtual void NewPage();
    virtual void EndDoc();

protected:
    [[noreturn]] void not_supported() const;
};

}  // namespace plat
