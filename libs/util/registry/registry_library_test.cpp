#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "libs/util/error/cls_error.h"
#include "libs/util/registry/cls_registry.h"
#include "libs/util/registry/cls_registry_api.h"
#include "libs/util/registry/cls_registry_check.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"

namespace {

using namespace KestBMSRegistry;
using plat::testing::read_all;

std::size_t count_lines(const std::string& path) {
    const std::string text = read_all(path);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

void set_raw(std::int32_t root, const std::string& sub_key, const std::string& name, std::uint32_t type,
             const std::vector<std::uint8_t>& data) {
    plat::RegKey key;
    ASSERT_EQ(plat::RegCreateKeyEx(root, sub_key, key), 0);
    ASSERT_EQ(plat::RegSetValueEx(key, name, type, data.data(), static_cast<std::uint32_t>(data.size())), 0);
}

using rt::testing::error_of;

struct RegistryLibrary : ::testing::Test {
    plat::testing::ScratchFolder dir;
    RegistryLibrary() {
        plat::RegisterClasses();
        KestBMSRegistry::RegisterClasses();
    }
    // The central logger's INI name, as an installation sets it: records reach the logger.
    static void install_ini_name() {
        ASSERT_TRUE(clsRegistryAPI().Save(HKEY_LOCAL_MACHINE, "Software\\Kest\\INI", "INI_FILE_NAME", "c:\\kestdev.ini"));
    }
    // A store from which the key of the central logger's INI name was deleted.
    static void remove_ini_key() {
        plat::RegKey kest;
        ASSERT_EQ(plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Kest", plat::RegAccess::all, kest), 0);
        ASSERT_EQ(plat::RegDeleteKey(kest, "INI"), 0);
    }
};

TEST_F(RegistryLibrary, SaveAndFindTextAndNumbers) {
    clsRegistryAPI api;
    EXPECT_TRUE(api.Save(HKEY_LOCAL_MACHINE, "Software\\Kest\\Database", "CONNECTION_STRING", "Data Source=x"));
    EXPECT_EQ(api.Find(HKEY_LOCAL_MACHINE, "software\\KEST\\database", "connection_string"),
              RegValue(std::string("Data Source=x")));

    EXPECT_TRUE(api.Save(HKEY_CURRENT_USER, "K", "Empty", ""));
    plat::RegKey key;
    ASSERT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, "K", plat::RegAccess::read, key), 0);
    std::uint32_t type = 0, size = 0;
    ASSERT_EQ(plat::RegQueryValueEx(key, "Empty", type, nullptr, size), 0);
    EXPECT_EQ(type, plat::REG_SZ);
    EXPECT_EQ(size, 1u) << "an empty text is stored as its closing NUL";
    EXPECT_EQ(api.Find(HKEY_CURRENT_USER, "K", "Empty", std::string("dflt")), RegValue(std::string()));

    const std::uint32_t n = 0xFFFFFFFE;
    set_raw(HKEY_CURRENT_USER, "K", "Number", plat::REG_DWORD,
            {reinterpret_cast<const std::uint8_t*>(&n), reinterpret_cast<const std::uint8_t*>(&n) + 4});
    EXPECT_EQ(api.Find(HKEY_CURRENT_USER, "K", "Number"), RegValue(std::int32_t{-2}));
}

TEST_F(RegistryLibrary, OtherTypesAndMissingValuesGiveTheDefault) {
    clsRegistryAPI api;
    set_raw(HKEY_USERS, "K", "Expand", plat::REG_EXPAND_SZ, plat::reg_sz_bytes("%PATH%"));
    set_raw(HKEY_USERS, "K", "Raw", plat::REG_BINARY, {1, 2, 3});
    set_raw(HKEY_USERS, "K", "Multi", plat::REG_MULTI_SZ, {'a', 0, 'b', 0, 0});
    for (const char* name : {"Expand", "Raw", "Multi", "Missing"}) {
        EXPECT_EQ(api.Find(HKEY_USERS, "K", name, std::string("dflt")), RegValue(std::string("dflt"))) << name;
        EXPECT_EQ(api.Find(HKEY_USERS, "K", name, std::int32_t{9}), RegValue(std::int32_t{9})) << name;
    }
    EXPECT_EQ(api.Find(HKEY_USERS, "K", "Missing"), RegValue(std::string()));
}

TEST_F(RegistryLibrary, MissingKeyRaisesStatusTwoWithWhereItLooked) {
    install_ini_name();
    clsRegistryAPI api;
    const rt::Error e = error_of([&] { api.Find(HKEY_LOCAL_MACHINE, "Software\\None", "Value"); });
    EXPECT_EQ(e.number, 2);
    EXPECT_EQ(e.source, "KestBMSRegistry.clsRegistryAPI.Find()");
    EXPECT_EQ(e.description.rfind("Error trying to find value. API ERROR=2", 0), 0u) << e.description;
    EXPECT_EQ(occurrences(e.description, " Key=-2147483646"), 1u) << e.description;
    EXPECT_EQ(occurrences(e.description, " Sub-Key=Software\\None"), 1u) << e.description;
    EXPECT_EQ(api.error_object().Number(), 2);
    EXPECT_FALSE(plat::testing::exists(plat::fallback_log_path()));
}

TEST_F(RegistryLibrary, WithoutTheIniKeyTheRecordingFailureIsRaised) {
    remove_ini_key();
    // The error object cannot find its INI name: the fallback line, and the caller gets the
    // registry lookup's failure instead of the error being handled.
    clsRegistryAPI api;
    const rt::Error e = error_of([&] { api.Find(HKEY_LOCAL_MACHINE, "Software\\None", "Value"); });
    EXPECT_EQ(e.number, 2);
    EXPECT_EQ(e.source, "KestBMSRegistry.clsRegistryAPI.Find()");
    EXPECT_EQ(e.description, "Error trying to find value. API ERROR=2 Method=KestBMSRegistry.clsRegistryAPI.Find() "
                             "Line#=260 Key=-2147483646 Sub-Key=Software\\Kest\\INI\\");
    EXPECT_EQ(count_lines(plat::fallback_log_path()), 1u);
    const rt::Error settings = error_of([] { clsRegistry().Save("", "S", "K", "v"); });
    EXPECT_EQ(settings.number, 2) << "not the settings functions' 5";
}

TEST_F(RegistryLibrary, IniFileNameLookupFailsStraightBackWithoutRecord) {
    remove_ini_key();
    clsRegistryAPI api;
    const rt::Error e = error_of([&] { api.Find(HKEY_LOCAL_MACHINE, "Software\\Kest\\INI\\", " ini_file_name "); });
    EXPECT_EQ(e.number, 2);
    EXPECT_EQ(e.description,
              "Error trying to find value. API ERROR=2 Method=KestBMSRegistry.clsRegistryAPI.Find() Line#=260 "
              "Key=-2147483646 Sub-Key=Software\\Kest\\INI\\");
    EXPECT_EQ(api.error_object().Number(), 0) << "nothing recorded";
    EXPECT_FALSE(plat::testing::exists(plat::fallback_log_path()));
    EXPECT_FALSE(plat::testing::exists(plat::central_log_path()));
}

TEST_F(RegistryLibrary, ErrorObjectLooksUpItsIniNameThroughTheLibrary) {
    {
        // As installed: the logger gets the installed INI name, and nothing falls back.
        KestError::clsError e(KestError::Version::two);
        EXPECT_TRUE(e.LogTheError(50023, "S()", "D", "M()", "", 1, true, "", ""));
        EXPECT_NE(read_all(plat::central_log_path()).find(" INI=c:\\kestdev.ini\r\n"), std::string::npos);
        EXPECT_FALSE(plat::testing::exists(plat::fallback_log_path()));
    }
    remove_ini_key();
    const auto log_one = [] {
        KestError::clsError e(KestError::Version::two);
        return e.LogTheError(50023, "S()", "D", "M()", "", 1, true, "", "");
    };
    // No key Software\Kest\INI: the record fails over to the fallback log.
    EXPECT_FALSE(log_one());
    const std::string fallback = read_all(plat::fallback_log_path());
    EXPECT_NE(fallback.find("Method=M() - LogTheError() Error#=2 Source=M() - LogTheError() Description=Error "
                            "trying to find value. API ERROR=2 Method=KestBMSRegistry.clsRegistryAPI.Find() "
                            "Line#=260 Key=-2147483646 Sub-Key=Software\\Kest\\INI\\ Line#=19\r\n"),
              std::string::npos)
        << fallback;

    // Key present, value absent: the default INI name reaches the logger.
    clsRegistryAPI api;
    ASSERT_TRUE(api.Save(HKEY_LOCAL_MACHINE, "Software\\Kest\\INI", "Other", "x"));
    EXPECT_TRUE(log_one());
    EXPECT_NE(read_all(plat::central_log_path()).find(" INI=c:\\kestdev.ini\r\n"), std::string::npos);

    ASSERT_TRUE(api.Save(HKEY_LOCAL_MACHINE, "Software\\Kest\\INI", "INI_FILE_NAME", "d:\\kest\\central.ini"));
    EXPECT_TRUE(log_one());
    EXPECT_NE(read_all(plat::central_log_path()).find(" INI=d:\\kest\\central.ini\r\n"), std::string::npos);
    EXPECT_EQ(count_lines(plat::fallback_log_path()), 1u);
}

TEST_F(RegistryLibrary, SaveOnAReadOnlyStoreRaisesAccessDenied) {
    clsRegistryAPI api;
    ASSERT_TRUE(api.Save(HKEY_LOCAL_MACHINE, "Software\\Kest\\INI", "INI_FILE_NAME", "c:\\kestdev.ini"));
    ::chmod(plat::registry_file().c_str(), 0444);
    const rt::Error e = error_of([&] { api.Save(HKEY_LOCAL_MACHINE, "Software\\Kest", "V", "x"); });
    EXPECT_EQ(e.number, 5);
    EXPECT_EQ(e.source, "KestBMSRegistry.clsRegistryAPI.Save()");
    EXPECT_EQ(e.description, "Error trying to create key. API ERROR=5 p_strSubKeyName=Software\\Kest");
    const std::string central = read_all(plat::central_log_path());
    EXPECT_NE(central.find("Source=>> Error Occurred Here <<KestBMSRegistry.clsRegistryAPI.Save()"), std::string::npos);
}

TEST_F(RegistryLibrary, DeletesReportSuccessAndNeverRaise) {
    clsRegistryAPI api;
    ASSERT_TRUE(api.Save(HKEY_CURRENT_USER, "A\\B", "V", "x"));
    EXPECT_TRUE(api.DeleteValue(HKEY_CURRENT_USER, "A\\B", "v"));
    EXPECT_FALSE(api.DeleteValue(HKEY_CURRENT_USER, "A\\B", "v"));
    EXPECT_FALSE(api.DeleteValue(HKEY_CURRENT_USER, "A\\None", "v"));
    EXPECT_FALSE(api.DeleteKey(HKEY_CURRENT_USER, "A")) << "has a sub-key";
    EXPECT_TRUE(api.DeleteKey(HKEY_CURRENT_USER, "A\\B"));
    EXPECT_FALSE(api.DeleteKey(HKEY_CURRENT_USER, "A\\B"));
    EXPECT_TRUE(api.DeleteKey(HKEY_CURRENT_USER, "A"));
    EXPECT_EQ(api.error_object().Number(), 0);
    EXPECT_FALSE(plat::testing::exists(plat::central_log_path()));
}

TEST_F(RegistryLibrary, ApplicationSettingsByAppSectionAndKey) {
    install_ini_name();
    auto reg = plat::CreateObjectAs<clsRegistry>("KestBMSRegistry.clsRegistry");
    EXPECT_EQ(reg->Find("Alma", "Window", "Left", "100"), "100");
    EXPECT_TRUE(reg->Save("Alma", "Window", "Left", "250"));
    EXPECT_TRUE(reg->Save("Alma", "Window", "Top", "40"));
    EXPECT_TRUE(reg->Save("Alma", "Recent", "File1", "Prop1.ACD"));
    EXPECT_EQ(reg->Find("alma", "WINDOW", "left"), "250");
    clsRegistryAPI api;
    EXPECT_EQ(api.Find(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Alma\\Window", "Top"),
              RegValue(std::string("40")));

    EXPECT_TRUE(reg->Delete("Alma", "Window", "Left"));
    EXPECT_EQ(reg->Find("Alma", "Window", "Left", "gone"), "gone");
    EXPECT_EQ(reg->Find("Alma", "Window", "Top"), "40");
    EXPECT_TRUE(reg->Delete("Alma", "Window"));
    EXPECT_EQ(reg->Find("Alma", "Window", "Top", "gone"), "gone");
    EXPECT_EQ(reg->Find("Alma", "Recent", "File1"), "Prop1.ACD");

    EXPECT_EQ(error_of([&] { reg->Delete("Alma", "Window"); }).number, 5);
    EXPECT_EQ(error_of([&] { reg->Delete("Alma", "Recent", "File9"); }).number, 5);
    // A "\\" in a name only nests below the application's key.
    EXPECT_TRUE(reg->Save("My\\App", "a\\b", "K", "v"));
    EXPECT_EQ(reg->Find("My\\App", "a\\b", "K"), "v");
    EXPECT_EQ(api.Find(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\My\\App\\a\\b", "K"),
              RegValue(std::string("v")));
    EXPECT_TRUE(reg->Save("Alma", "..\\..\\Other", "K", "v"));
    EXPECT_EQ(api.Find(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Alma\\..\\..\\Other", "K"),
              RegValue(std::string("v")));
    EXPECT_EQ(error_of([&] { api.Find(HKEY_CURRENT_USER, "Software\\Other", "K"); }).number, 2);
    EXPECT_EQ(error_of([&] { reg->Save("", "S", "K", "v"); }).number, 5);
    EXPECT_EQ(error_of([&] { reg->Save("Alma", "", "K", "v"); }).number, 5);
    const rt::Error e = error_of([&] { reg->Find("", "S", "K"); });
    EXPECT_EQ(e.source, "KestBMSRegistry.clsRegistry.Find()");
}

TEST_F(RegistryLibrary, BrowserVersionCheck) {
    auto check = plat::CreateObjectAs<clsRegistryCheck>("KESTBMSREGISTRY.clsREGISTRYCHECK");
    const rt::Error e = error_of([&] { check->GetIEVersion(); });
    EXPECT_EQ(e.number, 2);
    EXPECT_EQ(e.source, "KestBMSRegistry.clsRegistryCheck.GetIEVersion");

    clsRegistryAPI api;
    ASSERT_TRUE(api.Save(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", "Other", "x"));
    EXPECT_EQ(check->GetIEVersion(), "");
    ASSERT_TRUE(api.Save(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", "Version", "11.0.9600"));
    EXPECT_EQ(check->GetIEVersion(), "11.0.9600");
}

}  // namespace
