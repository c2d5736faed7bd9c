/*
 * Each class wraps one kind of access to the same stored texts, which are addressed by company,
 * agent, client, application and array id. The objects keep no connection or keys between calls:
 * these come in with each call, and the only member is an error object. A failed call raises an
 * error instead of returning false for it, with the routine's name as the source, so callers need
 * to handle both ways out.
 */
#pragma once
// KestDBArray.clsAdd, clsFind, clsUpdate and clsDelete: a client's array texts kept in the
// array table of the client database, through its stored procedures.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "platform/database/db_manager.h"
#include "runtime/variant.h"

namespace KestDBArray {

class clsAdd : public plat::ComObject {
public:
    // Blank keys raise an error before the database is used. The text may be empty, and it is
    // stored at full length.
    bool Add(const std::string& p_strCompanyID, const std::string& p_strAgentID, const std::string& p_strClientID,
             const std::string& p_strApplicationID, const std::string& p_strArrayID,
             const std::string& p_strArrayText, const std::string& p_strUpdatedBy,
             const std::string& p_strConnectionString);

private:
    // Holds the details of the latest error and is reused by each call on this object.
    KestError::clsError m_objError;
};

class clsFind : public plat::ComObject {
public:
    // The array's text; empty when the store has none.
    std::string Find(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                     const std::string& p_strClientID, const std::string& p_strApplicationID,
                     const std::string& p_strArrayID, const std::string& p_strConnectionString);
    // Both texts of a client, and the data array and (for ALMA, WAYFARN and WEFTWORK) the
    // values array read back from them.
    bool FindDataAndValues(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                           const std::string& p_strClientID, const std::string& p_strApplicationID,
                           const std::string& p_strDataArrayID, const std::string& p_strValuesArrayID,
                           rt::Integer p_intFields, rt::Integer p_intColumns, rt::Integer p_intRows,
                           rt::Variant& p_astrData, std::string& p_strData, rt::Variant& p_asngValues,
                           std::string& p_strValues, const std::string& p_strConnectionString,
                           const std::string& p_strTempDirectory = "", const std::string& p_strSessionID = "");
    // Covers all products of the client, so it takes no application id. Each row becomes one item
    // of the collection, an array of its columns counted from 0.
    bool FindAllArraysForClient(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                const std::string& p_strClientID, KestDBManager::Collection& p_colArrays,
                                const std::string& p_strConnectionString);

private:
    // Sets step to the conversion it is about to run, so that FindDataAndValues can log a failure
    // under that name.
    void convert_values(const std::string& application, rt::Integer columns, rt::Integer rows,
                        rt::Variant& values, const std::string& text, const std::string& folder,
                        const std::string& session, std::string& step);

    KestError::clsError m_objError;
};

// Both methods also store arrays that do not exist yet, so no earlier clsAdd call is needed.
class clsUpdate : public plat::ComObject {
public:
    bool Update(const std::string& p_strCompanyID, const std::string& p_strAgentID, const std::string& p_strClientID,
                const std::string& p_strApplicationID, const std::string& p_strArrayID,
                const std::string& p_strArrayText, const std::string& p_strUpdatedBy,
                const std::string& p_strConnectionString);
    // Stores the data and the values text in a single call; the two array ids are both required.
    bool UpdateDataAndValues(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                             const std::string& p_strClientID, const std::string& p_strApplicationID,
                             const std::string& p_strDataID, const std::string& p_strDataText,
                             const std::string& p_strValuesID, const std::string& p_strValuesText,
                             const std::string& p_strUpdatedBy, const std::string& p_strConnectionString);

private:
    KestError::clsError m_objError;
};

class clsDelete : public plat::ComObject {
public:
    // Removes a single array, not all arrays of a client; returns true as well when there was
    // none.
    bool Delete(const std::string& p_strCompanyID, const std::string& p_strAgentID, const std::string& p_strClientID,
                const std::string& p_strApplicationID, const std::string& p_strArrayID,
                const std::string& p_strConnectionString);

private:
    KestError::clsError m_objError;
};

}  // namespace KestDBArray
