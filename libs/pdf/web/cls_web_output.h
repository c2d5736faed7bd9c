#pragma once
// KestBSKWeb.clsWebOutput: a list of presentation pages as one PDF document for a web
// session. Each printed page gets its border and stamps here; the rendering library
// draws its frame, or its two half frames, with the case's values from a presentation
// bridge file.
#include <optional>
#include <string>

#include "libs/pdf/web/pdf_writer.h"
#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "presentation/components/read/concept_new.h"
#include "runtime/bounded_array.h"

namespace KestBSKWeb {

inline constexpr rt::Long kErrWebOutput = 50001;

// The optional arguments of CreateWebOutput and CreatePDFDocument, with their defaults.
// The ones marked "accepted" change nothing.
struct WebOutputOptions {
    // Entry i: the number of the bridge file of printed page i (when no single file).
    const rt::Array<double>* p_aintMultipleBridgeFiles = nullptr;
    std::string p_strBridgeFile;
    std::string p_strArtworkDirectory;
    std::string p_strGraphDirectory;
    rt::Integer p_intStartingPageNumber = 1;  // accepted: pages count from 1
    rt::Integer p_intBrowserColorBits = 0;    // 0 means 16
    bool p_blnTestMode = false;               // accepted
    std::string p_strWebOutputType = "HTML";  // must be "PDF"
    bool p_blnKillPDFBitmapFiles = true;      // accepted
    std::string p_strBitmapFileExtension = "png";  // accepted
    bool p_blnUseSessionIDForBridgeFiles = true;
    std::string p_strCompanyName;
    std::string p_strDateStamp;
    bool p_blnUsePageNumbering = true;
    rt::Integer p_intBorderStyle = 0;
    std::string p_strWatermarkName;
    rt::Single p_sngScaleFactor = 1.0f;  // replaced by 3
};

// The two builds: the business build draws with the business rendering library, reports
// the failing step after ":" in its errors and, on a failure, finishes and closes the
// document of the pages drawn so far; the interface build draws with the interface
// rendering library (which adds its own border and stamps to PDF pages), raises
// descriptions as they stand and leaves an unfinished document unwritten.
struct WebBuild {
    const char* library;
    const char* control_class;
    bool step_in_errors;
    // How its error object numbers a record that fails (the interface build counts in tens).
    KestError::StepNumbers steps;
    bool finishes_on_error;
};
inline constexpr WebBuild kBSKWeb{"KestBSKWeb", "KestBSKObject2.clsControl", true, KestError::StepNumbers::standard,
                                  true};
inline constexpr WebBuild kUISKWeb{"KestUISKWeb", "KestUISKObject2.clsControl", false, KestError::StepNumbers::tens,
                                   false};

class clsWebOutput : public plat::ComObject {
public:
    explicit clsWebOutput(const WebBuild& build = kBSKWeb)
        : build_(build), m_objError(KestError::Version::one, build.steps) {}

    // The pages a chart-print job file selects, shaped to be passed to CreateWebOutput: the
    // printed-page list (the two half frames of a sheet joined by ","), and with the job's
    // bridge numbers one for each printed page, that of its first frame. Application id
    // "WAYFARN" (any case, blanks around) takes the needs-analysis page list.
    bool GetPageInformation(const std::string& p_strChprintFile, rt::Integer& p_intNumberOfPrintedPages,
                            rt::Array<rt::Double>& p_aintConceptNumbers,
                            KestBSKRead::ConceptInfoArray& p_astrConceptNames,
                            rt::Array<std::string>& p_astrFrameNumbers, bool& p_blnUseMultipleBridgeFiles,
                            rt::Array<rt::Double>& p_aintMultipleBridgeFiles, std::string& p_strBridgeFile,
                            std::string& p_strPresentationDirectory,
                            const std::string& p_strApplicationID = "WAYFARN");

    // The 45 tiling patterns, into a document open without a page.
    bool SetPDFPatterns(PdfWriter& p_objPDF);

    // {web output folder}\{occurrence id}.pdf, one 1620 by 2268 point page per entry of
    // the printed-page list (a frame number, or two joined by ","), from entry 1. The ids
    // become file names: letters, digits, "_" and "-" only (else 64). The document takes
    // its name only once complete: a failed call leaves an older file of that name as it
    // was. Failures are logged and raised with the routine as source: 50001 for an output
    // type other than "PDF" and for a file that cannot be created.
    bool CreateWebOutput(const std::string& p_strAppConceptsDirectory, const std::string& p_strWebOutputDirectory,
                         const std::string& p_strURLDirectory, const std::string& p_strSessionAndSequenceID,
                         const std::string& p_strSessionAndOccurenceID, const std::string& p_strAppOutputDirectory,
                         const std::string& p_strPresentationDirectory, const rt::Array<std::string>& p_astrFrameNumbers,
                         const WebOutputOptions& options = {});

    // The same into the file named (".pdf" added, or its case mended); per-page bridge files
    // are {concepts folder}\bridge.{n}.
    bool CreatePDFDocument(const std::string& p_strOutputFile, const std::string& p_strConceptsProgramDirectory,
                           const std::string& p_strPresentationDirectory, const rt::Array<std::string>& p_astrFrameNumbers,
                           const WebOutputOptions& options = {});

    // The document's set-up, a page's border and stamps, and one line or rectangle.
    bool BeginPDFDoc(PdfWriter& pdf, const std::string& file_name, rt::Integer& width, rt::Integer& height,
                     const std::string& creator, const std::string& author, const std::string& title);
    bool DrawPDFPageBorder(PdfWriter& pdf, rt::Long width, rt::Long height, const std::string& company_name,
                           const std::string& date_stamp, const std::string& page_stamp, rt::Integer border_style,
                           rt::Integer unused, rt::Single scale);
    bool DrawPDFLine(PdfWriter& pdf, rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2, rt::Single width, bool box,
                     bool fill);

private:
    bool create_output(const std::string& concepts, const std::string& web_output, const std::string& sequence_id,
                       const std::string& occurrence_id, const std::string& app_output, const std::string& presentation,
                       const rt::Array<std::string>& frame_numbers, const WebOutputOptions& options);

    // "<library>.clsWebOutput." and the member.
    std::string routine_name(const std::string& member) const;

    WebBuild build_;
    KestError::clsError m_objError;
};

// Registers "KestBSKWeb.clsWebOutput" and "KestUISKWeb.clsWebOutput", and the classes
// they create by name: the presentation reader library's and the two rendering builds'.
void RegisterClasses();

}  // namespace KestBSKWeb
