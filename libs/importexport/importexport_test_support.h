#pragma once
// For the import/export tests: a scratch folder standing for drive C (the settings file
// c:\kestdev.ini and the read-back folder c:\temp), a client database in it, the libraries
// the exchange classes create by name, and the loopback test server.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/dataexchange/bmsarray/cls_array.h"
#include "libs/dataexchange/dbarray/array_store.h"
#include "libs/dataexchange/dbarray/dbarray_classes.h"
#include "libs/importexport/bms/bms_classes.h"
#include "libs/importexport/shared/exchange_services.h"
#include "libs/importexport/ui/ui_classes.h"
#include "libs/util/encode/url_form_encode.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/inifile/inifile_classes.h"
#include "libs/util/name/name_format.h"
#include "libs/util/registry/cls_registry_api.h"
#include "libs/util/registry/registry_classes.h"
#include "libs/util/string/string_classes.h"
#include "platform/database/client_tables.h"
#include "platform/database/db_manager.h"
#include "platform/http/http_client.h"
#include "platform/link_file_writer.h"
#include "platform/log_writer.h"
#include "platform/test_scratch.h"
#include "platform/xml/dom_document.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "tests/support/test_server.h"

namespace importexport_test {

using plat::testing::read_all;
using rt::testing::error_of;
using rt::VarArray;
using rt::Variant;
using rt::VarType;

inline void register_all() {
    importexport::RegisterExchangeServices();
    KestUIMSImportExport::RegisterClasses();
    KestBMSImportExport::RegisterClasses();
}

struct Exchange : ::testing::Test {
    plat::testing::ScratchFolder dir;
    std::string old_drive = rt::drive_root('c');
    std::string db = dir.file("drive-c/Clients.db");
    std::string connection = "Data Source=" + db;
    std::string ini = "c:\\kestdev.ini";

    Exchange() {
        register_all();
        std::filesystem::create_directories(dir.file("drive-c/temp"));
        rt::set_drive_root('c', dir.file("drive-c"));
        settings("[SYSTEM]\r\nCONNECTION_STRING=" + connection + "\r\n[LARKSPUR]\r\nALMA_FIELDS=70\r\nALMA_COLUMNS=2\r\n"
                 "ALMA_ROWS=2\r\nWAYFARN_FIELDS=70\r\nWAYFARN_COLUMNS=21\r\nWAYFARN_ROWS=1\r\n");
        KestDBAgent::add_agent("LARKSPUR", "A7", connection);
    }
    ~Exchange() override { rt::set_drive_root('c', old_drive); }

    void settings(const std::string& text) { dir.write("drive-c/kestdev.ini", text); }

    // The client's two texts in the array store.
    void store(const std::string& client, const std::string& data, const std::string& values,
               const std::string& agent = "A7", const std::string& application = "ALMA") {
        ASSERT_TRUE(KestDBArray::clsUpdate().UpdateDataAndValues("LARKSPUR", agent, client, application, "DATA", data,
                                                                 "VALUES", values, agent, connection));
    }
    std::string stored(const std::string& client, const char* array, const std::string& agent = "A7",
                       const std::string& application = "ALMA") {
        return KestDBArray::clsFind().Find("LARKSPUR", agent, client, application, array, connection);
    }
    KestDBClient::Record client(const std::string& id, const std::string& agent = "A7") {
        KestDBClient::Record r;
        KestDBClient::clsFind().Find("LARKSPUR", agent, id, r, connection);
        return r;
    }
    static std::string field(const KestDBClient::Record& r, const std::string& name) {
        for (const auto& [k, v] : r)
            if (k == name) return v;
        return "<none>";
    }
    // The database refuses the client's array writes (for the events named, "INSERT" or
    // "UPDATE", and only of `array` when one is named), as a disk that gives out would: a
    // failure of the database itself, halfway through storing that client.
    void refuse_array_writes(const std::string& client, std::initializer_list<const char*> events,
                             const std::string& array = "") {
        store("NOBODY", "\"x\",", "0,");  // the array table is made by its first write
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        for (const char* event : events) {
            const std::string sql = std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                                    " ON KestArray WHEN NEW.ClientID = '" + client + "'" +
                                    (array.empty() ? "" : " AND NEW.ArrayID = '" + array + "'") +
                                    " BEGIN SELECT RAISE(ABORT, 'the disk refused'); END";
            char* message = nullptr;
            EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
            sqlite3_free(message);
        }
        sqlite3_close(h);
    }
    // A server answering by the rules (tab-separated; see the server's own description).
    std::unique_ptr<kest::testing::TestServer> scripted(const std::string& rules) {
        dir.write("rules.txt", rules);
        return std::make_unique<kest::testing::TestServer>(
            std::vector<std::string>{"--script", dir.file("rules.txt")}, dir.file("server.log"));
    }
};

// The fields of a data string ("a","b", gives a and b).
inline std::vector<std::string> fields_of(const std::string& data) {
    std::vector<std::string> out;
    if (data.size() < 3) return out;
    const std::string inner = data.substr(1, data.size() - 3);
    std::size_t start = 0;
    for (std::size_t at; (at = inner.find("\",\"", start)) != std::string::npos; start = at + 3)
        out.push_back(inner.substr(start, at - start));
    out.push_back(inner.substr(start));
    return out;
}

// A data array 0..n of texts, 1-based contents.
inline Variant text_list(const std::vector<std::string>& from_1) { return rt::make_text_array(from_1); }

}  // namespace importexport_test
