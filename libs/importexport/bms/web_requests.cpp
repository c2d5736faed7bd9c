// The requests of the business build to the client web service, as form posts.
#include <algorithm>

#include "libs/importexport/bms/bms_classes.h"
#include "libs/importexport/shared/service_request.h"
#include "platform/http/http_client.h"

namespace KestBMSImportExport {
namespace {

constexpr const char* kIni = "c:\\kestdev.ini";

// The service's answer decides alone, whatever the status it came with: the service refuses
// with a text beginning "ERROR", and the callers read the answer.
bool post(const std::string& url, const std::string& form, std::string& response) {
    // A new poster is created for each request, so no URL or form carries over from an earlier
    // one.
    auto poster = plat::CreateObjectAs<plat::FormPost>(plat::kFormPostClass);
    poster->URL = url;
    poster->Post(form, response);
    // The answer is already in the caller's string here, so a refusal returns false and still
    // leaves its text there to be read.
    return !importexport::is_refusal(response);
}

}  // namespace

// Only the URL is checked before the request is made; the company and agent ids go into the form
// as passed, even when empty.
bool clsImport::ListClientsOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                 const std::string& p_strURL, std::string& p_strResponse) {
    return importexport::answered(m_objError, "KestBMSImportExport.clsImport.ListClientsOnWeb()", p_strResponse, {},
                                  kIni, [&] {
                                      importexport::require_text(p_strURL, 50087, "No input URL was found.");
                                      return post(p_strURL,
                                                  importexport::parameter_text(
                                                      {{"company_id", p_strCompanyID}, {"agent_id", p_strAgentID}}),
                                                  p_strResponse);
                                  });
}

// Fetches the data for the clients named in p_strClientIDs, which goes out as one form field, in
// the form the caller gave it. All five inputs are needed.
bool clsImport::FindDataAndValuesOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                       const std::string& p_strApplicationID, const std::string& p_strClientIDs,
                                       const std::string& p_strURL, std::string& p_strResponse) {
    return importexport::answered(
        m_objError, "KestBMSImportExport.clsImport.FindDataAndValuesOnWeb()", p_strResponse, {}, kIni, [&] {
            // The checks run in this order and the first empty input throws, so nothing is posted
            // unless all five hold text. They compare without trimming: an id of one space passes.
            if (p_strCompanyID.empty()) throw rt::Error(50002, {}, "No input company id was found.");
            if (p_strAgentID.empty()) throw rt::Error(50003, {}, "No input agent id was found.");
            if (p_strApplicationID.empty()) throw rt::Error(50015, {}, "No input application id was found.");
            if (p_strClientIDs.empty()) throw rt::Error(50088, {}, "No input client ids were found.");
            if (p_strURL.empty()) throw rt::Error(50087, {}, "No input URL was found.");
            return post(p_strURL,
                        importexport::parameter_text({{"company_id", p_strCompanyID},
                                                      {"agent_id", p_strAgentID},
                                                      {"application_id", p_strApplicationID},
                                                      {"client_ids", p_strClientIDs}}),
                        p_strResponse);
        });
}

// Posts the form that ExportClient builds up in m_strFormData when exporting to the web, so those
// calls must come first. The fields are already joined and numbered by client; here only the
// closing total is added.
bool clsExport::SendClientsToWeb(const std::string& p_strExportURL, std::string& p_strResponse) {
    return importexport::answered(m_objError, "KestBMSImportExport.clsExport.SendClientsToWeb()", p_strResponse, {},
                                  kIni, [&] {
                                      importexport::require_text(p_strExportURL, 50045, "No export URL was found.");
                                      // Added last, once the count is final: with m_intClientCount
                                      // at 2 the form ends in "&total_clients=2". The leading "&"
                                      // is needed because add_web_fields puts separators between
                                      // fields and leaves none at the end.
                                      m_strFormData += "&total_clients=" + std::to_string(m_intClientCount);
                                      // A form post writes a space as "+". This runs over the
                                      // whole joined text, and the "&" and "=" between fields stay
                                      // as they are.
                                      std::replace(m_strFormData.begin(), m_strFormData.end(), ' ', '+');
                                      return post(p_strExportURL, m_strFormData, p_strResponse);
                                  });
}

}  // namespace KestBMSImportExport
