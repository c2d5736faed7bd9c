#include "libs/util/fileio/ui/ui_fileio_classes.h"

#include "libs/util/fileio/scratch_tree_test_support.h"

namespace KestUIMSFileIO {
namespace {

using kest_test::raised;

// The registry library as an installation has it: the central logger's INI name is set.
class InstalledRegistry : public KestError::RegistryReader {
public:
    std::string FindText(std::int32_t, const std::string&, const std::string&) override { return "c:\\kestdev.ini"; }
};

class WebPageTest : public kest_test::ScratchTree {
protected:
    void SetUp() override {
        ScratchTree::SetUp();
        plat::RegisterClassOf<InstalledRegistry>(KestError::kRegistryApiClass);
        for (const char* folder : {"allasp", "allhtm", "scrasp", "scrhtm", "coasp", "cohtm"})
            std::filesystem::create_directories(on_c(folder));
    }
    void TearDown() override {
        plat::UnregisterClass(KestError::kRegistryApiClass);
        ScratchTree::TearDown();
    }
    std::string find(const std::string& page) {
        return clsWeb().FindWebPage("C:\\allasp\\", "http://h/allasp/", "C:\\allhtm\\", "http://h/allhtm/",
                                    "C:\\scrasp\\", "http://h/scrasp/", "C:\\scrhtm\\", "http://h/scrhtm/",
                                    "C:\\coasp\\", "http://h/coasp/", "C:\\cohtm\\", "http://h/cohtm/", page);
    }
};

TEST_F(WebPageTest, TheFirstFolderHoldingThePageGivesTheUrl) {
    write("coasp/main.asp", "x");
    write("allasp/main.asp", "x");
    write("scrasp/other.ASP", "x");
    write("allhtm/intro.html", "x");
    write("scrhtm/page.htm", "x");
    write("allhtm/page.htm", "x");
    const std::pair<const char*, const char*> cases[] = {
        {"main.asp", "http://h/coasp/main.asp"},
        {" other.ASP ", "http://h/scrasp/other.ASP"},
        {"intro.html", "http://h/allhtm/intro.html"},
        {"page.htm", "http://h/scrhtm/page.htm"},
    };
    for (const auto& [page, url] : cases) EXPECT_EQ(find(page), url) << page;
}

TEST_F(WebPageTest, BadExtensionsAndMissingPages) {
    const rt::Error pdf = raised([&] { find("report.pdf"); });
    EXPECT_EQ(pdf.number, 50038);
    EXPECT_EQ(pdf.source, "KestUIMSFileIO.clsWeb.FindWebPage()");
    EXPECT_EQ(pdf.description,
              "The extension on that file is invalid.=REPORT.PDF FileName=report.pdf");
    EXPECT_EQ(raised([&] { find("gone.asp"); }).description,
              "The ASP file was not found.=C:\\allasp\\gone.asp FileName=gone.asp");
    EXPECT_EQ(raised([&] { find("gone.htm"); }).description,
              "The HTML file was not found.=C:\\allhtm\\gone.htm FileName=gone.htm");
}

TEST_F(WebPageTest, WithoutTheRegistryLibraryTheRecordingFailureIsRaised) {
    // The version-two error object cannot look up its INI name: the caller gets that failure.
    plat::UnregisterClass(KestError::kRegistryApiClass);
    const rt::Error e = raised([&] { find("report.pdf"); });
    EXPECT_EQ(e.number, 429);
    EXPECT_EQ(e.source, "KestUIMSFileIO.clsWeb.FindWebPage()");
    EXPECT_EQ(e.description, "The component 'KestBMSRegistry.clsRegistryAPI' is not installed.");
    EXPECT_EQ(logged(), 0);
}

TEST_F(WebPageTest, SharedClassesNameTheBusinessLibrary) {
    std::filesystem::create_directories(on_c("folder"));
    EXPECT_EQ(raised([] { clsFind().FileExists("C:\\folder"); }).source,
              "KestBMSFileIO.clsFind.FileExists()");
}

TEST_F(WebPageTest, DirectoryChangeEntersEveryPathAlike) {
    std::filesystem::create_directories(on_c("d"));
    clsDirectory dir;
    EXPECT_TRUE(dir.Change("C:\\d"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("d")));
    EXPECT_FALSE(dir.Change("C:\\missing"));
    // No network-path test here: a network folder that is not there is raised like any other.
    EXPECT_EQ(raised([&] { dir.Change("\\\\nohost\\share\\x", false, true); }).number, 76);
}

TEST_F(WebPageTest, CreatedByName) {
    RegisterClasses();
    for (const char* name : {"clsFind", "clsCopy", "clsDelete", "clsDirectory", "clsFormat", "clsRename",
                             "clsWrite", "clsWeb"})
        EXPECT_NE(plat::CreateObject(std::string("KestUIMSFileIO.") + name), nullptr) << name;
    EXPECT_FALSE(plat::IsClassRegistered("KestUIMSFileIO.clsSessionMaint"));
    EXPECT_FALSE(plat::IsClassRegistered("KestUIMSFileIO.clsSearch"));
}

}  // namespace
}  // namespace KestUIMSFileIO
