// Clients exported by the business build: numbered fields of a web form collected across
// calls, [CLIENT] blocks of an export file, and the workbench's link file of a main-product
// client not bound for the web.
#include <optional>

#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/dataexchange/dbarray/cls_values.h"
#include "libs/importexport/bms/bms_classes.h"
#include "libs/util/encode/url_form_encode.h"
#include "libs/util/fileio/file_name_format.h"
#include "platform/link_file_writer.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace KestBMSImportExport {
namespace {

// "0000" and the number, its last four characters.
std::string four_digits(rt::Long n) { return rt::Right("0000" + std::to_string(n), 4); }

std::string routine(const char* method) { return std::string("KestBMSImportExport.clsExport.") + method + "()"; }

rt::Integer dimensions(const rt::Variant& values) {
    return plat::CreateObjectAs<KestDBArray::clsRoutines>("KestDBArray.clsRoutines")->CountDimensions(values);
}

// The values string of the application, or nothing for one that has none of its own.
std::optional<std::string> values_string(const std::string& application, rt::Variant& values) {
    auto convert = plat::CreateObjectAs<KestDBArray::clsValues>("KestDBArray.clsValues");
    if (application == "ALMA") return convert->ConvertAlmaArrayToString(values);
    if (application == "WAYFARN") return convert->ConvertWayfarnArrayToString(values);
    if (application == "WEFTWORK") return convert->ConvertWeftworkArrayToString(values);
    return std::nullopt;
}

std::string data_string(rt::Variant& data) {
    return plat::CreateObjectAs<KestDBArray::clsData>("KestDBArray.clsData")->ConvertArrayToString(data);
}

std::string without_nul(std::string text) {
    std::erase(text, '\0');
    return text;
}

// One more client counted; past the count's 16-bit range it raises 6 (Overflow).
rt::Integer next_count(rt::Integer count) { return rt::to_integer(static_cast<rt::Long>(count) + 1); }

std::string rows_of(rt::Variant& values) {
    return dimensions(values) == 1 ? std::string("0001") : four_digits(values.array().ubound(2));
}

}  // namespace

bool clsExport::ExportClient(const std::string& p_strApplicationID, const std::string& p_strExportFileName,
                             rt::Variant& p_astrData, rt::Variant& p_asngValues, rt::Variant& p_astrAgent,
                             rt::Integer p_intAction, rt::Integer p_intCompanyNumber, bool p_blnAppendClientToFile,
                             bool p_blnExportingToWeb, const std::string& p_strCompanyID,
                             const std::string& p_strAgentID, const std::string& p_strClientID) {
    const bool done = KestError::guarded(m_objError, routine("ExportClient"), [&] {
        if (rt::Trim(p_strApplicationID).empty()) throw rt::Error(50015, {}, "No input application id was found.");
        if (rt::Trim(p_strExportFileName).empty()) throw rt::Error(50046, {}, "No export file was found.");
        if (p_intCompanyNumber == 0) throw rt::Error(50030, {}, "The company number is zero.");
        const std::string application = rt::UCase(rt::Trim(p_strApplicationID));
        m_strExportFileName = rt::Trim(p_strExportFileName);
        m_blnAppendClientToFile = p_blnAppendClientToFile;
        SetApplicationFlags(application);
        rt::VarArray& data = p_astrData.array();
        const rt::Long u = data.ubound(1);
        const std::string tail[] = {p_strCompanyID, p_strAgentID, p_strClientID, rt::FormatDate(rt::Now())};
        for (int k = 0; k < 4; ++k)
            if (data(u - 3 + k).text().empty()) data.set({u - 3 + k}, tail[k]);
        if (p_blnExportingToWeb) add_web_fields(application, p_intAction, p_astrData, p_asngValues);
        if (application == "ALMA" && !p_blnExportingToWeb) {
            ExportAlmaClient(m_strExportFileName, data(u - 3).text(), p_astrData, p_asngValues, p_astrAgent,
                             std::to_string(p_intCompanyNumber));
        } else if (application == "ALMA" || application == "WAYFARN" || application == "WEFTWORK") {
            // fault: the block is built apart and replaces the file in one step, so that a
            // failure or a kill leaves the file as it was or with the whole block: opened for
            // output at once, a failed export would lose the earlier file, and a cut block
            // would shift every line after it for the file's reader.
            OpenExportFile();
            write_block(application, p_intAction, p_astrData, p_asngValues);
            rt::replace_handover_file(m_strExportFileName, *m_strExportText);
        }
        return true;
    });
    m_strExportText.reset();
    return done;
}

void clsExport::add_web_fields(const std::string& application, rt::Integer action, rt::Variant& data,
                               rt::Variant& values) {
    auto encoder = plat::CreateObjectAs<KestBMSEncode::clsEncode>("KestBMSEncode.clsEncode");
    // fault: the client's fields join the form, and the client the count, only once all of
    // them are made: a failure halfway would leave a client with part of its fields, which the
    // service would take for a whole one, or a number no client in the form carries.
    const rt::Integer n = next_count(m_intClientCount);
    const rt::VarArray& d = data.array();
    const rt::Long u = d.ubound(1);
    std::string block;
    const auto field = [&](const char* name, const std::string& value) {
        block += (block.empty() ? "" : "&") + std::string(name) + std::to_string(n) + "=" + encoder->URLEncode(value);
    };
    field("client", std::to_string(n));
    field("application_id", application);
    field("action", std::to_string(action));
    field("company_id", d(u - 3).text());
    field("agent_id", d(u - 2).text());
    field("client_id", d(u - 1).text());
    field("data_rows", four_digits(u));
    field("values_columns", four_digits(values.array().ubound(1)));
    field("values_rows", rows_of(values));
    field("data", rt::Replace(data_string(data), "\r\n", "\\n"));
    if (const auto text = values_string(application, values)) field("values", *text);
    m_strFormData += (m_strFormData.empty() ? "" : "&") + block;
    m_intClientCount = n;
}

// Appending starts from what the file holds; writing starts a new file. The file is opened
// here for appending, which changes none of it, so that a file that cannot be written (no
// folder, no right to it) fails here.
bool clsExport::OpenExportFile() {
    return KestError::guarded(m_objError, routine("OpenExportFile"), [&] {
        rt::SeqOutput(m_strExportFileName, rt::SeqMode::append).close();
        const bool kept = m_blnAppendClientToFile && rt::file_exists(m_strExportFileName);
        m_strExportText = kept ? rt::read_file(m_strExportFileName) : std::string();
        return true;
    });
}

void clsExport::write_block(const std::string& application, rt::Integer action, rt::Variant& data,
                            rt::Variant& values) {
    const auto line = [&](const std::string& text) { *m_strExportText += text + "\r\n"; };
    line("[CLIENT]");
    line(application);
    line(" " + std::to_string(action) + " ");
    line(four_digits(data.array().ubound(1)));
    line(without_nul(rt::Replace(rt::Trim(data_string(data)), "\r\n", "/n/")));
    line(four_digits(values.array().ubound(1)));
    line(rows_of(values));
    line(without_nul(values_string(application, values).value_or("")));
}

bool clsExport::ExportAlmaClient(const std::string& file_name, const std::string& company_id, rt::Variant& data,
                                 rt::Variant& values, rt::Variant& agent, const std::string& company_number) {
    return KestError::guarded(m_objError, routine("ExportAlmaClient"), [&] {
        if (rt::Trim(file_name).empty()) throw rt::Error(50046, {}, "No export file was found.");
        if (rt::Trim(company_id).empty()) throw rt::Error(50002, {}, "No input company id was found.");
        if (rt::Val(company_number) == 0) throw rt::Error(50030, {}, "The company number is zero.");
        std::string folder, name;
        plat::CreateObjectAs<KestBMSFileIO::clsFormat>("KestBMSFileIO.clsFormat")->SplitFileFromPath(file_name, folder, name);
        m_intClientCount = next_count(m_intClientCount);
        plat::CreateObjectAs<KestBALRoutines::clsKestApps>(KestBALRoutines::kKestAppsClass)
            ->Create(company_id, agent, data, values, folder, name, "MENU", company_number,
                     m_intClientCount);
        return true;
    });
}

}  // namespace KestBMSImportExport
