#pragma once
// KestBMSImportExport: the business build of the client import/export library, for outside
// programs and server pages: requests to the client web service through a form post, the
// export of clients to an export file and a web form, and the import of export files.
#include <optional>
#include <string>

#include "libs/importexport/shared/application_flags.h"
#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestBMSImportExport {

enum ExportAction : rt::Integer { eaAddClient = 1, eaUpdateClient = 2 };

class clsImport : public plat::ComObject {
public:
    // Form posts of company_id=..&agent_id=..; False when the service refuses ("ERROR..."),
    // the answer left in p_strResponse. The status of the answer is not looked at.
    bool ListClientsOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                          const std::string& p_strURL, std::string& p_strResponse);
    bool FindDataAndValuesOnWeb(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                const std::string& p_strApplicationID, const std::string& p_strClientIDs,
                                const std::string& p_strURL, std::string& p_strResponse);
    // Stores every [CLIENT] block of an export file in the client database.
    bool ImportClientsToWeb(const std::string& p_strImportFileName, rt::Variant& p_lngTotalClientsAdded,
                            rt::Variant& p_lngTotalClientsUpdated, const std::string& p_strConnectionString,
                            const std::string& p_strTempDirectory = "c:\\temp\\",
                            const std::string& p_strSessionID = "");
    // The blocks of an export file, one record of seven fields per client (positions 1 on).
    bool ImportClientsToDesktop(const std::string& p_strImportFileName, rt::Variant& p_astrClients,
                                rt::Variant& p_intTotalClients);

private:
    KestError::clsError m_objError;
};

class clsExport : public plat::ComObject {
public:
    bool ExportClient(const std::string& p_strApplicationID, const std::string& p_strExportFileName,
                      rt::Variant& p_astrData, rt::Variant& p_asngValues, rt::Variant& p_astrAgent,
                      rt::Integer p_intAction = eaAddClient, rt::Integer p_intCompanyNumber = 1,
                      bool p_blnAppendClientToFile = true, bool p_blnExportingToWeb = true,
                      const std::string& p_strCompanyID = "", const std::string& p_strAgentID = "",
                      const std::string& p_strClientID = "");
    // Posts the collected form with total_clients; False when the service refuses, the answer
    // left in p_strResponse. The status of the answer is not looked at.
    bool SendClientsToWeb(const std::string& p_strExportURL, std::string& p_strResponse);

    const std::string& form_data() const { return m_strFormData; }

private:
    bool OpenExportFile();
    bool ExportAlmaClient(const std::string& file_name, const std::string& company_id, rt::Variant& data,
                          rt::Variant& values, rt::Variant& agent, const std::string& company_number);
    void add_web_fields(const std::string& application, rt::Integer action, rt::Variant& data, rt::Variant& values);
    void write_block(const std::string& application, rt::Integer action, rt::Variant& data, rt::Variant& values);

    KestError::clsError m_objError;
    rt::Integer m_intClientCount = 0;
    std::string m_strFormData;
    std::string m_strExportFileName;
    bool m_blnAppendClientToFile = true;
    // The export file's new content while a block is added: it replaces the file in one step.
    std::optional<std::string> m_strExportText;
};

// modScreenApplications of this build, per calling thread.
importexport::ApplicationFlags& application_flags();
void SetApplicationFlags(const std::string& p_strApplicationID);

void RegisterClasses();

}  // namespace KestBMSImportExport
