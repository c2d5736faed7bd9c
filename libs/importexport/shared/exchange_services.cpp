/*
 * Fills the registry from which plat::CreateObjectAs makes objects by name, one library after
 * another, so that code such as rewrite_name can ask for "KestBMSName.clsFormat" by its text. It
 * has to run before the first such request. The import/export classes are not among them: each
 * build adds its own through a separate RegisterClasses.
 */
#include "libs/importexport/shared/exchange_services.h"

#include "libs/dataexchange/bmsarray/cls_array.h"
#include "libs/dataexchange/dbarray/dbarray_classes.h"
#include "libs/util/encode/url_form_encode.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/inifile/inifile_classes.h"
#include "libs/util/name/name_format.h"
#include "libs/util/registry/registry_classes.h"
#include "libs/util/string/string_classes.h"
#include "platform/database/client_tables.h"
#include "platform/database/db_manager.h"
#include "platform/http/http_client.h"
#include "platform/link_file_writer.h"
#include "platform/log_writer.h"
#include "platform/xml/dom_document.h"

namespace importexport {

void RegisterExchangeServices() {
    plat::RegisterClasses();
    KestBMSString::RegisterClasses();
    KestBMSGuid::RegisterClasses();
    KestBMSFileIO::RegisterClasses();
    KestBMSIniFile::RegisterClasses();
    KestBMSRegistry::RegisterClasses();
    KestBMSName::RegisterClasses();
    KestBMSEncode::RegisterClasses();
    KestDBManager::RegisterClasses();
    // The client classes have a registration of their own, apart from the call above.
    KestDBManager::RegisterClientClasses();
    KestDBArray::RegisterClasses();
    KestBMSArray::RegisterClasses();
    KestUIMSLog::RegisterClasses();
    KestBALRoutines::RegisterClasses();
    msxml::RegisterClasses();
    msxml::RegisterHttpClasses();
    plat::RegisterFormPost();
}

}  // namespace importexport
