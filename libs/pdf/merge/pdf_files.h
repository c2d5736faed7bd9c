#pragma once
// The PDF work of the merge library, done with qpdf: open inputs and their form fields,
// pages joined into an output, images laid over pages. Nothing of qpdf shows here, so
// the library's other sources stay free of its headers.
//
// Files are named as the callers give them and resolved through the path layer. Every
// file written goes to a work file beside its name first and is renamed into place only
// once complete. Failures raise rt::Error: an input that cannot be read 75 with the
// file's name; a form field that cannot take its value keeps qpdf's reason.
#include <memory>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace KestBMSMergePDF {

// A picture to place: 8-bit RGB, rows from the top.
struct StampImage {
    int width = 0;
    int height = 0;
    std::string rgb;
};

// What the form filling asks of the open input: its fields by number and name, and a
// value or a picture written into a field by name. Tests record the calls through it.
class FormFields {
public:
    virtual ~FormFields() = default;
    virtual rt::Integer CountFormFields() = 0;
    // Fields count from 1; a number out of range gives "".
    virtual std::string GetFormFieldName(rt::Integer number) = 0;
    // The value (Windows-1252) into every field of that name: the text of a text or list
    // field, a check box ticked by any value but "" and "Off", a radio group's state.
    // A name no field bears is passed over.
    virtual void SetFormFieldData(const std::string& name, const std::string& value) = 0;
    // The picture as the appearance of every field of that name, filling its rectangle.
    virtual void SetFormFieldImage(const std::string& name, const StampImage& image) = 0;
};

class PdfInput : public FormFields {
public:
    explicit PdfInput(const std::string& file_name);
    ~PdfInput() override;
    PdfInput(const PdfInput&) = delete;
    PdfInput& operator=(const PdfInput&) = delete;

    rt::Integer CountFormFields() override;
    std::string GetFormFieldName(rt::Integer number) override;
    void SetFormFieldData(const std::string& name, const std::string& value) override;
    void SetFormFieldImage(const std::string& name, const StampImage& image) override;

    // Form fields become page content: appearances are made for the values written,
    // then every printable widget is drawn into its page.
    void FlattenFormFields();

    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The merged document: pages of the inputs appended, in order.
class PdfOutput {
public:
    PdfOutput();
    ~PdfOutput();
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // Every page of the input, after those appended before. The output keeps the input.
    void AppendPages(std::unique_ptr<PdfInput> input);
    void Write(const std::string& file_name);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A picture laid over page `page` (from 1), its lower-left corner at (left, bottom) in
// points, `width` by `height` points.
struct PageStamp {
    int page = 0;
    StampImage image;
    double left = 0, bottom = 0, width = 0, height = 0;
};

// Rewrites the file with the pictures laid over their pages; a picture for a page past
// the last is not placed. Returns the number of pictures placed.
int stamp_pdf(const std::string& file_name, const std::vector<PageStamp>& stamps);

// A one-page letter-size PDF holding the picture (page 1 of `stamp`).
void write_image_pdf(const std::string& file_name, const PageStamp& stamp);

// Every page of `input` with page 1 of `logo` laid over it, unscaled, into `output`.
void overlay_pdf(const std::string& input, const std::string& logo, const std::string& output);

// The number of pages of a PDF file.
int pdf_page_count(const std::string& file_name);

}  // namespace KestBMSMergePDF
