#pragma once
// The link file a program leaves for the partner program it starts: the current client, the
// policy being illustrated and the client's agent, in the interchange file's form, as
// <folder above the program folder>\<base name>.dat. The workbench reads the same keys back
// when that file is its interchange file.
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// The FileCreatedBy of the needs-analysis link and of the print engine's link to the sales
// program (the other links name a program-table row or the company code).
inline constexpr const char* kWayfarnLinkName = "Alma to Wayfarn Link";
inline constexpr const char* kPrintEngineLinkName = "ALMA";

// What the file is written from; the arrays are the caller's own copies of the case.
struct LinkFileCase {
    std::string CreatedBy;                           // FileCreatedBy, as given
    std::string SourceProgram;                       // SourceProgramName (source_program_name)
    std::string CompanyCode;
    rt::Array<std::string>* Data = nullptr;          // client data; its texts are trimmed in place
    std::function<rt::Single(rt::Integer column, rt::Integer year)> Schedule;  // yearly values
    const rt::Array<std::string>* Agent = nullptr;   // agent fields 1 to 7, 28, 35
    std::string ProductType;                         // report text 6, when no ReportText is given
    // The caller's report texts: resized to 0 to 450 (the values of those elements kept),
    // and element 6 is the product type. The new bounds outlast the call.
    rt::Array<std::string>* ReportText = nullptr;
};

// "AlmaDesk.exe ALMAPATH=<n>" when the print engine writes, else the program's own name.
std::string source_program_name(const std::string& executable, rt::Integer company_number);

// Where a user writes the files that live beside the program folder (the interchange and link
// files, their log): the folder above `program_folder`, or, when the user cannot write that
// and works in a user folder of its own (`user_folder`, <root>\Rovo), the folder above that.
std::string user_base_folder_for(const std::string& program_folder, const std::string& user_folder);

// That folder, the base name and ".dat".
std::string link_file_path(const std::string& program_folder, const std::string& user_folder,
                           const std::string& base_name);

// True when the client's name (field 1) gives a first or a last name: the file is written.
bool link_client_named(const rt::Array<std::string>& data);

// The lines of a new link file; none when the client has no name. Trims the client data.
std::vector<std::string> link_file_lines(LinkFileCase& c);

// True when the file is the electronic forms partner's own file for this client (its names
// match with case), which is then updated key by key instead of written anew.
bool updates_partner_file(const LinkFileCase& c, const std::string& path);

// Elements 0 to 450 of `texts`, the values of those elements kept by index.
void resize_link_report_texts(rt::Array<std::string>& texts);

// Writes the file anew, or updates the partner's file in place; nothing when the client has
// no name. A file that cannot be written raises to the caller.
void WriteLinkFile(LinkFileCase& c, const std::string& path);

}  // namespace desk
