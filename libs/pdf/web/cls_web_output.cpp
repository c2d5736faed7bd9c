/*
 * Works out which frames go on which printed page and draws those pages into a PDF.
 * GetPageInformation turns the concept list into an array of "frame" or "frame,frame2" strings
 * counted from 1, the form that create_output parses. CreateWebOutput and CreatePDFDocument are
 * two entrances to create_output: one takes session ids, the other a file name. There the document
 * is opened, then for each page the bridge values are made ready, the border drawn and the frame
 * drawn over it, and last the document is finished and closed.
 */
#include "libs/pdf/web/cls_web_output.h"

#include "presentation/components/read/bridge_file.h"
#include "presentation/components/read/reader_classes.h"
#include "render/builds/render_builds.h"
#include "render/frames/cls_control.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKWeb {
namespace {

constexpr rt::Single kScale = 3.0f;
constexpr rt::Integer kDefaultColorBits = 16;

// Blanks around and one trailing backslash removed.
std::string ValidateDirectory(const std::string& folder) {
    std::string trimmed = rt::Trim(folder);
    // Paths are built later as folder + "\\" + name, so the folder must come without its own
    // backslash. One is taken off: "C:\out\" becomes "C:\out".
    if (!trimmed.empty() && trimmed.back() == '\\') trimmed.pop_back();
    return trimmed;
}

// The folder and the file of a path, split at its last "\" (or "/").
void GetDirAndFile(const std::string& path, std::string& folder, std::string& file) {
    // "C:\out\plan.pdf" gives "C:\out" and "plan.pdf"; a bare "plan.pdf" gives an empty folder and
    // the whole text as the file.
    const std::size_t at = path.find_last_of("\\/");
    folder = at == std::string::npos ? std::string() : path.substr(0, at);
    file = at == std::string::npos ? path : path.substr(at + 1);
}

// fault: the ids come from a web session and are put into file names as they stand, so an
// id holding a folder separator would write or read outside the session's folders; such an
// id is refused, any other is used as given.
void check_id(const std::string& what, const std::string& id) {
    if (rt::reaches_outside_folder(id))
        rt::raise(rt::err::bad_file_name, {}, "The " + what + " '" + id + "' is not a valid file name part.");
}

rt::Integer frame_number(const std::string& text) { return rt::to_integer(rt::Val(text)); }

constexpr const char* kConceptClass = "KestBSKRead.clsConceptNew";
constexpr const char* kBridgeClass = "KestBSKRead.clsBridge";

// The printed pages as the view pages they start with: a half frame followed by another
// half frame shares its sheet. At most `printed` pages, as many as the reader counted.
struct Sheet {
    // Index from 0 into the layouts, and so into the view page and bridge lists beside them.
    std::size_t first;
    // True when the view page at first + 1 is drawn on this sheet too.
    bool joined;
};
std::vector<Sheet> printed_sheets(const std::vector<rt::Integer>& layouts, rt::Integer printed) {
    std::vector<Sheet> sheets;
    // Layout 2 marks a half frame. Layouts 1, 2, 2, 2 give three sheets: view page 0 alone, 1
    // joined with 2, and 3 alone, as no half frame is left to pair with it. The max keeps a
    // negative count from turning into a huge unsigned limit.
    for (std::size_t j = 0; j < layouts.size() && sheets.size() < std::size_t(std::max<rt::Integer>(printed, 0)); ++j) {
        const bool joined = layouts[j] == 2 && j + 1 < layouts.size() && layouts[j + 1] == 2;
        sheets.push_back({j, joined});
        // The second half is already on this sheet, so it must not open one of its own.
        if (joined) ++j;
    }
    return sheets;
}

// here: no source line numbers exist to report after ":" in CreateWebOutput's errors; the
// number of the step that failed stands in for the statement's line.
struct Step {
    int at = 0;
};

}  // namespace

// One class serves two registered builds, so the library part of the name in an error comes from
// the build.
std::string clsWebOutput::routine_name(const std::string& member) const {
    return std::string(build_.library) + ".clsWebOutput." + member;
}

// The results come back through the reference parameters. p_aintMultipleBridgeFiles changes its
// meaning on the way: the concept file reader fills it, the page listing takes it as an argument,
// and at the end it is rebuilt with one number per printed page.
bool clsWebOutput::GetPageInformation(const std::string& p_strChprintFile, rt::Integer& p_intNumberOfPrintedPages,
                                      rt::Array<rt::Double>& p_aintConceptNumbers,
                                      KestBSKRead::ConceptInfoArray& p_astrConceptNames,
                                      rt::Array<std::string>& p_astrFrameNumbers, bool& p_blnUseMultipleBridgeFiles,
                                      rt::Array<rt::Double>& p_aintMultipleBridgeFiles, std::string& p_strBridgeFile,
                                      std::string& p_strPresentationDirectory,
                                      const std::string& p_strApplicationID) {
    return KestError::guarded(m_objError, routine_name("GetPageInformation()"), [&] {
        p_blnUseMultipleBridgeFiles = false;
        auto concepts = plat::CreateObjectAs<KestBSKRead::clsConceptNew>(kConceptClass);
        concepts->ReadChprintFile(p_strChprintFile, p_aintConceptNumbers, &p_strPresentationDirectory,
                                  &p_strBridgeFile, &p_aintMultipleBridgeFiles, &p_blnUseMultipleBridgeFiles);
        // A job without a concept list (an action that carries none) selects nothing to print.
        if (!p_aintConceptNumbers.allocated()) rt::raise(rt::err::type_mismatch);
        std::vector<rt::Integer> view_pages, layouts;
        std::vector<rt::Double> page_bridges;
        // The two listings take the same arguments, so the application id just picks the member
        // function and the call below is written once. Case and surrounding blanks in the id do
        // not matter.
        const auto page_list = rt::UCase(rt::Trim(p_strApplicationID)) == "WAYFARN"
                                   ? &KestBSKRead::clsConceptNew::GetWayfarnPrintPageInfo
                                   : &KestBSKRead::clsConceptNew::GetPrintPageInfoWeb;
        ((*concepts).*page_list)(p_strPresentationDirectory, p_aintConceptNumbers, view_pages, layouts,
                                 p_intNumberOfPrintedPages, &p_astrConceptNames, p_blnUseMultipleBridgeFiles,
                                 &p_aintMultipleBridgeFiles, &page_bridges);
        const std::vector<Sheet> sheets = printed_sheets(layouts, p_intNumberOfPrintedPages);
        // The upper bound is the page count and entry 0 stays unused, because create_output reads
        // the array from 1.
        p_astrFrameNumbers.redim(0, p_intNumberOfPrintedPages);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const std::size_t j = sheets[i].first;
            // A sheet joining view pages 4 and 5 becomes "4,5"; a frame on its own is just "4".
            p_astrFrameNumbers(rt::Long(i + 1)) =
                std::to_string(view_pages[j]) + (sheets[i].joined ? "," + std::to_string(view_pages[j + 1]) : "");
        }
        // The bridge numbers come listed by view page but are read by printed page: each
        // printed page takes that of its first frame, so a shared sheet shifts no later page.
        if (p_blnUseMultipleBridgeFiles) {
            // This must wait until the page listing has run, since that call is still given the
            // old contents. The new numbers come from page_bridges: with sheets starting at view
            // pages 0, 1 and 3, printed page 3 takes page_bridges[3].
            p_aintMultipleBridgeFiles.redim(0, p_intNumberOfPrintedPages);
            for (std::size_t i = 0; i < sheets.size(); ++i)
                p_aintMultipleBridgeFiles(rt::Long(i + 1)) = page_bridges[sheets[i].first];
        }
        return true;
    }, {});
}

// Opens the document and hands back the unscaled frame size, 540 by 720 points or 7.5 by 10
// inches. The caller applies its own scale. A file that cannot be opened raises an error before
// any document information is set.
bool clsWebOutput::BeginPDFDoc(PdfWriter& pdf, const std::string& file_name, rt::Integer& width, rt::Integer& height,
                               const std::string& creator, const std::string& author, const std::string& title) {
    return KestError::guarded(m_objError, routine_name("BeginPDFDoc()"), [&] {
        if (pdf.open_file(file_name) == -1)
            rt::raise(kErrWebOutput, routine_name("BeginPDFDoc()"), "Unable to create pdf file: " + rt::shown_path(file_name));
        pdf.set_info("Creator", creator);
        pdf.set_info("Author", author);
        pdf.set_info("Title", title);
        width = 540;
        height = 720;
        SetPDFPatterns(pdf);
        return true;
    }, {});
}

// Strokes a line from (x1, y1) to (x2, y2), or with `box` the rectangle having these as opposite
// corners, traced back to its start. With `fill` the inside is painted as well as the outline.
bool clsWebOutput::DrawPDFLine(PdfWriter& pdf, rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2, rt::Single width,
                               bool box, bool fill) {
    return KestError::guarded(m_objError, routine_name("DrawPDFLine()"), [&] {
        // A width of 1 counts as the resting state: it is not set here, and any other width is put
        // back to 1 after the stroke. Code that leaves another width set would change later lines
        // drawn at width 1. The width is set before moveto because PDF allows no such change
        // inside a path.
        if (width != 1.0f) pdf.setlinewidth(width);
        pdf.moveto(x1, y1);
        if (box) {
            pdf.lineto(x2, y1);
            pdf.lineto(x2, y2);
            pdf.lineto(x1, y2);
            pdf.lineto(x1, y1);
        } else {
            pdf.lineto(x2, y2);
        }
        if (fill) pdf.fill_stroke();
        else pdf.stroke();
        if (width != 1.0f) pdf.setlinewidth(1);
        return true;
    }, {});
}

// Draws the company name above the frame area, the date and page stamps below it, and the chosen
// border between them. At scale 3 and a frame of 1620 by 2160 the border runs from y 60 to 2205
// and the name is placed at 2220, inside a page 2268 high.
bool clsWebOutput::DrawPDFPageBorder(PdfWriter& pdf, rt::Long width, rt::Long height, const std::string& company_name,
                                     const std::string& date_stamp, const std::string& page_stamp,
                                     rt::Integer border_style, rt::Integer, rt::Single scale) {
    return KestError::guarded(m_objError, routine_name("DrawPDFPageBorder()"), [&] {
        const double s = scale, w = width, h = height;
        pdf.setfont(pdf.findfont("Times", "winansi", 0), 9 * s);
        pdf.show_boxed(company_name, 0, h + 20 * s, w, 10 * s, "center", "");
        pdf.setfont(pdf.findfont("Times", "winansi", 0), 9 * s);
        pdf.show_boxed(date_stamp, 0, 10 * s, w, 10 * s, "left", "");
        pdf.show_boxed(page_stamp, 0, 10 * s, w, 10 * s, "right", "");
        // The unit of line thickness for the border styles, 2.25 at scale 3: style 1 draws one
        // such line, style 2 a line of 6.75.
        const double b = 0.75 * s;
        const rt::Long x1 = rt::CLng(s), x2 = rt::CLng(w - s), y1 = rt::CLng(h + 15 * s), y2 = rt::CLng(20 * s);
        auto box = [&](double bx1, double by1, double bx2, double by2, double line) {
            DrawPDFLine(pdf, rt::CLng(bx1), rt::CLng(by1), rt::CLng(bx2), rt::CLng(by2), rt::Single(line), true, false);
        };
        switch (border_style) {
        case 1: box(x1, y1, x2, y2, b); break;
        case 2: box(x1, y1, x2, y2, 3 * b); break;
        case 3:
            box(x1, y1, x2, y2, b);
            box(x1 + 3 * b, y1 + 3 * b, x2 - 3 * b, y2 - 3 * b, 3 * b);
            break;
        // Boxes with equal y values collapse into horizontal rules, so this style has no sides: a
        // thick rule with a thin one above it at the top, and a single rule at the bottom.
        case 4:
            box(x1, y1, x2, y1, 3 * b);
            box(x1, y1 + 3.5 * b, x2, y1 + 3.5 * b, b);
            box(x1, y2 - b, x2, y2 - b, 2 * b);
            break;
        // Any other style, 0 included, leaves the page without a border; the three texts are
        // already drawn.
        default: break;
        }
        return true;
    }, {});
}

bool clsWebOutput::CreateWebOutput(const std::string& p_strAppConceptsDirectory,
                                   const std::string& p_strWebOutputDirectory, const std::string& p_strURLDirectory,
                                   const std::string& p_strSessionAndSequenceID,
                                   const std::string& p_strSessionAndOccurenceID,
                                   const std::string& p_strAppOutputDirectory,
                                   const std::string& p_strPresentationDirectory,
                                   const rt::Array<std::string>& p_astrFrameNumbers, const WebOutputOptions& options) {
    (void)p_strURLDirectory;  // accepted; the document names no URL
    try {
        check_id("session and occurrence id", p_strSessionAndOccurenceID);
        // The sequence id enters a path only when bridge files are read page by page under session
        // names, so in other cases it is not checked.
        if (options.p_strBridgeFile.empty() && options.p_blnUseSessionIDForBridgeFiles)
            check_id("session and sequence id", p_strSessionAndSequenceID);
    } catch (...) {
        // This call must not return, or the document would be made with the id just refused.
        KestError::log_and_raise_current(m_objError, routine_name("CreateWebOutput()"));
    }
    // Called outside the try above because create_output logs its own errors under this same
    // routine name; inside it, a failure would be logged twice.
    return create_output(p_strAppConceptsDirectory, p_strWebOutputDirectory, p_strSessionAndSequenceID,
                         p_strSessionAndOccurenceID, p_strAppOutputDirectory, p_strPresentationDirectory,
                         p_astrFrameNumbers, options);
}

// Draws one PDF page for each entry from 1 to the upper bound of frame_numbers into
// web_output\occurrence_id.pdf. Both ids are joined into paths here without a check, so any check
// belongs to the callers.
bool clsWebOutput::create_output(const std::string& concepts_given, const std::string& web_output_given,
                                 const std::string& sequence_id, const std::string& occurrence_id,
                                 const std::string& app_output_given, const std::string& presentation_given,
                                 const rt::Array<std::string>& frame_numbers, const WebOutputOptions& options) {
    const std::string routine = routine_name("CreateWebOutput()");
    // The step, writer, opened flag and control are declared ahead of the try because the handler
    // needs them for its clean-up and its error text. Each stage sets its step number before it
    // starts work.
    Step step;
    PdfWriter pdf;
    bool opened = false;
    std::unique_ptr<KestBSKObject2::clsControl> control;
    try {
        step.at = 1;
        const std::string concepts = ValidateDirectory(concepts_given);
        const std::string web_output = ValidateDirectory(web_output_given);
        const std::string app_output = ValidateDirectory(app_output_given);
        const std::string presentation = ValidateDirectory(presentation_given);
        const std::string artwork = ValidateDirectory(options.p_strArtworkDirectory);
        const std::string graphs = ValidateDirectory(options.p_strGraphDirectory);
        step.at = 2;
        if (!rt::dir_exists(web_output)) rt::mkdir(web_output);
        step.at = 3;
        const std::string base_name = web_output + "\\" + occurrence_id;
        step.at = 4;
        // Checked before the document is opened, so a wrong output type does not touch an existing
        // PDF of that name.
        if (rt::UCase(rt::Trim(options.p_strWebOutputType)) != "PDF")
            rt::raise(kErrWebOutput, routine_name(""), "Output type must be PDF.");
        step.at = 5;
        rt::Integer base_width = 0, base_height = 0;
        BeginPDFDoc(pdf, base_name + ".pdf", base_width, base_height, "Kest Development", "KEST PDF",
                    "Skyloom Presentation");
        // Reached only when BeginPDFDoc has not raised, which keeps the handler from finishing or
        // closing a document that never opened.
        opened = true;
        step.at = 6;
        const rt::Single scale = kScale;  // whatever the caller's scale factor
        // All drawing is done at three times the base size: 540 by 720 becomes 1620 by 2160.
        const rt::Integer width = rt::to_integer(double(base_width) * scale);
        const rt::Integer height = rt::to_integer(double(base_height) * scale);
        step.at = 7;
        const rt::Integer color_bits =
            options.p_intBrowserColorBits == 0 ? kDefaultColorBits : options.p_intBrowserColorBits;
        step.at = 8;
        auto bridge = plat::CreateObjectAs<KestBSKRead::clsBridge>(kBridgeClass);
        control = plat::CreateObjectAs<KestBSKObject2::clsControl>(build_.control_class);
        KestBSKObject2::BridgeValueTable table;
        auto read_bridge = [&](const std::string& file) {
            bridge->ReadBridgeFile(file, table.ColValue, table.KeyValue, table.KeyID, table.KeyOrder);
        };
        step.at = 9;
        // All pages draw from the one table. A named bridge file is read once here and serves the
        // whole document; without one, the loop reads the page's own file into the table before
        // drawing.
        if (!options.p_strBridgeFile.empty()) read_bridge(options.p_strBridgeFile);
        step.at = 10;
        const rt::Long pages = frame_numbers.ubound();
        for (rt::Long i = 1; i <= pages; ++i) {
            if (options.p_strBridgeFile.empty()) {
                // Without a single bridge file the caller must supply the list of numbers, indexed
                // by printed page like frame_numbers.
                if (options.p_aintMultipleBridgeFiles == nullptr) rt::raise(rt::err::subscript);
                const std::string number = rt::CStr((*options.p_aintMultipleBridgeFiles)(i));
                // For bridge number 2 and sequence id "S1" the file is "S1-bridge.2" with session
                // names and "bridge.2" without.
                read_bridge(options.p_blnUseSessionIDForBridgeFiles
                                ? app_output + "\\" + sequence_id + "-bridge." + number
                                : app_output + "\\bridge." + number);
            }
            const std::string entry = frame_numbers(i);
            // "4,5" gives frame 4 and second frame 5. Without a comma the first substr takes the
            // whole text and the second frame is 0.
            const std::size_t comma = entry.find(',');
            const rt::Integer frame = frame_number(entry.substr(0, comma));
            const rt::Integer frame2 = comma == std::string::npos ? 0 : frame_number(entry.substr(comma + 1));
            // The page is 36 scaled units taller than the frame, 2268 against 2160, which makes
            // room for the name above and the stamps below.
            pdf.begin_page(width, height + 36 * scale);
            pdf.setlinejoin(1);
            pdf.setlinecap(1);
            const std::string page_stamp = options.p_blnUsePageNumbering
                                               ? "Page " + std::to_string(i) + " of " + std::to_string(pages)
                                               : std::string();
            // Later drawing covers earlier drawing in a PDF, so the border goes first and the
            // frame lies over it.
            DrawPDFPageBorder(pdf, width, height, options.p_strCompanyName, options.p_strDateStamp, page_stamp,
                              options.p_intBorderStyle, 0, scale);
            KestBSKObject2::DrawFrameOptions draw;
            draw.p_strProgramDir = concepts;
            draw.p_strArtDir = artwork;
            draw.p_strGraphDir = graphs;
            draw.p_lngFrameWidth = width;
            draw.p_lngFrameHeight = height;
            draw.p_lngFrameOffsetX = 0;
            // Half of the extra page height: -54 at scale 3, where the page has 108 more than the
            // frame.
            draw.p_lngFrameOffsetY = rt::CLng(-18 * scale);
            draw.p_strPageStamp = page_stamp;
            draw.p_strDateStamp = options.p_strDateStamp;
            draw.p_strCompanyName = options.p_strCompanyName;
            draw.p_intBorderStyle = options.p_intBorderStyle;
            draw.p_intFrameNumber2 = frame2;
            draw.p_strWatermarkFile = options.p_strWatermarkName;
            draw.p_strWebOutputType = "PDF";
            draw.p_intDeviceColorBits = color_bits;
            control->DrawFrame(pdf, presentation + "\\Frames.pik", frame, table, draw);
            pdf.end_page();
        }
        step.at = 11;
        // The control finishes its part while the document is still open, so this has to come
        // before close; the handler keeps the same order.
        control->FinishPDFDocument(pdf);
        pdf.close();
        return true;
    } catch (...) {
        // Taken as a copy so that the step number can be added and the error raised after the
        // clean-up.
        rt::Error error = KestError::current_error();
        // The business build finishes and closes what was drawn, so the pages made so far
        // stay on disk; a document without a page cannot be written and the older file
        // stays. What fails in this clean-up does not hide the error that ended the run.
        if (build_.finishes_on_error && opened) {
            // Finishing and closing have a try each, so a failed finish still lets the file be
            // closed. The control is null when the run failed before step 8 created it.
            try {
                if (control) control->FinishPDFDocument(pdf);
            } catch (...) {
            }
            try {
                pdf.close();
            } catch (...) {
            }
        }
        // In builds that report steps, a failure while a page is drawn ends its description with
        // ":10".
        if (build_.step_in_errors) error.description += ":" + std::to_string(step.at);
        KestError::log_and_raise(m_objError, routine, error);
    }
}

// Makes the same document as CreateWebOutput for a caller who names the output file instead of a
// session. The file name without its folder stands in for both ids, and create_output adds ".pdf"
// again.
bool clsWebOutput::CreatePDFDocument(const std::string& p_strOutputFile, const std::string& p_strConceptsProgramDirectory,
                                     const std::string& p_strPresentationDirectory,
                                     const rt::Array<std::string>& p_astrFrameNumbers, const WebOutputOptions& options) {
    std::string folder, file;
    try {
        GetDirAndFile(p_strOutputFile, folder, file);
        if (rt::LCase(file).find(".pdf") != std::string::npos) file = file.substr(0, file.size() - 4);
    } catch (...) {
        KestError::log_and_raise_current(m_objError, routine_name("CreatePDFDocument()"));
    }
    // The fixed settings go into a copy, so the caller's options stay as they were.
    WebOutputOptions call = options;
    call.p_intStartingPageNumber = 1;
    call.p_strWebOutputType = "PDF";
    call.p_blnKillPDFBitmapFiles = true;
    // The concepts directory is passed as the application output folder below, so with this off
    // the bridge files read page by page are "bridge.N" in that directory.
    call.p_blnUseSessionIDForBridgeFiles = false;
    // The caller named the file: its name is taken as it is, not as a session's id.
    try {
        return create_output(p_strConceptsProgramDirectory, folder, file, file, p_strConceptsProgramDirectory,
                             p_strPresentationDirectory, p_astrFrameNumbers, call);
    } catch (...) {
        // An error from create_output has already been logged under CreateWebOutput's name; here
        // it is logged again under this routine's.
        KestError::log_and_raise_current(m_objError, routine_name("CreatePDFDocument()"));
    }
}

// The reading and drawing libraries are registered as well, because create_output and
// GetPageInformation create their classes by name. The same class is then registered under two
// names that differ in the build they pass, which decides the control class and the handling of
// errors.
void RegisterClasses() {
    KestBSKRead::RegisterClasses();
    KestBSKObject2::RegisterClasses();
    KestUISKObject2::RegisterClasses();
    plat::RegisterClass("KestBSKWeb.clsWebOutput", [] { return std::make_unique<clsWebOutput>(kBSKWeb); });
    plat::RegisterClass("KestUISKWeb.clsWebOutput", [] { return std::make_unique<clsWebOutput>(kUISKWeb); });
}

}  // namespace KestBSKWeb
