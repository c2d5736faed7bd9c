#pragma once
// Small routines the whole workbench calls: file and folder tests, date checks,
// guarded creation of components, the product's maturity age.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/framework/core/client_fields.h"
#include "platform/class_factory.h"
#include "runtime/basic_types.h"

namespace desk {

// Age to which the current product's yearly schedules run; 100 at start-up.
extern rt::Integer g_intMaturityAge;

// True when the file's length can be taken (an empty file exists); a folder is no file. A
// failure is recorded in the set-up error globals.
bool FileExist(const std::string& path);
// True when the folder exists; a failure is recorded in the set-up error globals.
bool DirectoryExist(const std::string& path);
// True for a file, never for a folder.
bool FileExistsFso(const std::string& path);

// Whether `path` may be rewritten. A file under the proposals share is refused; a
// read-only file is made writable after asking (or at once when `ask` is false).
// A missing file outside the share raises 53.
void CheckWritable(const std::string& path, bool ask, bool& failed);
// Whether this user may write the file (and its folder, where it is replaced): an installation
// for every user is read-only to its users, and the user is told that changing its files
// needs write access to the program folder.
bool InstallationWritable(const std::string& path);
// The share whose files may not be rewritten: a folder, empty for none.
extern std::string g_strProposalShare;

// Every double quote becomes an apostrophe.
void CleanQuotes(std::string& text);

// The client's notes field: its lines are joined by "/n/".
inline constexpr rt::Long kNotesField = cf::Notes;

// A client or agent field as it is stored: the client file and every exchange quote each
// field, so a double quote becomes an apostrophe as the window makes it; a line break
// (CR LF, CR or LF) becomes the notes field's "/n/" when `notes`, else a blank; every other
// control character a blank. fault: the window's own step changes only the quotes, but a line
// break kept in a field splits the client file's record and moves every later field, and an
// escape character kept in a name is read by the ledger text as the start of a style code.
std::string StoredFieldText(std::string text, bool notes = false);

// year * 12 + month + day / 100: orders dates.
double MonthIndex(rt::Integer month, rt::Integer day, rt::Integer year);

// "mm/dd/yy" with years 00-49 as 20yy and 50-99 as 19yy; "02/29/00" is 2000.
std::string ExpandY2KDate(const std::string& date);

// Checks a typed date ("m/d/yy", "m/yy", "m-d-yyyy" ...) and measures the years from it
// to `reference` ("mm/dd/yy", or "mm/dd/yyyy" with `four_digit_years`). A valid date is
// rewritten as "mm/dd/yy". False only on a run-time failure; callers test `invalid`.
bool DateTest(std::string& date, const std::string& reference, rt::Integer& month,
              rt::Integer& day, rt::Integer& year, rt::Integer& invalid, double& elapsed,
              std::optional<rt::Integer> four_digit_years = std::nullopt);

// Creates a component by class id; on failure shows why, keeps the error in the set-up
// error globals and returns nothing.
std::unique_ptr<plat::ComObject> CreateComponent(const std::string& class_id,
                                                 const std::string& description);

// CreateComponent, typed: a component that could not be created, or is not a T, raises 429
// once CreateComponent has said why.
template <class T>
std::unique_ptr<T> CreateComponentAs(const std::string& class_id, const std::string& description = "") {
    std::unique_ptr<plat::ComObject> object = CreateComponent(class_id, description);
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed) plat::raise_not_installed(class_id);
    object.release();
    return std::unique_ptr<T>(typed);
}

// One carrier's maturity-age rule: products (upper case) and, when given, the states in
// which `age` applies; `other_states_age` applies elsewhere (0: no change there).
struct MaturityRule {
    std::vector<std::string> products;
    std::vector<std::string> states;
    rt::Integer age = 100;
    rt::Integer other_states_age = 0;
};
struct CarrierMaturityRules {
    std::string company;                 // upper case
    std::vector<MaturityRule> rules;     // first match wins
    std::optional<rt::Integer> fallback; // any other product; none keeps the age
};
// The carriers' rule tables; the product names are the deployment's.
extern std::vector<CarrierMaturityRules> g_aryMaturityRules;

// The unit-value history files of the carriers' fund products: company, product (both
// upper case) and the product's short code. TEVANSKI's two products are built in (PTGNAV.hst,
// SM1NAV.hst); the deployment adds OSPERDAN's, which nothing of this build names.
struct NavHistoryProduct {
    std::string company;
    std::string product;
    std::string code;
};
std::vector<NavHistoryProduct> default_nav_history_products();
extern std::vector<NavHistoryProduct> g_aryNavHistoryProducts;

// For TEVANSKI and OSPERDAN: a listed fund product's history file (code + "nav.hst");
// `file_name` is left alone otherwise.
void NavHistoryFileName(const std::string& product, std::string& file_name);

// Sets g_intMaturityAge from the carrier's rules for the product and state and returns it.
rt::Integer ProductMaturityAge(const std::string& company, const std::string& product,
                               const std::string& state);

void reset_utility_routines();

}  // namespace desk
