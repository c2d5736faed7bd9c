/*
 * Builds a link file's whole text in memory, with CRLF line ends, and hands it to rt::replace_file
 * in one piece. Create sets the order of the sections, and the two helpers turn arrays into
 * numbered lines.
 */
#include "platform/link_file_writer.h"

#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBALRoutines {
namespace {

// KEY<n>=text for elements 1 on of a list.
std::string fields(const char* key, const rt::Variant& list) {
    // Anything but a one-dimensional array gives no lines, so its section keeps only the heading.
    // Element 0 is skipped.
    std::string out;
    if (!list.is_array() || list.array().dimensions() != 1) return out;
    for (rt::Long i = 1; i <= list.array().ubound(1); ++i)
        out += key + std::to_string(i) + "=" + list.array()(i).text() + "\r\n";
    return out;
}

// COLUMN<c>=cell,cell,... for rows 1 on of each column 1 on of a table.
std::string columns(const rt::Variant& table) {
    std::string out;
    // A plain list is written as VALUE1=, VALUE2= and so on.
    if (!table.is_array() || table.array().dimensions() != 2) return fields("VALUE", table);
    const rt::VarArray& a = table.array();
    for (rt::Long c = 1; c <= a.ubound(1); ++c) {
        out += "COLUMN" + std::to_string(c) + "=";
        // The first subscript is the column, the second the row: with three rows, COLUMN1 holds
        // a(1,1),a(1,2),a(1,3).
        for (rt::Long r = 1; r <= a.ubound(2); ++r) out += a(c, r).text() + (r < a.ubound(2) ? "," : "");
        out += "\r\n";
    }
    return out;
}

}  // namespace

bool clsKestApps::Create(const std::string& company_id, const rt::Variant& agent, const rt::Variant& data,
                         const rt::Variant& values, const std::string& folder, const std::string& file,
                         const std::string& action, const std::string& company_number, rt::Integer& count) {
    const std::string text = "[SYSTEM]\r\nFILECREATEDBY=KestBALRoutines\r\nCOMPANYID=" + company_id +
                             "\r\nCOMPANYNUMBER=" + company_number + "\r\nACTION=" + action +
                             "\r\nCLIENTCOUNT=" + std::to_string(count) + "\r\n[CLIENT]\r\n" + fields("FIELD", data) +
                             columns(values) + "[AGENT]\r\n" + fields("FIELD", agent);
    std::string path = folder;
    // An empty folder leaves the file name bare.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += "\\";
    rt::replace_file(path + file, text);
    return true;
}

void RegisterClasses() { plat::RegisterClassOf<clsKestApps>(kKestAppsClass); }

}  // namespace KestBALRoutines
