#include "libs/util/string/file_exists.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "libs/util/string/string_builder.h"

#include "libs/util/fileio/find.h"
#include "libs/util/fileio/scratch_tree_test_support.h"

namespace KestBMSString {
namespace {

using kest_test::raised;

// The registry as an installation has it: the central logger's INI name is set.
class InstalledRegistry : public KestError::RegistryReader {
public:
    std::string FindText(std::int32_t, const std::string&, const std::string&) override { return "d:\\central.ini"; }
};

class FileExistsModules : public kest_test::ScratchTree {
protected:
    void SetUp() override {
        ScratchTree::SetUp();
        plat::RegisterClassOf<InstalledRegistry>(KestError::kRegistryApiClass);
        // The interface build of the file library, as its library registers it.
        plat::RegisterClassOf<KestBMSFileIO::clsFind>("KestUIMSFileIO.clsFind");
        reset_file_exists_module();
    }
    void TearDown() override {
        plat::UnregisterClass(KestError::kRegistryApiClass);
        plat::UnregisterClass("KestUIMSFileIO.clsFind");
        KestBMSFileIO::RegisterClasses();
        ScratchTree::TearDown();
    }
    std::string last_record() const {
        std::ifstream in(plat::central_log_path(), std::ios::binary);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return last;
    }
    static std::string whole_log() {
        std::ifstream in(plat::central_log_path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(FileExistsModules, EachCopyAsksItsFileLibraryAndRecordsUnderItsOwnName) {
    write("here.txt", "x");
    const struct {
        const char* name;
        const FileExistsModule& module;
        const char* routine;
        const char* ini;
    } cases[] = {
        {"string_library", kFileExistsModule, "MiscRoutines.modFileExists.miscFileExists()", " INI="},
        {"ini_library", kIniFileExistsModule, "MiscRoutines.modFileExists.miscFileExists()", " INI=d:\\central.ini"},
        {"interface_libraries", kUIFileExistsModule, "MiscRoutines.modUIFileExists.miscFileExists()", " INI="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(miscFileExists("C:\\here.txt", c.module));
        EXPECT_FALSE(miscFileExists("C:\\gone.txt", c.module));
        plat::UnregisterClass(c.module.find_class);
        const rt::Error e = raised([&] { miscFileExists("C:\\here.txt", c.module); });
        EXPECT_EQ(e.number, 429);
        EXPECT_EQ(e.source, c.routine);
        EXPECT_EQ(e.description, std::string("The component '") + c.module.find_class + "' is not installed.");
        const std::string record = last_record();
        EXPECT_NE(record.find(std::string(" Method=") + c.routine), std::string::npos) << record;
        EXPECT_TRUE(record.ends_with(std::string(c.ini) + "\r")) << record;
        KestBMSFileIO::RegisterClasses();
        plat::RegisterClassOf<KestBMSFileIO::clsFind>("KestUIMSFileIO.clsFind");
    }
}

TEST_F(FileExistsModules, TheImportExportCopyOfTheStringClassesAsksTheInterfaceFileLibrary) {
    write("here.txt", "x");
    clsString copy(kUIImportExportStrings);
    EXPECT_EQ(copy.WriteFileToString("C:\\here.txt"), "x");
    plat::UnregisterClass("KestUIMSFileIO.clsFind");
    EXPECT_EQ(clsString().WriteFileToString("C:\\here.txt"), "x") << "the string library's own copy";
    const rt::Error e = raised([&] { copy.WriteFileToString("C:\\here.txt"); });
    EXPECT_EQ(e.number, 429);
    EXPECT_EQ(e.source, "KestBMS\\UIMSString.clsString.WriteFileToString()");
    const std::string log = whole_log();
    EXPECT_NE(log.find(" Method=MiscRoutines.modUIFileExists.miscFileExists()"), std::string::npos) << log;
}

TEST_F(FileExistsModules, EachCopyOfTheBase64ClassRecordsUnderItsOwnName) {
    const struct {
        const char* name;
        const StringBuild& build;
        const char* routine;
    } cases[] = {
        {"string_library", kStringLibrary, " Method=KestBMSString.clsBase64.Base64DeCode()"},
        {"import_export_library", kUIImportExportStrings, " Method=KestBMS\\UIMSString.clsBase64.Base64DeCode()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::Error e = raised([&] { clsString(c.build).DecodeBase64StringToBinaryFile("Q", "C:\\out.bin"); });
        EXPECT_EQ(e.number, 60004);
        EXPECT_EQ(e.source, "KestBMS\\UIMSString.clsString.DecodeBase64StringToBinaryFile()");
        const std::string log = whole_log();
        EXPECT_NE(log.find(c.routine), std::string::npos) << log;
        std::remove(plat::central_log_path().c_str());
    }
}

}  // namespace
}  // namespace KestBMSString
