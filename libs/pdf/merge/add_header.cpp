// clsMerge.AddHeader: a line of text drawn into a picture, made into a one-page logo PDF
// and laid over every page of the input.
#include "libs/pdf/merge/cls_merge.h"
#include "libs/util/string/file_exists.h"

namespace KestBMSMergePDF {
namespace {

constexpr const char* kRoutine = "KestBMSMergePDF.clsMerge.AddHeader()";

// The TrueType file of the font name in one of the two font folders; "" for none.
std::string header_font_file(const std::string& font_name) {
    for (const char* folder : {"c:\\windows\\fonts\\", "c:\\winnt\\fonts\\"}) {
        const std::string file = folder + font_name + ".ttf";
        if (KestBMSString::miscFileExists(file)) return file;
    }
    return {};
}

}  // namespace

bool clsMerge::AddHeader(const std::string& p_strInputPDFFullPath, const std::string& p_strOutputPDFFullPath,
                         const std::string& p_strHeaderText, rt::Long p_lngXPosition, rt::Long p_lngYPosition,
                         const std::string& p_strFontName, rt::Integer p_intFontSize, const std::string& p_strLogFile) {
    (void)p_intFontSize;  // the header is drawn at one size, whatever the caller asks
    try {
        start_logging(p_strLogFile);
        const std::string font_file = header_font_file(p_strFontName);
        log("Header font file: " + (font_file.empty() ? std::string("built-in") : font_file), p_strLogFile);
        const StampImage header = text_image(p_strHeaderText, 1000, 80, 28, 64, font_file, false);
        const std::string logo = p_strOutputPDFFullPath + ".logo.pdf";
        log("Writing logo " + logo, p_strLogFile);
        write_image_pdf(logo, {1, header, double(p_lngXPosition), double(p_lngYPosition), 250, 20});
        log("Laying the logo over " + p_strInputPDFFullPath + " into " + p_strOutputPDFFullPath, p_strLogFile);
        overlay_pdf(p_strInputPDFFullPath, logo, p_strOutputPDFFullPath);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kRoutine);
    }
}

}  // namespace KestBMSMergePDF
