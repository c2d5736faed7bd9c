/*
 * Stores, reads and removes array texts by running stored procedures. The calls share one path:
 * the arguments are trimmed and checked, a ProcedureCall binds them in a fixed order, and its last
 * method runs the procedure. The work runs inside guarded under the routine's name, except in
 * FindDataAndValues, which catches errors itself because the name it logs changes from step to
 * step. That method also turns the two texts it finds into arrays, choosing the values conversion
 * by application id.
 */
#include "libs/dataexchange/dbarray/array_store.h"

#include <memory>
#include <optional>

#include "libs/dataexchange/dbarray/application_ids.h"
#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/dataexchange/dbarray/cls_values.h"
#include "libs/dataexchange/dbarray/read_back_file.h"
#include "libs/util/error/error_constants.h"
#include "runtime/strings.h"

namespace KestDBArray {
namespace {

namespace codes = KestError::modErrorConstants;
using KestDBManager::clsManager;

// Widths of the key columns as the procedures take them.
constexpr rt::Long kCompanyWidth = 20, kAgentWidth = 33, kClientWidth = 33, kApplicationWidth = 20,
                   kArrayIdWidth = 20, kUpdatedByWidth = 33;

// The trimmed key of a call, checked in the order of the error table: nothing reaches the
// database while one is missing.
struct Keys {
    // These hold trimmed but uncut text; the cut to column width comes later, in
    // ProcedureCall::text. The application stays empty for calls that take none.
    std::string connection, company, agent, client, application;
};

// Blanks count as missing: "   " trims to "" and raises the given error under the routine's name,
// while " K " comes back as "K".
std::string required(const std::string& value, rt::Long number, const char* routine) {
    std::string trimmed = rt::Trim(value);
    if (trimmed.empty()) KestError::raise_table_error(number, routine);
    return trimmed;
}

// A null application means that the procedure takes no application id, so its absence is not an
// error. A pointer to an empty string is different: that raises.
Keys checked_keys(const char* routine, const std::string& connection, const std::string& company,
                  const std::string& agent, const std::string& client, const std::string* application = nullptr) {
    Keys k;
    // The order decides which error a caller sees when several arguments are missing: with both
    // the connection and the company blank, the connection is reported. The array ids are checked
    // by the callers after this returns.
    k.connection = required(connection, codes::NO_CONNECTION_STRING, routine);
    k.company = required(company, codes::NO_COMPANY_ID, routine);
    k.agent = required(agent, codes::NO_AGENT_ID, routine);
    k.client = required(client, codes::NO_CLIENT_ID, routine);
    if (application) k.application = required(*application, codes::NO_APPLICATION_ID, routine);
    return k;
}

// One run of a stored procedure: a manager of its own, the parameters in the order given.
class ProcedureCall {
public:
    // The constructor binds the leading key parameters, so what a caller chains on comes after
    // them in the procedure's parameter list. Pass with_application as false only together with
    // keys that were checked without one.
    ProcedureCall(const Keys& keys, bool with_application)
        : manager_(plat::CreateObjectAs<clsManager>(KestDBManager::kManagerClass)), connection_(keys.connection) {
        text("p_strCompanyID", keys.company, kCompanyWidth);
        text("p_strAgentID", keys.agent, kAgentWidth);
        text("p_strClientID", keys.client, kClientWidth);
        if (with_application) text("p_strApplicationID", keys.application, kApplicationWidth);
    }
    // Values longer than the column are cut, not refused: a company id of 25 characters is bound
    // as its first 20. Saving and finding both pass through here, so a long key still meets its
    // own row, but two ids that differ only after the width name the same one.
    ProcedureCall& text(const char* name, const std::string& value, rt::Long width) {
        manager_->AppendParameter(std::nullopt, std::nullopt, rt::Left(value, width), width, name);
        return *this;
    }
    ProcedureCall& array_id(const char* name, const std::string& value) { return text(name, value, kArrayIdWidth); }
    // Array texts are bound as long text at their full length, with their own size as the
    // parameter's size. Nothing is cut, and an empty text goes through with size 0.
    ProcedureCall& long_text(const char* name, const std::string& value) {
        manager_->AppendParameter(manager_->adLongVarChar(), std::nullopt, value, static_cast<rt::Long>(value.size()),
                                  name);
        // Returning the object lets the parameters be chained. The temporary ProcedureCall lives
        // until the end of the whole expression, so its manager is still there when the last
        // method in the chain runs the procedure.
        return *this;
    }
    ProcedureCall& updated_by(const std::string& value) { return text("p_strUpdatedBy", value, kUpdatedByWidth); }

    bool no_results(const char* procedure) { return manager_->ExecStoredProcedureNoResults(procedure, connection_); }
    // The rows arrive in the caller's Variant. Callers must test the result before reading a cell,
    // since they take false to mean that there are no rows.
    bool with_results(const char* procedure, rt::Variant& rows) {
        return manager_->ExecStoredProcedureWithResults(procedure, rows, connection_);
    }
    // This fills a collection instead of a Variant table; the last argument asks the manager for
    // that form.
    bool into(const char* procedure, KestDBManager::Collection& items) {
        return manager_->ExecStoredProcedureWithResults(procedure, items, connection_, rt::Variant(),
                                                        manager_->rfCollection());
    }

private:
    std::unique_ptr<clsManager> manager_;
    std::string connection_;
};

// The text of a result cell; Null is the empty text.
std::string cell_text(const rt::Variant& rows, rt::Long column, rt::Long row) {
    // The column comes first, then the row, both counted from 0.
    const rt::Variant& cell = rows.array()(column, row);
    return cell.is_null() ? std::string() : cell.text();
}

// Add and Update differ only in their procedure.
bool store_array(KestError::clsError& err, const char* routine, const char* procedure, const std::string& company,
                 const std::string& agent, const std::string& client, const std::string& application,
                 const std::string& array_id, const std::string& text, const std::string& updated_by,
                 const std::string& connection) {
    // The checks run inside the guarded block, so a missing argument is reported through the same
    // error object and routine name as a failure in the database.
    return guarded(err, routine, [&] {
        const Keys k = checked_keys(routine, connection, company, agent, client, &application);
        // The array id is checked last, after the connection and the keys. The text itself is not
        // checked, because an empty array text is a valid value to store.
        const std::string id = required(array_id, codes::NO_ARRAY_ID, routine);
        return ProcedureCall(k, true)
            .array_id("p_strArrayID", id)
            .long_text("p_strArrayText", text)
            .updated_by(updated_by)
            .no_results(procedure);
    });
}

}  // namespace

bool clsAdd::Add(const std::string& p_strCompanyID, const std::string& p_strAgentID, const std::string& p_strClientID,
                 const std::string& p_strApplicationID, const std::string& p_strArrayID,
                 const std::string& p_strArrayText, const std::string& p_strUpdatedBy,
                 const std::string& p_strConnectionString) {
    // Adding needs a new key: when the array is already stored, the database refuses the call and
    // the stored text stays as it was.
    return store_array(m_objError, "KestDBArray.clsAdd.Add()", "sp_AddArray", p_strCompanyID, p_strAgentID,
                       p_strClientID, p_strApplicationID, p_strArrayID, p_strArrayText, p_strUpdatedBy,
                       p_strConnectionString);
}

bool clsUpdate::Update(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                       const std::string& p_strClientID, const std::string& p_strApplicationID,
                       const std::string& p_strArrayID, const std::string& p_strArrayText,
                       const std::string& p_strUpdatedBy, const std::string& p_strConnectionString) {
    // Unlike adding, this also works when the array is not stored yet, so a caller need not look
    // first.
    return store_array(m_objError, "KestDBArray.clsUpdate.Update()", "sp_UpdateArray", p_strCompanyID, p_strAgentID,
                       p_strClientID, p_strApplicationID, p_strArrayID, p_strArrayText, p_strUpdatedBy,
                       p_strConnectionString);
}

// Both texts of a client travel in one procedure call, under one set of keys and one updated-by
// value.
bool clsUpdate::UpdateDataAndValues(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                    const std::string& p_strClientID, const std::string& p_strApplicationID,
                                    const std::string& p_strDataID, const std::string& p_strDataText,
                                    const std::string& p_strValuesID, const std::string& p_strValuesText,
                                    const std::string& p_strUpdatedBy, const std::string& p_strConnectionString) {
    constexpr const char* routine = "KestDBArray.clsUpdate.UpdateDataAndValues()";
    return guarded(m_objError, routine, [&] {
        const Keys k = checked_keys(routine, p_strConnectionString, p_strCompanyID, p_strAgentID, p_strClientID,
                                    &p_strApplicationID);
        // The two ids have error numbers of their own, so a caller can tell which one was missing.
        // Data is checked before values.
        const std::string data_id = required(p_strDataID, codes::NO_DATA_ARRAY_ID, routine);
        const std::string values_id = required(p_strValuesID, codes::NO_VALUES_ARRAY_ID, routine);
        // The parameters follow the procedure's order: each id directly before its text, then who
        // made the update.
        return ProcedureCall(k, true)
            .array_id("p_strDataID", data_id)
            .long_text("p_strDataText", p_strDataText)
            .array_id("p_strValuesID", values_id)
            .long_text("p_strValuesText", p_strValuesText)
            .updated_by(p_strUpdatedBy)
            .no_results("sp_UpdateDataAndValues");
    });
}

bool clsDelete::Delete(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                       const std::string& p_strClientID, const std::string& p_strApplicationID,
                       const std::string& p_strArrayID, const std::string& p_strConnectionString) {
    constexpr const char* routine = "KestDBArray.clsDelete.Delete()";
    return guarded(m_objError, routine, [&] {
        const Keys k = checked_keys(routine, p_strConnectionString, p_strCompanyID, p_strAgentID, p_strClientID,
                                    &p_strApplicationID);
        const std::string id = required(p_strArrayID, codes::NO_ARRAY_ID, routine);
        // A key that matches no row is not an error; the call still returns true.
        return ProcedureCall(k, true).array_id("p_strArrayID", id).no_results("sp_DeleteArray");
    });
}

std::string clsFind::Find(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                          const std::string& p_strClientID, const std::string& p_strApplicationID,
                          const std::string& p_strArrayID, const std::string& p_strConnectionString) {
    constexpr const char* routine = "KestDBArray.clsFind.Find()";
    return guarded(m_objError, routine, [&] {
        // The application id is passed on trimmed but not upper-cased. That "alma" finds a row
        // stored as "ALMA" is up to the database, not to application_key.
        const Keys k = checked_keys(routine, p_strConnectionString, p_strCompanyID, p_strAgentID, p_strClientID,
                                    &p_strApplicationID);
        const std::string id = required(p_strArrayID, codes::NO_ARRAY_ID, routine);
        rt::Variant rows;
        // No row gives an empty string, the same result as a stored text that is empty or Null, so
        // a caller cannot tell these cases apart. Both returns must be std::string, since the
        // lambda's result type is deduced from them.
        if (!ProcedureCall(k, true).array_id("p_strArrayID", id).with_results("sp_FindArray", rows))
            return std::string();
        return cell_text(rows, 0, 0);
    });
}

bool clsFind::FindAllArraysForClient(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                     const std::string& p_strClientID, KestDBManager::Collection& p_colArrays,
                                     const std::string& p_strConnectionString) {
    constexpr const char* routine = "KestDBArray.clsFind.FindAllArraysForClient()";
    return guarded(m_objError, routine, [&] {
        // No application is passed here or to the constructor below, so the result covers the
        // client's arrays of all products.
        const Keys k = checked_keys(routine, p_strConnectionString, p_strCompanyID, p_strAgentID, p_strClientID);
        return ProcedureCall(k, false).into("sp_FindAllArraysForClient", p_colArrays);
    });
}

bool clsFind::FindDataAndValues(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                const std::string& p_strClientID, const std::string& p_strApplicationID,
                                const std::string& p_strDataArrayID, const std::string& p_strValuesArrayID,
                                rt::Integer p_intFields, rt::Integer p_intColumns, rt::Integer p_intRows,
                                rt::Variant& p_astrData, std::string& p_strData, rt::Variant& p_asngValues,
                                std::string& p_strValues, const std::string& p_strConnectionString,
                                const std::string& p_strTempDirectory, const std::string& p_strSessionID) {
    // A failed conversion is logged under the step it failed in.
    std::string step = "KestDBArray.clsFind.FindDataAndValues()";
    // The error object lives as long as this clsFind, so its fields are reset before the new call
    // starts.
    m_objError.InitializeErrorFields();
    try {
        const Keys k = checked_keys(step.c_str(), p_strConnectionString, p_strCompanyID, p_strAgentID,
                                    p_strClientID, &p_strApplicationID);
        const std::string data_id = required(p_strDataArrayID, codes::NO_DATA_ARRAY_ID, step.c_str());
        const std::string values_id = required(p_strValuesArrayID, codes::NO_VALUES_ARRAY_ID, step.c_str());
        // The texts are cleared only once the arguments have passed: a call with a missing key
        // leaves the caller's strings alone, while an unknown client gets two empty ones. The
        // array Variants are not cleared at all.
        p_strData.clear();
        p_strValues.clear();
        rt::Variant rows;
        if (ProcedureCall(k, true)
                .array_id("p_strDataArrayID", data_id)
                .array_id("p_strValuesArrayID", values_id)
                .with_results("sp_FindDataAndValues", rows)) {
            // The procedure must return the data row first and the values row second, with the
            // text in column 1 of each.
            p_strData = cell_text(rows, 1, 0);
            p_strValues = cell_text(rows, 1, 1);
        }
        const std::string folder = complete_temp_directory(p_strTempDirectory);
        // The session id names the read-back file: with no text to read back there is none.
        const bool converts = !p_strData.empty() || !p_strValues.empty();
        const std::string session = converts ? complete_session_id(p_strSessionID) : std::string();
        if (!p_strData.empty()) {
            // The step is set before the call it names, because the catch block below reads it
            // after a throw. Keep this order when adding a step, or a failure is logged under the
            // previous one.
            step = "KestDBArray.clsFind.FindDataAndValues() - l_objDataConvert.ConvertStringToArray()#1";
            clsData().ConvertStringToArray(p_strData, p_intFields, p_astrData, folder, session);
        }
        // An empty text skips its conversion, so the caller's array keeps whatever it held before.
        if (!p_strValues.empty())
            convert_values(k.application, p_intColumns, p_intRows, p_asngValues, p_strValues, folder, session, step);
        // The result is true even when nothing was found; the empty texts are the only sign of
        // that.
        return true;
    } catch (...) {
        // The error is raised again with its number kept and the current step as its source.
        // Control does not come back from here, so no return follows.
        KestError::log_and_raise_current(m_objError, step, {}, {}, kIniFileName);
    }
}

// The step parameter refers to the caller's local variable. Each assignment here therefore changes
// the name under which the caller logs a failure of the conversion.
void clsFind::convert_values(const std::string& application, rt::Integer columns, rt::Integer rows,
                             rt::Variant& values, const std::string& text, const std::string& folder,
                             const std::string& session, std::string& step) {
    const std::string label = "KestDBArray.clsFind.FindDataAndValues() - l_objValuesConvert.";
    clsValues convert;
    const std::string app = application_key(application);
    // The key is upper-cased, so "alma" takes this branch too. An id that matches none of the
    // three branches converts nothing and raises nothing: the caller gets the text, and the values
    // Variant stays untouched.
    if (app == ALMA) {
        step = label + "InitializeAlmaArray#2";
        // The array is dimensioned and filled with its starting values first, and the text is then
        // read into it. The order matters, because elements that a short text does not reach keep
        // the starting value.
        convert.InitializeAlmaArray(columns, rows, values);
        step = label + "ConvertAlmaStringToArray#3";
        convert.ConvertAlmaStringToArray(text, values, folder, session);
    } else if (app == WAYFARN) {
        step = label + "InitializeWayfarnArray#4";
        // This layout takes only the number of rows; the caller's column count plays no part.
        convert.InitializeWayfarnArray(rows, values);
        step = label + "ConvertWayfarnStringToArray#5";
        convert.ConvertWayfarnStringToArray(text, values, folder, session);
    } else if (app == WEFTWORK) {
        step = label + "InitializeWeftworkArray#6";
        convert.InitializeWeftworkArray(columns, rows, values);
        step = label + "ConvertWeftworkStringToArray#7";
        convert.ConvertWeftworkStringToArray(text, values, folder, session);
    }
}

}  // namespace KestDBArray
