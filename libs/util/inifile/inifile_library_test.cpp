#include <gtest/gtest.h>

#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/inifile/cls_find.h"
#include "libs/util/inifile/cls_ini_api.h"
#include "libs/util/inifile/cls_update.h"
#include "libs/util/inifile/inifile_classes.h"
#include "libs/util/registry/cls_registry_api.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"

namespace {

using namespace KestBMSIniFile;
using plat::testing::read_all;

using rt::testing::error_of;

struct IniLibrary : ::testing::Test {
    plat::testing::ScratchFolder dir;
    std::string ini = dir.file("Kestapp.ini");
    IniLibrary() {
        plat::RegisterClasses();
        KestBMSRegistry::RegisterClasses();
        KestBMSIniFile::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        // The central logger's INI name, as an installation sets it.
        KestBMSRegistry::clsRegistryAPI().Save(KestBMSRegistry::HKEY_LOCAL_MACHINE, "Software\\Kest\\INI",
                                               "INI_FILE_NAME", "c:\\kestdev.ini");
        dir.write("Kestapp.ini", "[SYSTEM]\r\nUSERPATH=C:\\Kest\\Users\r\nEMPTY=\r\n\r\n[Web]\r\nServer=x\r\n");
    }
    std::string central() { return read_all(plat::central_log_path()); }
};

TEST_F(IniLibrary, FindReadsValuesOrTheDefault) {
    auto find = plat::CreateObjectAs<clsFind>("Kestbmsinifile.clsfind");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"System", "UserPath", "C:\\Kest\\Users"},
        {"  SYSTEM ", " USERPATH", "C:\\Kest\\Users"},
        {"SYSTEM", "EMPTY", "dflt"},
        {"SYSTEM", "Missing", "dflt"},
        {"Nowhere", "UserPath", "dflt"},
    };
    for (const auto& c : cases) EXPECT_EQ(find->Find(c.section, c.key, "dflt", ini), c.expected) << c.key;
    EXPECT_EQ(find->Find("web", "server", "", dir.file("KESTAPP.INI")), "x");
    EXPECT_FALSE(plat::testing::exists(plat::central_log_path())) << "nothing went wrong";
}

TEST_F(IniLibrary, FindChecksItsInputsInOrder) {
    auto find = plat::CreateObjectAs<clsFind>("KESTBMSINIFile.clsFind");
    const std::string missing = dir.file("none.ini ");
    const struct {
        const char* section;
        const char* key;
        std::string file;
        rt::Long number;
        std::string description;
    } cases[] = {
        {"  ", "", "", 50048, "No input [SECTION] was found."},
        {"S", " ", "", 50049, "No input KEY was found."},
        {"S", "K", "   ", 50024, "No input INI file name was found."},
        {"S", "K", missing, 50023, "The file name was not found. - " + missing},
    };
    for (const auto& c : cases) {
        const rt::Error e = error_of([&] { find->Find(c.section, c.key, "d", c.file); });
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.source, "KestBMSIniFile.clsFind.Find()");
        EXPECT_EQ(e.description, c.description);
    }
    // One record each; only the first on this object carries the marker.
    const std::string log = central();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
    EXPECT_NE(log.find("Source=>> Error Occurred Here <<KestBMSIniFile.clsFind.Find() Description=No input [SECTION]"),
              std::string::npos);
    EXPECT_NE(log.find("Source=KestBMSIniFile.clsFind.Find() Description=No input KEY"), std::string::npos);
    EXPECT_NE(log.find(" INI=c:\\kestdev.ini"), std::string::npos);
}

TEST_F(IniLibrary, AMissingFileLibraryFailsTheCall) {
    plat::UnregisterClass("KestBMSFileIO.clsFind");
    const rt::Error e = error_of([&] { clsFind().Find("System", "UserPath", "", ini); });
    EXPECT_EQ(e.number, 429);
    EXPECT_EQ(e.source, "KestBMSIniFile.clsFind.Find()");
    KestBMSFileIO::RegisterClasses();
    // The library's file-existence routine records with the library's version-two error
    // object: the central logger's INI name comes from the registry.
    const std::string log = central();
    const auto record = log.find(" Method=MiscRoutines.modFileExists.miscFileExists()");
    ASSERT_NE(record, std::string::npos) << log;
    const std::string line = log.substr(record, log.find('\n', record) - record);
    EXPECT_NE(line.find(" INI=c:\\kestdev.ini"), std::string::npos) << line;
}

TEST_F(IniLibrary, UpdateCreatesAMissingFileWithTwoLines) {
    clsUpdate update;
    const std::string fresh = dir.file("New.ini");
    EXPECT_TRUE(update.Update("  MySection ", " myKey ", "  Mixed Case value  ", fresh));
    EXPECT_EQ(read_all(fresh), "[MYSECTION]\r\nMYKEY=Mixed Case value\r\n");
    clsFind find;
    EXPECT_EQ(find.Find("mysection", "MyKey", "", fresh), "Mixed Case value");
}

TEST_F(IniLibrary, UpdateWritesExistingFilesThroughTheProfileFunction) {
    auto update = plat::CreateObjectAs<clsUpdate>("KestBMSIniFile.clsUpdate");
    EXPECT_TRUE(update->Update("System", "UserPath", "D:\\Other", ini));
    EXPECT_TRUE(update->Update("NewSection", "NewKey", "Val", ini));
    EXPECT_EQ(read_all(ini),
              "[SYSTEM]\r\nUserPath=D:\\Other\r\nEMPTY=\r\n\r\n[Web]\r\nServer=x\r\n[NewSection]\r\nNewKey=Val\r\n");
    EXPECT_FALSE(update->Update("System", "UserPath", "a\r\n[Evil]", ini)) << "no forged entries";
    EXPECT_EQ(clsFind().Find("System", "UserPath", "", ini), "D:\\Other");
}

TEST_F(IniLibrary, UpdateChecksInputsButNotExistence) {
    clsUpdate update;
    const struct {
        const char* section;
        const char* key;
        const char* file;
        rt::Long number;
    } cases[] = {{"", "K", "f", 50048}, {"S", "", "f", 50049}, {"S", "K", "", 50024}};
    for (const auto& c : cases) {
        const rt::Error e = error_of([&] { update.Update(c.section, c.key, "v", c.file); });
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.source, "KestBMSIniFile.clsUpdate.Update()");
    }
    const rt::Error e = error_of([&] { update.Update("S", "K", "v", dir.file("no-folder/x.ini")); });
    EXPECT_NE(e.number, 0);
    EXPECT_EQ(e.source, "KestBMSIniFile.clsUpdate.Update()");
}

TEST_F(IniLibrary, ValuesComeBackCutToTheBuffer) {
    const struct {
        const char* name;
        std::size_t length;
        std::size_t read;
    } cases[] = {{"fits", 1023, 1023}, {"one_over", 1024, 1023}, {"long", 5000, 1023}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string value(c.length, 'v');
        ASSERT_TRUE(clsUpdate().Update("Big", "Value", value, ini));
        EXPECT_EQ(clsFind().Find("Big", "Value", "", ini), value.substr(0, c.read));
    }
}

TEST_F(IniLibrary, UpdateWithALineBreakWritesNothingOnEitherRoad) {
    clsUpdate update;
    const std::string fresh = dir.file("Fresh.ini");
    const struct {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"value", "S", "K", "a\r\nX=injected"},
        {"value_lf", "S", "K", "a\nX=injected"},
        {"key", "S", "K\r\nX", "v"},
        {"section", "S]\r\n[T", "K", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(update.Update(c.section, c.key, c.value, fresh));
        EXPECT_FALSE(plat::testing::exists(fresh)) << "no new file";
        EXPECT_FALSE(update.Update(c.section, c.key, c.value, ini));
    }
    EXPECT_EQ(clsFind().Find("S", "X", "none", ini), "none");
}

TEST_F(IniLibrary, PrivateSectionAccess) {
    clsIniApi api;
    std::string section = "System", file = ini;
    EXPECT_EQ(api.GetINISection(section, file), std::string("USERPATH=C:\\Kest\\Users\0EMPTY=\0", 30));
    std::string text("A=1\0B=2\0", 8);
    EXPECT_EQ(api.SetINISection(section, text, file), "1");
    EXPECT_EQ(api.GetINIKey("system", "b", "", ini), "2");
    EXPECT_EQ(api.SetINIKey("system", "c", "3", ini), 1);
    std::string none = dir.file("none.ini");
    EXPECT_EQ(error_of([&] { api.GetINISection(section, none); }).number, 50023);
    EXPECT_EQ(error_of([&] { api.GetINIKey("S", "K", "", none); }).source, "KestBMSIniFile.clsIniAPI.GetINIKey()");
    EXPECT_FALSE(plat::IsClassRegistered("KestBMSIniFile.clsIniApi")) << "private class";
}

}  // namespace
