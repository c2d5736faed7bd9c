#pragma once
// clsPdfFile: the PDF writer every engine composes reports on. It answers the
// members of the drawing vocabulary that composition uses on a PDF run and adds
// the PDF-only ones. Positions are held in points from the top-left corner;
// caller units relate to points through the x and y factors set by CreateDocument.
#include <memory>
#include <string>

#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;
using rt::Long;

class clsPdfFile : public plat::OutputDevice {
public:
    clsPdfFile();
    // A writer over a document of the caller's (tests record what is asked of it).
    explicit clsPdfFile(std::unique_ptr<plat::PdfDocument> document);
    // A document still open is ended as EndDoc would, ignoring failures.
    ~clsPdfFile() override;

    plat::DeviceKind kind() const override { return plat::DeviceKind::pdf; }
    std::string_view class_name() const override { return "clsPdfFile"; }

    // Opens the document and its first page. An existing file stays until the new
    // document is complete; joining earlier pages is the caller's. False only when
    // the file cannot be opened in append mode.
    bool CreateDocument(std::string_view p_strFileName, bool p_blnAppend, Integer p_intScaleWidth,
                        Integer p_intScaleLength, bool p_blnLandscape);

    Integer ScaleMode() const override { return 3; }
    void SetScaleMode(Integer) override {}
    double ScaleWidth() const override { return page_width_; }
    double ScaleHeight() const override { return page_height_; }
    double CurrentX() const override;
    double CurrentY() const override;
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;

    std::string FontName() const override { return font_name_; }
    void SetFontName(std::string_view name) override;
    double FontSize() const override { return font_size_; }
    void SetFontSize(double points) override;
    bool FontBold() const override { return bold_; }
    void SetFontBold(bool on) override;
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool on) override;
    bool FontUnderline() const override { return underline_; }
    void SetFontUnderline(bool on) override;
    plat::Color ForeColor() const override { return fore_color_; }
    void SetForeColor(plat::Color color) override;
    double TextWidth(std::string_view text) override;
    double TextHeight(std::string_view text) override;

    double Width() const override;
    double Height() const override;
    void SetWidth(double) override {}
    void SetHeight(double) override {}

    void PrintToPDF(std::string_view p_Value) override;
    void DrawLine(std::string_view p_strCoordinates, Integer& Thick) override;
    void DrawArc(double p_dblCenterX, double p_dblCenterY, double p_dblRadius, double p_dblAngleFrom,
                 double p_dblAngleTo) override;
    bool DrawImageFile(std::string_view aName, Integer x1, Integer y1, Integer x2, Integer y2) override;
    Long BookMark(std::string_view Name) override;
    Integer PageWidth() const override { return page_width_; }
    Integer PageHeight() const override { return page_height_; }
    Integer GetInchMeasurementInUnits(double p_dblInchMeasurment, bool p_blnXCoordinate) const override;
    plat::PdfDocument& GetPDFObj() override;

    void NewPage() override;
    void EndDoc() override;
    // Drops the document unfinished: a file of its name keeps what it held.
    void Abandon() { pdf_.reset(); }

private:
    plat::PdfDocument& pdf() const;
    void SetPdfFont(std::string_view name);
    // Moves to the face's partner in the style just set; a face without one resets the flag.
    void switch_style(bool& flag, const char* partner);
    void apply_color();

    std::unique_ptr<plat::PdfDocument> pdf_;
    std::string file_name_;
    std::string font_name_;
    // The styles of the face font_name_ names, as the face table gives them.
    bool face_bold_ = false;
    bool face_italic_ = false;
    Integer page_width_ = 612;
    Integer page_height_ = 792;
    Integer cur_x_ = 0;
    Integer cur_y_ = 0;
    Integer font_size_ = 0;
    bool underline_ = false;
    double x_factor_ = 1.0;
    double y_factor_ = 1.0;
    Long font_handle_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    Long fore_color_ = 0;
    bool landscape_ = false;
};

// Windows RGB value as the writer's colour fractions (single precision).
struct WebColor {
    rt::Single red, green, blue;
};
WebColor GetWebColor(Long color);

// Parses "(x1,y1)-(x2,y2)" as the writer's DrawLine reads it (floors, no minus signs).
struct LineCoordinates {
    double x1, y1, x2, y2;
};
LineCoordinates parse_line_coordinates(std::string_view text);

}  // namespace engine
