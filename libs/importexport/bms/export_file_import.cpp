// Export files read by the business build: each [CLIENT] block stored in the client database,
// or handed to the caller as a record of seven fields.
#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/dataexchange/dbarray/cls_values.h"
#include "libs/importexport/bms/bms_classes.h"
#include "libs/importexport/shared/client_record.h"
#include "libs/importexport/shared/client_steps.h"
#include "platform/database/client_tables.h"
#include "platform/database/db_manager.h"
#include "runtime/convert.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace KestBMSImportExport {
namespace {

std::string routine(const char* method) { return std::string("KestBMSImportExport.clsImport.") + method + "()"; }

void add_one(rt::Variant& count) { count = static_cast<rt::Long>(count.number() + 1); }

// The seven lines after a "[CLIENT]" line. The column and row lines are one comma-delimited
// item each; every other line is read whole. A block cut short raises the end-of-file error.
struct Block {
    std::string application;
    rt::Integer action = 0, fields = 0;
    std::string data;
    rt::Integer columns = 0, rows = 0;
    std::string values;
};

rt::Integer leading_number(const std::string& text) { return rt::CInt(rt::Val(text)); }

Block read_block(rt::SeqInput& in) {
    Block b;
    b.application = rt::UCase(rt::Trim(in.line_input()));
    b.action = leading_number(in.line_input());
    b.fields = leading_number(in.line_input());
    b.data = in.line_input();
    b.columns = leading_number(in.input_string());
    b.rows = leading_number(in.input_string());
    b.values = in.line_input();
    return b;
}

// Reads the file block by block; `each` takes every block. An empty file fails, as its first
// line is read before the end is looked for.
template <class F>
void for_each_block(const std::string& file, F&& each) {
    rt::SeqInput in(file);
    do {
        if (in.line_input() == "[CLIENT]") each(read_block(in));
    } while (!in.eof());
}

template <class T>
std::unique_ptr<T> create(const char* class_name) {
    return plat::CreateObjectAs<T>(class_name);
}

}  // namespace

bool clsImport::ImportClientsToWeb(const std::string& p_strImportFileName, rt::Variant& p_lngTotalClientsAdded,
                                   rt::Variant& p_lngTotalClientsUpdated, const std::string& p_strConnectionString,
                                   const std::string& p_strTempDirectory, const std::string& p_strSessionID) {
    return KestError::guarded(m_objError, routine("ImportClientsToWeb"), [&] {
        if (rt::Trim(p_strImportFileName).empty()) throw rt::Error(50047, {}, "No import file was found.");
        if (rt::Trim(p_strConnectionString).empty()) throw rt::Error(50001, {}, "No input connection string was found.");
        if (rt::Trim(p_strTempDirectory).empty()) throw rt::Error(50025, {}, "No input temporary directory was found.");
        p_lngTotalClientsAdded = rt::Long{0};
        p_lngTotalClientsUpdated = rt::Long{0};
        auto text_arrays = create<KestDBArray::clsData>("KestDBArray.clsData");
        // One connection for the whole file.
        KestDBManager::Session session(p_strConnectionString);
        for_each_block(p_strImportFileName, [&](const Block& block) {
            // fault: a client is stored in one transaction, its record and its arrays together,
            // so that a failure or a kill halfway through it leaves it as it was, never a record
            // without its arrays; the counts, raised once it is stored, hold the clients stored.
            KestDBManager::ClientWrite write(p_strConnectionString);
            SetApplicationFlags(block.application);
            const importexport::ApplicationFlags flags = application_flags();
            rt::Variant data_array;
            text_arrays->ConvertStringToArray(block.data, block.fields, data_array, p_strTempDirectory, p_strSessionID);
            rt::VarArray& data = data_array.array();
            importexport::restore_line_breaks(data);
            rt::Variant values;
            if (flags.g_blnWayfarn) {
                values = block.rows >= 2 ? rt::VarArray(rt::VarType::Variant, {{0, block.columns}, {0, block.rows}})
                                         : rt::VarArray(rt::VarType::Variant, {{0, block.columns}});
                create<KestDBArray::clsValues>("KestDBArray.clsValues")
                    ->ConvertWayfarnStringToArray(block.values, values, p_strTempDirectory, p_strSessionID);
            }
            const rt::Long n = block.fields;
            importexport::ClientKey key{rt::UCase(rt::Trim(data(n - 3).text())), rt::UCase(rt::Trim(data(n - 2).text())),
                                        rt::UCase(rt::Trim(data(n - 1).text()))};
            if (key.company.empty()) throw rt::Error(50002, {}, "No input company id was found.");
            if (key.agent.empty()) throw rt::Error(50003, {}, "No input agent id was found.");
            const importexport::NameParts name = importexport::rewrite_name(data, 1);
            bool adding = block.action == eaAddClient;
            if (key.client.empty()) {
                key.client = create<KestDBClient::clsRoutines>("KestDBClient.clsRoutines")->BuildClientID();
                data.set({n - 1}, key.client);
                adding = true;
            }
            const std::string data_string = text_arrays->ConvertArrayToString(data_array);
            rt::Integer unused_a = 0, unused_b = 0;
            const auto store_arrays = [&] {
                create<KestDBClient::clsRoutines>("KestDBCLient.clsRoutines")
                    ->UpdateClientArrays(key.company, key.agent, key.client, p_strConnectionString, unused_a, unused_b,
                                         block.application, data_string, block.values);
            };
            if (adding) {
                const KestDBClient::Record record = importexport::client_record(flags, key, name, data, values,
                                                                                [](const std::string&) {});
                create<KestDBClient::clsAdd>("KestDBClient.clsAdd")->Add(record, key.agent, p_strConnectionString);
                store_arrays();
                write.commit();
                add_one(p_lngTotalClientsAdded);
                return;
            }
            auto update = create<KestDBClient::clsUpdate>("KestDBClient.clsUpdate");
            const auto f = [&](rt::Long i) { return data(i).text(); };
            if (flags.g_blnAlma)
                update->UpdateFromALMAData(key.company, key.agent, key.client, name.prefix, name.first, name.middle,
                                           name.last, name.suffix, f(5), f(3), f(2), f(4), f(5), f(7), f(8), f(6),
                                           name.notes, f(65), key.agent, p_strConnectionString);
            else if (flags.g_blnWayfarn)
                update->UpdateFromWayfarnData(key.company, key.agent, key.client, name.prefix, name.first, name.middle,
                                              name.last, name.suffix, f(3), f(2), name.notes, f(32), f(33), f(54),
                                              f(58), f(59), importexport::values_field(values, 1),
                                              importexport::values_field(values, 21), f(45), key.agent,
                                              p_strConnectionString);
            store_arrays();
            write.commit();
            add_one(p_lngTotalClientsUpdated);
        });
        return true;
    });
}

bool clsImport::ImportClientsToDesktop(const std::string& p_strImportFileName, rt::Variant& p_astrClients,
                                       rt::Variant& p_intTotalClients) {
    return KestError::guarded(m_objError, routine("ImportClientsToDesktop"), [&] {
        if (rt::Trim(p_strImportFileName).empty()) throw rt::Error(50047, {}, "No import file was found.");
        // Each record goes into the caller's array as its block is read: the array grows to
        // 0..count keeping what it held, a file without blocks leaves it as it was passed, and
        // a failure leaves it with the records read before it.
        rt::Integer count = 0;
        for_each_block(p_strImportFileName, [&](const Block& b) {
            rt::VarArray record(rt::VarType::Variant, {{0, 7}});
            record.set({1}, b.application);
            record.set({2}, b.action);
            record.set({3}, b.fields);
            record.set({4}, b.data);
            record.set({5}, b.columns);
            record.set({6}, b.rows);
            record.set({7}, b.values);
            count = rt::to_integer(static_cast<rt::Long>(count) + 1);
            if (!p_astrClients.is_array()) p_astrClients = rt::VarArray(rt::VarType::Variant);
            p_astrClients.array().redim_preserve({{0, count}});
            p_astrClients.array().set({count}, std::move(record));
        });
        p_intTotalClients = count;
        return true;
    });
}

}  // namespace KestBMSImportExport
