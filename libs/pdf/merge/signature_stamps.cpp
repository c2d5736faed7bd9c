// The illustration rebuilt from the Paperlyn XML gets its signatures and signing dates:
// positions "page,field,left,top" in groups of four, a signature group followed by its
// date group, the pictures laid over their pages.
#include "libs/pdf/merge/cls_merge.h"
#include "libs/pdf/merge/merge_call.h"
#include "libs/util/string/file_exists.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSMergePDF {
namespace {

constexpr const char* kRoutine = "KestBMSMergePDF.clsMerge.Merge()";
constexpr const char* kPositionsKey = "ALMA_ILLUSTRATION_SIGNATURE_POSITIONS";
constexpr const char* kSecondFontFile = "c:\\windows\\fonts\\cour.ttf";
// Every picture is placed 150 by 20 points; a date sits 75 points left of its field.
constexpr double kStampWidth = 150, kStampHeight = 20, kDateShift = 75;

bool is_date_field(const std::string& field) { return field.find("_DATE") != std::string::npos; }

}  // namespace

struct clsMerge::SignatureEntry {
    rt::Integer page = 0;
    std::string data;  // the signature string or the date text
    rt::Long left = 0;
    rt::Long top = 0;
    std::string field;
};

std::vector<clsMerge::SignatureEntry> clsMerge::signature_entries(const std::string& positions, Call& call) {
    std::string text = rt::Replace(positions, " ", "");
    if (text.empty() || text.back() != ',') text += ',';
    const std::vector<std::string> items = rt::Split(text, ",");
    const std::size_t upper = items.size() - 1;
    if (upper % 4 != 0)
        rt::raise(kErrPositions, kRoutine, "The signature position string is not formatted properly. - " + text);
    const rt::Integer pairs = rt::CInt(double(upper / 4) / 2);
    std::vector<SignatureEntry> entries;
    for (std::size_t g = 0; g < std::size_t(2 * pairs); ++g) {
        const std::size_t at = 4 * g;
        if (at + 3 > upper) rt::raise(rt::err::subscript);
        SignatureEntry e;
        e.page = rt::CInt("0" + items[at]);
        e.field = items[at + 1];
        e.left = rt::CLng("0" + items[at + 2]);
        e.top = rt::CLng("0" + items[at + 3]);
        if (e.page < 1) continue;
        e.data = rt::Trim(is_date_field(e.field) ? call.item("SIGNATURE_DATE_" + rt::Replace(e.field, "_DATE", ""))
                                                 : call.item("SIGNATURE_DATA_" + e.field));
        log("Position " + e.field + " page " + std::to_string(e.page) + " at " + std::to_string(e.left) + "," +
                std::to_string(e.top) + (e.data.empty() ? ": no data" : ""),
            call.log_file);
        if (!e.data.empty()) entries.push_back(e);
    }
    return entries;
}

StampImage clsMerge::date_image(const std::string& date, Call& call) {
    if (!KestBMSString::miscFileExists(call.font_file)) call.font_file = kSecondFontFile;
    return text_image(date, 160, 20, 9, 12, call.font_file, true);
}

void clsMerge::stamp_illustration(const std::string& pdf_file, Call& call) {
    const std::optional<std::string> positions =
        call.values == nullptr ? std::nullopt : call.values->Item(kPositionsKey);
    if (!positions) {
        log("No signatures positions were passed in from Alma aryData(259) to embed in the PDF file.", call.log_file);
        return;
    }
    const std::vector<SignatureEntry> entries = signature_entries(*positions, call);
    if (entries.empty()) {
        log("There were no illustration signatures found...", call.log_file);
        return;
    }
    std::vector<PageStamp> stamps;
    // A signature takes the entry after it as its partner; only a date partner is drawn,
    // on the signature's page. A date met on its own is not stamped.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SignatureEntry& e = entries[i];
        if (is_date_field(e.field)) continue;
        if (!call.signature_pad) call.signature_pad = std::make_unique<SignaturePad>();
        stamps.push_back({e.page, call.signature_pad->SignatureImage(e.data), double(e.left), double(e.top),
                          kStampWidth, kStampHeight});
        log("SetHeaderJPEG signature rc=0", call.log_file);
        if (i + 1 >= entries.size()) continue;
        const SignatureEntry& partner = entries[++i];
        if (!is_date_field(partner.field)) continue;
        stamps.push_back({e.page, date_image(partner.data, call), double(partner.left - kDateShift),
                          double(partner.top), kStampWidth, kStampHeight});
        log("SetHeaderJPEG date rc=0", call.log_file);
    }
    const int placed = stamp_pdf(pdf_file, stamps);
    log("Stamped " + std::to_string(placed) + " of " + std::to_string(stamps.size()) + " pictures on " + pdf_file,
        call.log_file);
}

}  // namespace KestBMSMergePDF
