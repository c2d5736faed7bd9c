#pragma once
// KestUIMSImportExport: the user-interface build of the client import/export library. The
// workbench lists, fetches and sends clients through the client web service with it; the
// service's own page writes the client exchange document and imports posted clients.
#include <string>

#include "libs/importexport/shared/application_flags.h"
#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestUIMSImportExport {

inline constexpr const char* kDefaultIniFile = "c:\\kestdev.ini";

// Declared alike in both builds; the business build's export is the one that uses it.
enum ExportAction : rt::Integer { eaAddClient = 1, eaUpdateClient = 2 };

class clsImport : public plat::ComObject {
public:
    // GET url?company_id=..&agent_id=..; False when the service refuses ("ERROR...").
    bool ListClientsOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                          const std::string& p_strURL, std::string& p_strResponse);
    // POST url?company_id=..&agent_id=..&application_id=..&client_ids=.. with no body.
    bool FindDataAndValuesOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                const std::string& p_strApplicationID, const std::string& p_strClientIds,
                                const std::string& p_strURL, std::string& p_strResponse);
    // The client exchange document of the listed clients (client_agent|client_agent|...),
    // their contents in the entity form (True) or the token form (False).
    bool RetrieveClientsAsXMLString(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                    const std::string& p_strApplicationID, const std::string& p_strClientIds,
                                    std::string& p_strXML, const std::string& p_strINIFile = kDefaultIniFile,
                                    bool p_blnTransformForHtml = true);
    // Stores every client of a client exchange document file in the client database.
    bool ImportClientsToWeb(const std::string& p_strImportFileName, rt::Variant& p_lngTotalClientsAdded,
                            rt::Variant& p_lngTotalClientsUpdated, const std::string& p_strConnectionString,
                            const std::string& p_strLogFile = "", rt::Long p_lngNumberOfBytes = 0,
                            rt::Integer p_intClientNameFormat = 0, const std::string& p_strCurrentAgentID = "");

    std::string FormatXML(const std::string& text);
    std::string FormatXMLTokens(const std::string& text);

private:
    KestError::clsError m_objError;
};

class clsExport : public plat::ComObject {
public:
    // Posts the client XML request (root ImportClientsToWeb) as the document re-read from it:
    // a request that is not XML goes out as an empty body. True for any answer with status
    // 200, whatever it says; the answer is left in p_strResponse.
    bool SendClientsToWeb(const std::string& p_strExportURL, const std::string& p_strXMLRequest,
                          std::string& p_strResponse);

private:
    KestError::clsError m_objError;
};

// modScreenApplications of this build, per calling thread.
importexport::ApplicationFlags& application_flags();
void SetApplicationFlags(const std::string& p_strApplicationID);

// Registers clsImport and clsExport.
void RegisterClasses();

}  // namespace KestUIMSImportExport
