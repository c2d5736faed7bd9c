// The requests of the user-interface build to the client web service: the client list, the
// data and values of chosen clients, and the post of clients from the desktop.
#include "libs/importexport/shared/service_request.h"
#include "libs/importexport/ui/ui_classes.h"
#include "platform/event_pump.h"
#include "platform/http/http_client.h"
#include "platform/xml/dom_document.h"

namespace KestUIMSImportExport {
namespace {

constexpr const char* kNoIni = "";

// Sends the request and gives back the answer; a status other than 200 raises it.
std::string exchange(const char* class_name, const char* source, const std::string& method, const std::string& url,
                     bool async, const std::string& body = {}) {
    auto request = plat::CreateObjectAs<msxml::XMLHTTP>(class_name);
    request->Open(method, url, async);
    request->Send(body);
    while (request->readyState() != 4) plat::DoEvents();
    if (request->Status() != 200) throw rt::Error(request->Status(), source, request->StatusText());
    return request->responseText();
}

}  // namespace

bool clsImport::ListClientsOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                 const std::string& p_strURL, std::string& p_strResponse) {
    return importexport::answered(
        m_objError, "KestUIMSImportExport.clsImport.ListClientsOnWeb()", p_strResponse, {}, kNoIni, [&] {
            importexport::require_text(p_strURL, 50087, "No input URL was found.");
            const std::string query =
                importexport::parameter_text({{"company_id", p_strCompanyID}, {"agent_id", p_strAgentID}});
            p_strResponse = exchange(msxml::kServerXMLHTTPClass, "ServerXMLHTTP", "GET", p_strURL + "?" + query, false);
            return !importexport::is_refusal(p_strResponse);
        });
}

bool clsImport::FindDataAndValuesOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                       const std::string& p_strApplicationID, const std::string& p_strClientIds,
                                       const std::string& p_strURL, std::string& p_strResponse) {
    const std::string detail = "p_strClientIds=" + p_strClientIds + " p_strURL=" + p_strURL;
    return importexport::answered(
        m_objError, "KestUIMSImportExport.clsImport.FindDataAndValuesOnWeb()", p_strResponse, detail, kNoIni, [&] {
            // Blanks pass these checks: only an empty text is refused.
            if (p_strCompanyID.empty()) throw rt::Error(50002, {}, "No input company id was found.");
            if (p_strAgentID.empty()) throw rt::Error(50003, {}, "No input agent id was found.");
            if (p_strApplicationID.empty()) throw rt::Error(50015, {}, "No input application id was found.");
            if (p_strClientIds.empty()) throw rt::Error(50088, {}, "No input client ids were found.");
            if (p_strURL.empty()) throw rt::Error(50087, {}, "No input URL was found.");
            const std::string query = importexport::parameter_text({{"company_id", p_strCompanyID},
                                                                    {"agent_id", p_strAgentID},
                                                                    {"application_id", p_strApplicationID},
                                                                    {"client_ids", p_strClientIds}});
            p_strResponse = exchange(msxml::kXMLHTTPClass, "XMLHTTP", "POST", p_strURL + "?" + query, false);
            return !importexport::is_refusal(p_strResponse);
        });
}

bool clsExport::SendClientsToWeb(const std::string& p_strExportURL, const std::string& p_strXMLRequest,
                                 std::string& p_strResponse) {
    return importexport::answered(
        m_objError, "KestUIMSImportExport.clsExport.SendClientsToWeb()", p_strResponse, {}, kNoIni, [&] {
            importexport::require_text(p_strExportURL, 50045, "No export URL was found.");
            auto document = plat::CreateObjectAs<msxml::DOMDocument>(msxml::kDocumentClass);
            // What the load found is not looked at: a request that does not parse leaves the
            // document empty, and the post goes out with an empty body.
            document->loadXML(p_strXMLRequest);
            p_strResponse = exchange(msxml::kXMLHTTPClass, "XMLHTTP", "POST", p_strExportURL, true, document->xml());
            // The caller reads the answer: any answer with status 200 is a delivery here.
            return true;
        });
}

}  // namespace KestUIMSImportExport
