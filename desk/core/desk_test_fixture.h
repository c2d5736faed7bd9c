#pragma once
// Test helpers: a fresh workbench state and a small installation of one company in a
// scratch folder (base folder, program folder LIFE, company folder Larkspur).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desk/core/command_line.h"
#include "desk/core/company_options.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/core/item_line.h"
#include "desk/core/program_startup.h"
#include "desk/core/startup_files.h"
#include "desk/support/language_text.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/product_lists.h"
#include "desk/support/setup_errors.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/company_options.h"
#include "platform/message_box.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"

namespace desk::testing {

inline void reset_workbench() {
    reset_desk_globals();
    reset_setup_errors();
    reset_field_lists();
    reset_product_lists();
    reset_language_text();
    reset_company_rules();
    reset_startup_files();
    reset_utility_routines();
    reset_company_options();
    reset_program_startup();
    reset_item_line();
}

inline engine::CompanyOptionsRecord larkspur_options() {
    engine::CompanyOptionsRecord r;
    r.CompanyCode = "LARKSPUR";
    r.VersionSuffix = "D01";
    r.ActuaryCodeWord = "LARKACT";
    r.TestCodeWord = "LARKTEST";
    r.CompanyName = "Larkspur Mutual Life Insurance Company";
    r.CompanyFolder = "Larkspur\\";
    r.CompanyFileName = "LARKSPUR";
    return r;
}

inline const char* kDemoIni =
    "[PLANS]\r\nPLANS=UL, EQUITY INDEX UL\r\n"
    "[PLAN: UL]\r\nPRODUCTS=Larkspur Flex UL|VESTARO SERIES I\r\nCALC ENGINE=FolioOne\r\n"
    "[PLAN: EQUITY INDEX UL]\r\nPRODUCTS=Larkspur Index UL|CASTELL EQUITY INDEX UL\r\n"
    "CALC ENGINE=FolioTwo\r\n"
    "[CONCEPTS]\r\nCONCEPTS=Illustration\r\n"
    "[CONCEPT: Illustration]\r\nPLANS=UL, EQUITY INDEX UL\r\nUL SCREENS=1, 2, 3, 4, 2001\r\n"
    "EQUITY INDEX UL SCREENS=1, 2, 3, 4, 2001\r\nWEFTWORKTOPICNAME=\r\nINFOID=0\r\n";

// A lined control file of `strings` strings (string 14 the engine kind) and `numbers` numbers.
inline std::string control_text(int company, const std::string& name, int strings = 25,
                                 int numbers = 19, const std::string& engine_kind = "WIN3") {
    std::string out = "1," + std::to_string(company) + ",\"" + name + "\"\r\n5,0,20000,99999999,999,1\r\n" +
                      std::to_string(strings) + "," + std::to_string(numbers) + "\r\n";
    for (int i = 1; i <= strings; ++i)
        out += "\"" + (i == 14 ? engine_kind : "S" + std::to_string(i)) + "\"\r\n";
    for (int i = 1; i <= numbers; ++i) out += std::to_string(i * 10) + "\r\n";
    return out;
}

class Installation {
public:
    Installation() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::current_path().string() + "/" + info->test_suite_name() + "." + info->name();
        std::filesystem::remove_all(root);
        base = root + "/base";
        prog = base + "/LIFE";
        company = prog + "/Larkspur";
        std::filesystem::create_directories(company);
    }

    // Writes `bytes` to a path below the scratch root's folders.
    void write(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        rt::write_file(path, bytes);
    }

    // CMP.OPT with `record` as company `number`, the records before it blank.
    void company_options(int number = 9, const engine::CompanyOptionsRecord& record = larkspur_options()) const {
        std::string file;
        for (int n = 1; n <= number; ++n)
            file += engine::encode_company_options(n == number ? record : engine::CompanyOptionsRecord{});
        write(prog + "/CMP.OPT", file);
    }

    // Two lists (Yes/No for field 12, Male/Female for field 3) and a field count of 999.
    void choice_lists() const {
        rt::ByteWriter num;
        for (rt::Integer v : {0, 2, 1, 2, 3, 4}) num.put(v);
        write(company + "/LARKSPUR.NUM", num.bytes());
        std::string str = "4,0,1,999\r\n\"skipped\",1,1\r\n";
        for (int f = 1; f <= 999; ++f)
            str += std::string("\"\",") + (f == 3 || f == 12 || f == 66 ? "83" : "0") + "," +
                   (f == 12 ? "1" : f == 3 ? "2" : "0") + "\r\n";
        str += "\"Yes\",0\r\n\"No\",0\r\n\"Male\",0\r\n\"Female\",0\r\n";
        write(company + "/LARKSPUR.STR", str);
    }

    // Everything a start of company 9 reads.
    void standard() const {
        company_options();
        write(prog + "/Control.txt", control_text(9, ""));
        write(company + "/LARKSPUR.INI", kDemoIni);
        choice_lists();
    }

    // Points the workbench's folders at this installation (single-user).
    void use() const {
        ProgDir = ExeDir = prog;
        set_program_folders();
    }

    // As use(), with company 9 read: its code, folder and file names.
    void use_company() const {
        use();
        g_strCompanyDir = "\\Larkspur";
        g_strCompanyFileName = "LARKSPUR";
        g_strCompanyID = "LARKSPUR";
        g_intCompanyNumber = 9;
    }

    std::string root, base, prog, company;
};

// Fresh state, scripted messages and this test's installation.
class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_workbench();
        register_ini_library();  // the set-up readers make the INI reader by its class name
        messages = plat::use_scripted_messages();
        ::unsetenv("KEST");
    }
    void TearDown() override { plat::set_message_handler(nullptr); }

    std::shared_ptr<plat::ScriptedMessageHandler> messages;
    Installation inst;
};

}  // namespace desk::testing
