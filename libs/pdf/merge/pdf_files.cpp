/*
 * Reads, fills, flattens, joins and stamps PDF documents through qpdf. A PdfInput opens a file,
 * takes field values and pictures by field name, and is flattened before it is handed to a
 * PdfOutput, which keeps it alive until its pages are written. The free functions work on whole
 * files: they stamp pictures on pages, make a one-page picture PDF, lay that over another file, or
 * count pages. Stamping and overlaying share draw_over_page, and finished files are saved through
 * write_whole. Field names and values are cp1252 on the caller's side and UTF-8 on qpdf's.
 */
#include "libs/pdf/merge/pdf_files.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Buffer.hh>
#include <qpdf/QUtil.hh>

#include <cstdio>
#include <exception>

#include "libs/pdf/merge/aside_output.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"

namespace KestBMSMergePDF {
namespace {

using QOH = QPDFObjectHandle;

// qpdf's own exceptions become the runtime's file error, naming the file.
template <class F>
auto pdf_guard(const std::string& file_name, F&& body) {
    // A runtime error raised inside the body passes through unchanged, so overlay_pdf's message
    // about a logo without pages keeps its own text; other standard exceptions are reworded with
    // the file's name.
    try {
        return body();
    } catch (const rt::Error&) {
        throw;
    } catch (const std::exception& e) {
        rt::raise(rt::err::path_file_access, {}, "PDF file access error: '" + rt::shown_path(file_name) + "': " + e.what());
    }
}

// qpdf reads objects from its source as it needs them, even while writing. stamp_pdf writes to the
// very name it reads, so the old file has to stay intact until the new one is complete.
void write_whole(QPDF& pdf, const std::string& file_name) { write_pdf_aside(pdf, rt::resolve_path(file_name)); }

// `rgb` must hold three bytes per pixel, rows from the top down with no padding between them: a 40
// by 10 picture needs 1200 bytes. No filter is named in the dictionary, so the bytes are taken as
// raw samples.
QOH image_object(QPDF& pdf, const StampImage& image) {
    QOH stream = QOH::newStream(&pdf, image.rgb);
    QOH dict = stream.getDict();
    dict.replaceKey("/Type", QOH::newName("/XObject"));
    dict.replaceKey("/Subtype", QOH::newName("/Image"));
    dict.replaceKey("/Width", QOH::newInteger(image.width));
    dict.replaceKey("/Height", QOH::newInteger(image.height));
    dict.replaceKey("/ColorSpace", QOH::newName("/DeviceRGB"));
    dict.replaceKey("/BitsPerComponent", QOH::newInteger(8));
    return stream;
}

// PDF operands have no exponent form, so numbers are written as plain decimals with at most four
// places; 150.0 comes out as "150".
std::string number(double v) { return QUtil::double_to_string(v, 4); }

// "w 0 0 h x y cm /Name Do": the XObject's unit square stretched over the box.
std::string draw_command(const std::string& name, double left, double bottom, double width, double height) {
    // The q and Q around the drawing keep the scaling from reaching whatever is drawn next. A
    // stamp of 150 by 20 at 100, 700 gives "q 150 0 0 20 100 700 cm @ Do Q", where "@" stands for
    // a name chosen later.
    return "q " + number(width) + " 0 0 " + number(height) + " " + number(left) + " " + number(bottom) + " cm " +
           name + " Do Q\n";
}

// Adds the XObject to the page's resources under a name of its own and draws it on top
// of what the page shows, whatever graphics state the page's content leaves behind.
void draw_over_page(QPDF& pdf, QPDFPageObjectHelper page, QOH xobject, const std::string& placing) {
    // `true` gives the page its own copy of a dictionary that is inherited or shared, so the added
    // name does not turn up in other pages' resources.
    QOH resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QOH::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary()) resources.replaceKey("/XObject", QOH::newDictionary());
    int suffix = 0;
    // Has to be asked before the XObject is added: the first stamp on a page gets /Kst0, the next
    // finds that taken and gets /Kst1.
    const std::string name = resources.getUniqueResourceName("/Kst", suffix);
    resources.getKey("/XObject").replaceKey(name, xobject);
    // This q goes before the page's content and the Q below after it, which brings back the
    // initial graphics state. Further stamps wrap the page again in the same way, and the pairs
    // stay balanced.
    page.addPageContents(QOH::newStream(&pdf, "q\n"), true);
    std::string content = "Q\n" + placing;
    // The search restarts from the beginning after each replacement; it ends because the name put
    // in has no "@" of its own.
    for (std::size_t at = content.find("@"); at != std::string::npos; at = content.find("@"))
        content.replace(at, 1, name);
    // `false` appends the stream behind the existing content, and what is drawn last lies on top.
    page.addPageContents(QOH::newStream(&pdf, content), false);
}

// qpdf draws a field's value into the widget's appearance stream; a widget made without
// one gets an empty one to draw into, or its value would not show once flattened.
void ensure_appearance(QPDF& pdf, QPDFAnnotationObjectHelper& widget) {
    if (!widget.getAppearanceStream("/N").isNull()) return;
    // The box starts at 0, 0 and takes only the widget's size: a field from 100, 700 to 250, 720
    // gets a box of 0 0 150 20.
    const QPDFObjectHandle::Rectangle r = widget.getRect();
    QOH stream = QOH::newStream(&pdf, "");
    stream.getDict().replaceKey("/Type", QOH::newName("/XObject"));
    stream.getDict().replaceKey("/Subtype", QOH::newName("/Form"));
    stream.getDict().replaceKey("/BBox", QOH::newArray(std::vector<QOH>{QOH::newReal(0, 0), QOH::newReal(0, 0),
                                                                        QOH::newReal(r.urx - r.llx, 4),
                                                                        QOH::newReal(r.ury - r.lly, 4)}));
    QOH ap = QOH::newDictionary();
    ap.replaceKey("/N", stream);
    widget.getObjectHandle().replaceKey("/AP", ap);
}

}  // namespace

// `form` and `fields` refer to objects of the document in `owned`, so the three have to be
// replaced or dropped together, as FlattenFormFields does.
struct PdfInput::Impl {
    std::string file_name;
    std::unique_ptr<QPDF> owned = std::make_unique<QPDF>();
    QPDF& pdf() { return *owned; }
    // The document read back after flattening uses these bytes in place and does not copy them, so
    // they must live as long as it is read.
    std::shared_ptr<Buffer> flattened;
    std::unique_ptr<QPDFAcroFormDocumentHelper> form;
    std::vector<QPDFFormFieldObjectHelper> fields;

    // Several fields can carry one name, and all of them are returned. The helpers are copies but
    // refer to the same PDF objects, so a change made through them reaches the document. An
    // unknown name gives an empty list, and the setters then do nothing.
    std::vector<QPDFFormFieldObjectHelper> named(const std::string& name) {
        std::vector<QPDFFormFieldObjectHelper> found;
        for (QPDFFormFieldObjectHelper& f : fields)
            if (rt::utf8_to_cp1252(f.getFullyQualifiedName()) == name) found.push_back(f);
        return found;
    }
};

PdfInput::PdfInput(const std::string& file_name) : d_(std::make_unique<Impl>()) {
    // Set before anything can fail, since later calls name the file in their errors from here.
    d_->file_name = file_name;
    pdf_guard(file_name, [&] {
        d_->pdf().processFile(rt::resolve_path(file_name).c_str());
        d_->form = std::make_unique<QPDFAcroFormDocumentHelper>(d_->pdf());
        d_->fields = d_->form->getFormFields();
    });
}

PdfInput::~PdfInput() = default;

// Counts the list taken when the file was opened; once a form has been flattened the list is empty
// and the count is 0.
rt::Integer PdfInput::CountFormFields() { return rt::to_integer(rt::Long(d_->fields.size())); }

std::string PdfInput::GetFormFieldName(rt::Integer number) {
    // Numbers run from 1 to CountFormFields. Anything outside gives "" and not an error; without
    // the check, 0 would index in front of the first field.
    if (number < 1 || std::size_t(number) > d_->fields.size()) return {};
    return pdf_guard(d_->file_name, [&] { return rt::utf8_to_cp1252(d_->fields[number - 1].getFullyQualifiedName()); });
}

void PdfInput::SetFormFieldData(const std::string& name, const std::string& value) {
    pdf_guard(d_->file_name, [&] {
        const std::string utf8 = rt::cp1252_to_utf8(value);
        for (QPDFFormFieldObjectHelper& field : d_->named(name)) {
            // Check boxes, radio buttons and push buttons share one PDF field type, so they are
            // told apart before the text case. A push button takes no value here; it can only be
            // given a picture through SetFormFieldImage.
            if (field.isCheckbox()) {
                // A name other than /Off ticks the box whatever its own on-state is called.
                field.setV(QOH::newName(value.empty() || value == "Off" ? "/Off" : "/Yes"));
            } else if (field.isRadioButton()) {
                // The value is the name of the button's state: "Red" selects /Red, and an empty
                // value clears the group.
                field.setV(QOH::newName(value.empty() ? "/Off" : "/" + utf8));
            } else if (!field.isPushbutton()) {
                for (QPDFAnnotationObjectHelper& widget : d_->form->getAnnotationsForField(field))
                    ensure_appearance(d_->pdf(), widget);
                // Stores the value and marks the form as needing new appearances; the text is
                // drawn later, in FlattenFormFields.
                field.setV(utf8);
            }
        }
    });
}

void PdfInput::SetFormFieldImage(const std::string& name, const StampImage& image) {
    pdf_guard(d_->file_name, [&] {
        for (QPDFFormFieldObjectHelper& field : d_->named(name)) {
            for (QPDFAnnotationObjectHelper& widget : d_->form->getAnnotationsForField(field)) {
                const QPDFObjectHandle::Rectangle r = widget.getRect();
                const double w = r.urx - r.llx, h = r.ury - r.lly;
                // The picture is stretched over the whole widget, whatever its own proportions.
                // The fixed name /Im cannot clash, because this appearance has a resource
                // dictionary of its own with nothing else in it.
                QOH appearance = QOH::newStream(&d_->pdf(), draw_command("/Im", 0, 0, w, h));
                QOH dict = appearance.getDict();
                dict.replaceKey("/Type", QOH::newName("/XObject"));
                dict.replaceKey("/Subtype", QOH::newName("/Form"));
                dict.replaceKey("/BBox", QOH::newArray(std::vector<QOH>{QOH::newReal(0, 0), QOH::newReal(0, 0),
                                                                        QOH::newReal(w, 4), QOH::newReal(h, 4)}));
                QOH xobjects = QOH::newDictionary();
                xobjects.replaceKey("/Im", image_object(d_->pdf(), image));
                QOH resources = QOH::newDictionary();
                resources.replaceKey("/XObject", xobjects);
                dict.replaceKey("/Resources", resources);
                QOH ap = QOH::newDictionary();
                ap.replaceKey("/N", appearance);
                QOH annotation = widget.getObjectHandle();
                annotation.replaceKey("/AP", ap);
                // /AS picks one of several state appearances; /N is now a single stream, so there
                // is no state left to pick.
                annotation.removeKey("/AS");
            }
        }
    });
}

void PdfInput::FlattenFormFields() {
    pdf_guard(d_->file_name, [&] {
        // Without a form the document stays as read, and the writing and reading back below is
        // skipped.
        if (!d_->form->hasAcroForm()) return;
        // Must come before flattening, which copies appearances onto the page as they are and
        // would miss values that were only stored.
        d_->form->generateAppearancesIfNeeded();
        // Only annotations with the print flag are drawn onto the page; the others do not show in
        // the result.
        QPDFPageDocumentHelper(d_->pdf()).flattenAnnotations(an_print);
        // qpdf draws the values as the appearances are written out; a page copied into
        // the merged document takes the stream data as read, so the input is written
        // and read back first.
        QPDFWriter writer(d_->pdf());
        writer.setOutputMemory();
        writer.write();
        d_->flattened = writer.getBufferSharedPointer();
        auto reread = std::make_unique<QPDF>();
        // The file name serves only to identify the document in qpdf's messages; nothing is read
        // from disk.
        reread->processMemoryFile(d_->file_name.c_str(), reinterpret_cast<const char*>(d_->flattened->getBuffer()),
                                  d_->flattened->getSize());
        // The old document is given up only after the new one has been read, and its helpers go
        // first because they refer to it. `form` stays null from here, so an input with a form is
        // flattened once, after its last field has been set.
        d_->fields.clear();
        d_->form.reset();
        d_->owned = std::move(reread);
    });
}

struct PdfOutput::Impl {
    QPDF pdf;
    // Copied pages refer to their source until the output is written.
    std::vector<std::unique_ptr<PdfInput>> inputs;
};

// qpdf needs a catalog and a page tree in place before pages can be added.
PdfOutput::PdfOutput() : d_(std::make_unique<Impl>()) { d_->pdf.emptyPDF(); }

PdfOutput::~PdfOutput() = default;

// Takes over the input, which must not be null, and adds its pages behind those already there; the
// order of the calls is the order in the output.
void PdfOutput::AppendPages(std::unique_ptr<PdfInput> input) {
    pdf_guard(input->d_->file_name, [&] {
        QPDFPageDocumentHelper output_pages(d_->pdf);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(input->d_->pdf()).getAllPages())
            output_pages.addPage(page, false);
    });
    // The input moves into the list only now, because the copying above still works through it.
    d_->inputs.push_back(std::move(input));
}

void PdfOutput::Write(const std::string& file_name) {
    // Page streams may be fetched from the inputs only at this point, so a failure to read one is
    // reported under the output's name.
    pdf_guard(file_name, [&] { write_whole(d_->pdf, file_name); });
}

// here: the PDF toolkit's temporary copy, page by page, with a picture file for each stamp,
// is a Windows component's; the pictures are laid over their pages of the file itself and
// the file is written whole, so nothing partial or temporary is left on a failure.
// fault: the toolkit's copy stops at page 999 and would drop every later page of a longer
// illustration; every page is kept.
int stamp_pdf(const std::string& file_name, const std::vector<PageStamp>& stamps) {
    return pdf_guard(file_name, [&] {
        QPDF pdf;
        pdf.processFile(rt::resolve_path(file_name).c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        int placed = 0;
        for (const PageStamp& s : stamps) {
            // Pages count from 1. In a file of 7 pages, stamps for page 0 or 8 are skipped and
            // left out of the returned count; the others are still placed.
            if (s.page < 1 || std::size_t(s.page) > pages.size()) continue;
            draw_over_page(pdf, pages[s.page - 1], image_object(pdf, s.image),
                           draw_command("@", s.left, s.bottom, s.width, s.height));
            ++placed;
        }
        // The file is written again even when no stamp was placed.
        write_whole(pdf, file_name);
        return placed;
    });
}

// Makes one blank letter-size page, 612 by 792 points, and draws the picture on it. `stamp.page`
// is not used.
void write_image_pdf(const std::string& file_name, const PageStamp& stamp) {
    pdf_guard(file_name, [&] {
        QPDF pdf;
        pdf.emptyPDF();
        QOH page = QOH::newDictionary();
        page.replaceKey("/Type", QOH::newName("/Page"));
        page.replaceKey("/MediaBox", QOH::newArray(std::vector<QOH>{QOH::newInteger(0), QOH::newInteger(0),
                                                                    QOH::newInteger(612), QOH::newInteger(792)}));
        page.replaceKey("/Resources", QOH::newDictionary());
        page.replaceKey("/Contents", QOH::newStream(&pdf, ""));
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
        // The page is taken back from the document, so the drawing changes the object that is in
        // its page tree.
        QPDFPageObjectHelper added = QPDFPageDocumentHelper(pdf).getAllPages().front();
        draw_over_page(pdf, added, image_object(pdf, stamp.image),
                       draw_command("@", stamp.left, stamp.bottom, stamp.width, stamp.height));
        write_whole(pdf, file_name);
    });
}

void overlay_pdf(const std::string& input, const std::string& logo, const std::string& output) {
    // Declared outside both guards: an unreadable logo is reported under its own name, and the
    // document stays open until the output that draws on its data has been written.
    QPDF logo_pdf;
    pdf_guard(logo, [&] { logo_pdf.processFile(rt::resolve_path(logo).c_str()); });
    pdf_guard(input, [&] {
        QPDF pdf;
        pdf.processFile(rt::resolve_path(input).c_str());
        std::vector<QPDFPageObjectHelper> logo_pages = QPDFPageDocumentHelper(logo_pdf).getAllPages();
        if (logo_pages.empty()) rt::raise(rt::err::path_file_access, {}, "The logo PDF has no page: '" + logo + "'");
        // Turns the logo's first page into a single drawable object and copies it once; every page
        // then refers to that one copy. Later logo pages are ignored.
        QOH form = pdf.copyForeignObject(logo_pages.front().getFormXObjectForPage());
        // No matrix is given, so the logo keeps its own page coordinates: a picture at 72, 740 on
        // the logo page lands at 72, 740 here.
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
            draw_over_page(pdf, page, form, "q @ Do Q\n");
        write_whole(pdf, output);
    });
}

// Opens the document just to count its pages; a file that qpdf cannot read raises the file error
// and gives no count.
int pdf_page_count(const std::string& file_name) {
    return pdf_guard(file_name, [&] {
        QPDF pdf;
        pdf.processFile(rt::resolve_path(file_name).c_str());
        return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
    });
}

}  // namespace KestBMSMergePDF
