// The companion program table against an installation of a few programs: what each run
// kind names, and when the program may be offered.
#include "engine/framework/output/companion_programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "platform/output/test_scratch.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class CompanionProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = scratch.path().string();
        ProgDir = root + "\\Kest\\Prog";
        UserDir = ProgDir;
        ClientData.redim(0, kClientDataLast);
        ClientData(7) = "UL Plus";
        g_strCompanyID = "DEMO";
        g_intCompanyNumber = 1;
        CompanyOptions.PennoricLibrary = "Estate   ";
        for (const char* program : {"Graph/Skyloom.EXE", "concepts/Gallery.EXE", "Paperlyn/Paperlyn.EXE"}) install(program);
        std::ofstream(scratch.path() / "Kest/weftwork/Weftwork.EXE");  // empty: not installed
        fs::create_directories(scratch.path() / "Kest/Prog");
    }
    void install(const std::string& program) const {
        fs::create_directories((scratch.path() / "Kest" / program).parent_path());
        std::ofstream(scratch.path() / "Kest" / program) << "MZ";
    }

    struct Answer {
        bool available;
        std::string folder, file, library, display, link;
    };
    Answer ask(Integer run_kind) {
        g_intRunKind = run_kind;
        Answer a{false, "kept", "kept", "kept", "kept", "kept"};
        a.available = GetLinkTarget(a.folder, a.file, a.library, a.display, a.link);
        return a;
    }

    plat::ScratchFolder scratch;
};

TEST_F(CompanionProgramsTest, InstalledProgramsAndTheirFolders) {
    const std::string parent = scratch.path().string() + "\\Kest\\";
    const Answer graphs = ask(3);
    EXPECT_TRUE(graphs.available);
    EXPECT_EQ(graphs.display, "Skyloom");
    EXPECT_EQ(graphs.folder, parent + "Graph");
    EXPECT_EQ(graphs.file, "Skyloom.EXE");
    EXPECT_EQ(graphs.link, UserDir + "\\..\\Graph");
    EXPECT_EQ(graphs.library, "Library");
    const Answer concepts = ask(15);
    EXPECT_TRUE(concepts.available);
    EXPECT_EQ(concepts.library, "Estate");
    const Answer weftwork = ask(14);
    EXPECT_FALSE(weftwork.available) << "an empty executable counts as missing";
    EXPECT_EQ(weftwork.display, "Weftwork");
    const Answer all = ask(99);
    EXPECT_TRUE(all.available);
    EXPECT_EQ(all.file, "*.*");
    EXPECT_EQ(all.link, UserDir);
    EXPECT_FALSE(ask(29).available);
    EXPECT_EQ(ask(29).display, "Action 29");
}

TEST_F(CompanionProgramsTest, MultiUserAndAnnuityPlans) {
    UserDir = scratch.path().string() + "\\Users\\Ann";
    ClientData(7) = "Annuity Plus";
    const Answer graphs = ask(3);
    EXPECT_EQ(graphs.link, UserDir + "\\..\\Graphs");
    EXPECT_EQ(graphs.library, "Annuity");
    g_strCompanyID = "GLENVA";
    EXPECT_EQ(ask(10).library, "Library");
}

TEST_F(CompanionProgramsTest, PlanClassesNotServed) {
    ClientData(7) = "Term 20";
    const Answer graphs = ask(3);
    EXPECT_FALSE(graphs.available);
    EXPECT_EQ(graphs.display, "Not Available for Term 20");
    EXPECT_EQ(graphs.file, "");
    EXPECT_EQ(graphs.folder, "kept");
    EXPECT_EQ(graphs.library, "kept");
    EXPECT_EQ(graphs.link, "kept");
    EXPECT_TRUE(ask(15).available);
    EXPECT_TRUE(ask(99).available);
    ClientData(7) = "Direct";
    EXPECT_FALSE(ask(3).available);
    g_strCompanyID = "KESTWDEV";
    EXPECT_TRUE(ask(3).available);
}

TEST_F(CompanionProgramsTest, CompanyLimits) {
    struct Case {
        const char* company;
        Integer number, run_kind;
        bool available;
    } cases[] = {
        {"GALVERN", 2, 3, false}, {"GALVERN", 15, 10, true}, {"GALVERN", 6, 3, true}, {"VONTRA2", 1, 3, false},
        {"KESTWDEV", 4, 10, false}, {"KESTWDEV", 3, 10, true}, {"DEMO", 1, 7, false}, {"GLENVA", 1, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " " + std::to_string(c.number) + " kind " + std::to_string(c.run_kind));
        g_strCompanyID = c.company;
        g_intCompanyNumber = c.number;
        EXPECT_EQ(ask(c.run_kind).available, c.available);
    }
}

TEST_F(CompanionProgramsTest, RunKindsWithoutAProgram) {
    EXPECT_EQ(ask(18).display, "Action Not Coded:   18");
    EXPECT_FALSE(ask(18).available);
    EXPECT_EQ(ask(2).display, "Action Not Coded:   2");
    ProgDir = "Prog";
    EXPECT_EQ(ask(3).folder, "..\\Graph");
}


TEST_F(CompanionProgramsTest, PresentationsLinkIntoTheProgramsDataFolder) {
    const std::string concepts = scratch.path().string() + "\\Kest\\concepts";
    unsetenv("KEST");
    EXPECT_EQ(ask(10).link, concepts) << "a single user: the program's own folder";
    const std::string user = scratch.path().string() + "/user";
    fs::create_directories(user);
    setenv("KEST", (user + "  ").c_str(), 1);
    EXPECT_EQ(ask(15).link, user + "\\Concepts") << "a user of a shared installation";
    setenv("KEST", (user + "/missing").c_str(), 1);
    EXPECT_EQ(ask(10).link, concepts) << "a KEST that names no folder";
    unsetenv("KEST");
}

TEST_F(CompanionProgramsTest, ProgramsBuiltWithoutTheirExeNameAreFound) {
    fs::remove(scratch.path() / "Kest/concepts/Gallery.EXE");
    install("concepts/Gallery");
    EXPECT_TRUE(ask(10).available);
    EXPECT_EQ(companion_executable(scratch.path().string() + "/Kest/concepts/Gallery.EXE"),
              scratch.path().string() + "/Kest/concepts/Gallery");
}

}  // namespace
}  // namespace engine
