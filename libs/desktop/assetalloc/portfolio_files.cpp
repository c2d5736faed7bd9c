/*
 * Turns the questionnaire text file and the portfolio INI file into nested variant arrays, and
 * turns single entries of those arrays into plain number lists. The readers check the file and the
 * shape of the caller's arrays before they write anything, and report failures by raising. The
 * questionnaire is read in two passes, one to size the arrays and one to fill them. The listing
 * functions rely on the cell numbers that the entry builders use, so a change of layout must be
 * made on both sides.
 */
#include "libs/desktop/assetalloc/portfolio_files.h"

#include <vector>

#include "libs/desktop/dimensions/count_dimensions.h"
#include "libs/util/error/cls_error.h"
#include "libs/util/error/error_constants.h"
#include "libs/util/inifile/cls_find.h"
#include "libs/util/string/file_exists.h"
#include "platform/class_factory.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace KestBMSAssetAlloc {

namespace {

using rt::VarArray;
using rt::Variant;
using rt::VarType;
namespace codes = KestError::modErrorConstants;

// The file name must be given and the file must exist.
void check_file(const std::string& routine, const std::string& file_name) {
    // A name of blanks counts as not given. Testing this first keeps "no name" and "not found" as
    // separate errors.
    if (rt::Trim(file_name).empty()) KestError::raise_table_error(codes::NO_FILE_NAME, routine);
    if (!KestBMSString::miscFileExists(file_name))
        KestError::raise_table_error(codes::FILE_NOT_FOUND, routine, " - " + rt::shown_path(file_name));
}

// An argument that already holds an array must be unsized or have `wanted` dimensions.
void check_shape(const std::string& routine, const Variant& arg, const char* name, int wanted) {
    if (!arg.is_array()) return;
    // A count of -1 means the array has no size yet, which is accepted because the readers size it
    // themselves.
    const rt::Integer n = modCountDimensions::dimension_count(arg);
    if (n == -1 || n == wanted) return;
    KestError::raise_table_error(codes::BAD_ARRAY_DIMENSIONS, routine,
                                 std::string(" The input array (") + name + ") has " + std::to_string(n) +
                                     " dimensions and should have either -1 or " + std::to_string(wanted) + ".");
}

// The argument resized to `bounds`, keeping the cells it held within them (its cell type
// stays; a variant without an array gets one of `element`).
void resize_keeping(Variant& arg, VarType element, const std::vector<VarArray::Bound>& bounds) {
    // Built beside the old array, which is still needed for copying. Growing 0..3 to 0..6 keeps
    // cells 0 to 3 and leaves 4 to 6 at their initial value; shrinking to 0..2 drops cell 3.
    VarArray fresh(arg.is_array() ? arg.array().element_type() : element, bounds);
    // An array with another number of dimensions passes on its cell type but no cells, since its
    // indexes would not match.
    if (arg.is_array() && arg.array().dimensions() == static_cast<int>(bounds.size())) {
        const VarArray& old = arg.array();
        auto within = [&](int d, rt::Long i) { return i >= old.lbound(d) && i <= old.ubound(d); };
        // Just one or two bounds are handled: the other branch reads bounds[1] and ignores any
        // further ones.
        if (bounds.size() == 1) {
            for (rt::Long i = bounds[0].lo; i <= bounds[0].hi; ++i)
                if (within(1, i)) fresh.set({i}, old(i));
        } else {
            for (rt::Long i = bounds[0].lo; i <= bounds[0].hi; ++i)
                for (rt::Long j = bounds[1].lo; j <= bounds[1].hi; ++j)
                    if (within(1, i) && within(2, j)) fresh.set({i, j}, old(i, j));
        }
    }
    // This replaces the old array, so references into it must not be used after the call.
    arg = Variant(std::move(fresh));
}

bool is_question(const std::string& line) { return !line.empty() && line[0] == '*'; }
// A slash anywhere makes an answer, so is_question has to be asked first: a "*" line may hold a
// slash in its picture path.
bool is_answer(const std::string& line) { return line.find('/') != std::string::npos; }

// N and M of the questionnaire: a "*" line on the file's last line is the end mark.
std::pair<rt::Long, rt::Long> questionnaire_size(const std::vector<std::string>& lines) {
    // A question's answers are folded into `most` when the next "*" line arrives, so the end mark
    // closes the last question. With two answers, then three, then the end mark, `most` goes 0, 2,
    // 3 and n goes 1, 2, 3 and back to 2, giving {2, 3}.
    rt::Long n = 0, most = 0, answers = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (is_question(lines[i])) {
            // The question count is 16-bit: the 32,768th "*" line overflows, end mark or not.
            if (++n > 32767) rt::raise(rt::err::overflow, "ReadAllRiskProfileQuestions", "Overflow");
            most = std::max(most, answers);
            answers = 0;
            if (i + 1 == lines.size()) --n;
        } else if (is_answer(lines[i])) {
            ++answers;
        }
    }
    return {n, most};
}

// Second pass over the same lines; the arrays must already have the bounds that questionnaire_size
// worked out.
void fill_questionnaire(const std::vector<std::string>& lines, QuestionnaireArgs& out) {
    rt::Long q = 0, a = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (is_question(line)) {
            // Stops at the end mark, which also guarantees that a line follows whenever the
            // question text is fetched below.
            if (i + 1 == lines.size()) break;
            ++q;
            a = 0;
            out.picture_files.array().set({q}, line.substr(1));
            // Stepping i here consumes the text line, so a question text with a slash in it is not
            // stored as an answer.
            out.questions.array().set({q}, lines[++i]);
        } else if (is_answer(line)) {
            ++a;
            const std::size_t slash = line.find('/');
            // The first slash divides points from text: "5/and/or" stores 5 and "and/or".
            out.answer_scores.array().set({q, a}, rt::Val(line.substr(0, slash)));
            out.answers.array().set({q, a}, line.substr(slash + 1));
        }
    }
}

// One INI key through the INI library (a missing key reads as "").
class IniKeys {
public:
    // Creates the finder by class name, so the INI library's classes must be registered before a
    // portfolio file is read. One finder then serves every key of that file.
    explicit IniKeys(std::string file) : file_(std::move(file)), find_(plat::CreateObjectAs<KestBMSIniFile::clsFind>("KestBMSIniFile.clsFind")) {}
    std::string text(const std::string& section, const std::string& key) { return find_->Find(section, key, "", file_); }
    double number(const std::string& section, const std::string& key) { return rt::Val(text(section, key)); }

private:
    std::string file_;
    std::unique_ptr<KestBMSIniFile::clsFind> find_;
};

// The names of a comma list: a final comma is optional, an empty piece is a name "".
std::vector<std::string> names_of(std::string list) {
    // With the comma added, "A,B" and "A,B," both split into A, B and an empty last piece, which
    // pop_back removes. An empty list would come out as one name "", so the callers refuse it
    // beforehand.
    if (list.empty() || list.back() != ',') list += ',';
    std::vector<std::string> pieces = rt::Split(list, ",");
    pieces.pop_back();
    // Names become part of section names, so in "A, B" the blank before B must go for its section
    // to be found.
    for (std::string& p : pieces) p = rt::Trim(p);
    return pieces;
}

// Entries are records with cells from 1, while lists run from 0 to count with element 0 left
// unset, so a count of 0 still makes a valid array.
VarArray entry(rt::Long size) { return VarArray(VarType::Variant, {{1, size}}); }
VarArray list_of(rt::Long count) { return VarArray(VarType::Variant, {{0, count}}); }

// Cells: 1 name, 2 code, 3 index, 4 asset type count as read, 5 the same count made whole, 6 the
// mix, 7 message. list_asset_types depends on cells 5 and 6.
Variant portfolio_entry(IniKeys& ini, const std::string& name) {
    const std::string section = "PORTFOLIO: " + name;
    VarArray e = entry(7);
    e.set({1}, name);
    e.set({2}, ini.text(section, "CODE"));
    e.set({3}, ini.text(section, "INDEX"));
    const double types = ini.number(section, "ASSET TYPES");
    // Made whole before the mix is allocated, so a count too large for 16 bits raises instead of
    // reserving a huge list.
    const rt::Integer k = rt::CInt(types);
    e.set({4}, types);
    e.set({5}, k);
    VarArray mix = list_of(k);
    for (rt::Long j = 1; j <= k; ++j) {
        VarArray m = entry(2);
        const std::string key = "ASSET TYPE" + std::to_string(j);
        // Index and percent stay text here, from keys such as "ASSET TYPE1 INDEX";
        // list_asset_types turns them into numbers.
        m.set({1}, ini.text(section, key + " INDEX"));
        m.set({2}, ini.text(section, key + " PERCENT"));
        mix.set({j}, Variant(std::move(m)));
    }
    e.set({6}, Variant(std::move(mix)));
    e.set({7}, ini.text(section, "MESSAGE"));
    return Variant(std::move(e));
}

// Cells: 1 minimum, 2 maximum, 3 range count as read, 4 that count made whole, 5 the ranges.
// list_risk_point_ranges depends on cells 4 and 5.
Variant time_horizon_entry(IniKeys& ini, rt::Long i) {
    const std::string section = "TIME HORIZON" + std::to_string(i);
    VarArray e = entry(5);
    e.set({1}, ini.number(section, "MIN"));
    e.set({2}, ini.number(section, "MAX"));
    const double ranges = ini.number(section, "Risk Point Ranges");
    const rt::Integer r = rt::CInt(ranges);
    e.set({3}, ranges);
    e.set({4}, r);
    VarArray list = list_of(r);
    for (rt::Long j = 1; j <= r; ++j) {
        // No blank stands before the number: the first range reads "Risk Point Range1 MIN" and its
        // companions.
        const std::string key = "Risk Point Range" + std::to_string(j);
        VarArray range = entry(3);
        range.set({1}, ini.number(section, key + " MIN"));
        range.set({2}, ini.number(section, key + " MAX"));
        range.set({3}, ini.number(section, key + " PORTFOLIO INDEX"));
        list.set({j}, Variant(std::move(range)));
    }
    e.set({5}, Variant(std::move(list)));
    return Variant(std::move(e));
}

// Element `i` of list `list`, an entry array; a number outside the list raises 9.
const VarArray& entry_at(const Variant& list, rt::Long i) { return list.array()(i).array(); }

}  // namespace

void read_questionnaire(const std::string& routine, const std::string& file_name, QuestionnaireArgs out) {
    // All checks come before the first write, so a missing file or a wrongly shaped array leaves
    // the caller's variants as they were.
    check_file(routine, file_name);
    check_shape(routine, out.questions, "p_astrQuestions", 1);
    check_shape(routine, out.picture_files, "p_astrQuestionPictureFiles", 1);
    check_shape(routine, out.answer_scores, "p_asngAnswerScores", 2);
    check_shape(routine, out.answers, "p_astrQuestionAnswers", 2);
    const std::vector<std::string> lines = rt::file_lines(file_name);
    const auto [n, most] = questionnaire_size(lines);
    out.total_questions = static_cast<rt::Integer>(n);  // within 16 bits: counted so above
    // Cells the file does not fill keep what the caller's array held there. If one question has
    // two answers and `most` is 4, its columns 3 and 4 are left alone.
    resize_keeping(out.questions, VarType::String, {{0, n}});
    resize_keeping(out.picture_files, VarType::String, {{0, n}});
    resize_keeping(out.answer_scores, VarType::Single, {{0, n}, {0, most}});
    resize_keeping(out.answers, VarType::String, {{0, n}, {0, most}});
    fill_questionnaire(lines, out);
}

void read_portfolio_file(const std::string& routine, const std::string& file_name, PortfolioArgs out) {
    check_file(routine, file_name);
    check_shape(routine, out.portfolios, "p_astrPortfolios", 1);
    check_shape(routine, out.asset_types, "p_astrAssetTypes", 1);
    check_shape(routine, out.time_horizons, "p_astrTimeHorizons", 1);
    IniKeys ini(file_name);

    // The list of names leads to the sections: each name in it has its own "PORTFOLIO: name"
    // section.
    const std::string portfolio_list = rt::Trim(ini.text("PORTFOLIOS", "PORTFOLIOS"));
    if (portfolio_list.empty())
        throw rt::Error(60001, routine, "There are no portfolios defined in the file - " + rt::shown_path(file_name));
    const std::vector<std::string> portfolios = names_of(portfolio_list);
    const auto p = static_cast<rt::Long>(portfolios.size());
    out.total_portfolios = p;
    // Unlike the questionnaire arrays, this one is replaced outright, so nothing of the caller's
    // earlier content remains.
    out.portfolios = Variant(list_of(p));
    for (rt::Long i = 1; i <= p; ++i) out.portfolios.array().set({i}, portfolio_entry(ini, portfolios[i - 1]));

    // The portfolio results are already stored by now, so error 60002 or 60003 leaves the caller
    // with a partly filled set.
    const std::string type_list = ini.text("ASSET TYPES", "ASSET TYPES");
    if (rt::Trim(type_list).empty())
        throw rt::Error(60002, routine, "There are no asset types defined in the file - " + rt::shown_path(file_name));
    const std::vector<std::string> types = names_of(type_list);
    const auto a = static_cast<rt::Long>(types.size());
    out.asset_types = Variant(list_of(a));
    for (rt::Long i = 1; i <= a; ++i) {
        VarArray e = entry(2);
        e.set({1}, types[i - 1]);
        // The index comes from the type's own section, not from its place in the list, and the two
        // may differ.
        e.set({2}, ini.number("ASSET TYPE: " + types[i - 1], "INDEX"));
        out.asset_types.array().set({i}, Variant(std::move(e)));
    }
    out.total_asset_types = a;

    const double horizons = ini.number("TIME HORIZONS", "TIME HORIZONS");
    // Stored as read, before the check, so the caller may receive a fraction or, along with error
    // 60003, a count below 1.
    out.total_time_horizons = horizons;
    if (horizons < 1)
        throw rt::Error(60003, routine, "There are no time horizons defined in the " + rt::shown_path(file_name) + " file.");
    const rt::Long t = rt::CInt(horizons);  // a count past 16 bits is refused (overflow), not allocated
    out.time_horizons = Variant(list_of(t));
    // The array's bound is the count made whole; the horizons built are those up to the count
    // as it stands (3.5 builds three and leaves element 4 empty).
    for (rt::Long i = 1; i <= t && double(i) <= horizons; ++i) out.time_horizons.array().set({i}, time_horizon_entry(ini, i));
}

void list_asset_types(const std::string& routine, rt::Integer portfolio, const Variant& portfolios, Variant& total,
                      Variant& asset_types) {
    check_shape(routine, asset_types, "p_astrAssetTypes", 1);
    // `e` and `mix` refer into `portfolios`, so `total` and `asset_types` must be other variants:
    // both are overwritten while these references are in use.
    const VarArray& e = entry_at(portfolios, portfolio);
    // Takes the whole count from cell 5, the one the mix was sized with, rather than the count as
    // read in cell 4.
    const rt::Long count = static_cast<rt::Long>(e(5).number());
    total = e(5);
    const Variant& mix = e(6);
    asset_types = Variant(list_of(count));
    for (rt::Long j = 1; j <= count; ++j) {
        const VarArray& m = entry_at(mix, j);
        VarArray pair = entry(2);
        // Text becomes numbers here: a mix of "1", "65" and "2", "35" gives the pairs (1, 65) and
        // (2, 35).
        pair.set({1}, rt::Val(m(1).text()));
        pair.set({2}, rt::Val(m(2).text()));
        asset_types.array().set({j}, Variant(std::move(pair)));
    }
}

void list_risk_point_ranges(const std::string& routine, rt::Integer horizon, const Variant& horizons, Variant& total,
                            Variant& ranges) {
    check_shape(routine, ranges, "p_astrRiskPointRanges", 1);
    // As with portfolios, this refers into the caller's array, so `total` and `ranges` must not be
    // the same variant as `horizons`.
    const VarArray& e = entry_at(horizons, horizon);
    const rt::Long count = static_cast<rt::Long>(e(4).number());
    total = e(4);
    const Variant& list = e(5);
    ranges = Variant(list_of(count));
    for (rt::Long j = 1; j <= count; ++j) {
        const VarArray& r = entry_at(list, j);
        VarArray triple = entry(3);
        // Going through text and Val gives numbers whether the caller's cells hold numbers, as
        // time_horizon_entry stores them, or text.
        for (rt::Long k = 1; k <= 3; ++k) triple.set({k}, rt::Val(r(k).text()));
        ranges.array().set({j}, Variant(std::move(triple)));
    }
}

}  // namespace KestBMSAssetAlloc
