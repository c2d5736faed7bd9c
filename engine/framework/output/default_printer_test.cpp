// The default printer switch writes the user's own CUPS options file and nothing else.
#include "engine/framework/output/default_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/output/test_scratch.h"

namespace engine {
namespace {

class DefaultPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        saved_home = home != nullptr ? home : "";
        setenv("HOME", scratch.path().c_str(), 1);
    }
    void TearDown() override { setenv("HOME", saved_home.c_str(), 1); }

    std::string options() const {
        std::ifstream in(scratch.path() / ".cups/lpoptions");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write_options(const std::string& text) const {
        std::filesystem::create_directories(scratch.path() / ".cups");
        std::ofstream(scratch.path() / ".cups/lpoptions") << text;
    }

    plat::ScratchFolder scratch;
    std::string saved_home;
    const std::vector<std::string> known{"Office", "Lab"};
};

TEST_F(DefaultPrinterTest, AKnownPrinterBecomesTheUsersDefault) {
    set_user_default_printer("Office", known);
    EXPECT_EQ(options(), "Default Office\n");
    EXPECT_EQ(user_default_printer(), "Office");
}

TEST_F(DefaultPrinterTest, TheOldDefaultKeepsItsOptions) {
    write_options("Default Lab sides=two-sided-long-edge\nDest Office media=Letter\n");
    set_user_default_printer("Office", known);
    EXPECT_EQ(options(), "Dest Lab sides=two-sided-long-edge\nDefault Office media=Letter\n");
    set_user_default_printer("Lab", known);
    EXPECT_EQ(options(), "Default Lab sides=two-sided-long-edge\nDest Office media=Letter\n");
}

TEST_F(DefaultPrinterTest, UnknownOrEmptyNamesChangeNothing) {
    write_options("Default Lab\n");
    for (const char* name : {"", "Nowhere", "Office extra", "../Office"}) {
        SCOPED_TRACE(name);
        set_user_default_printer(name, known);
        EXPECT_EQ(options(), "Default Lab\n");
    }
}

TEST_F(DefaultPrinterTest, NamesWithBlanksOrControlCharactersChangeNothingEvenWhenListed) {
    write_options("Default Lab\n");
    for (const std::string name : {"Office extra", "Office\f", "Office\vx", "Office\x01", "Office\x7f", "a/b"}) {
        SCOPED_TRACE(name);
        set_user_default_printer(name, {name});
        EXPECT_EQ(options(), "Default Lab\n");
    }
}

// After a preview: only a default that changed is put back; nothing that goes wrong fails the run.
TEST_F(DefaultPrinterTest, APreviewPutsBackOnlyAChangedDefault) {
    struct Row {
        const char* name;
        const char* remembered;
        const char* current;
        bool written;
    };
    for (const Row& row : {Row{"UnchangedLeavesNoOptionsFile", "Office", "Office", false},
                           Row{"NoPrinterRemembered", "", "Lab", false},
                           Row{"ChangedIsPutBack", "Office", "Lab", true},
                           Row{"RememberedPrinterGone", "Gone", "Lab", false}}) {
        std::filesystem::remove_all(scratch.path() / ".cups");
        restore_user_default_printer(row.remembered, row.current, known);
        EXPECT_EQ(std::filesystem::exists(scratch.path() / ".cups/lpoptions"), row.written) << row.name;
        if (row.written) EXPECT_EQ(user_default_printer(), row.remembered) << row.name;
    }
}

TEST_F(DefaultPrinterTest, AnOptionsFileThatCannotBeWrittenIsIgnored) {
    // The folder for the options file cannot be made: a plain file stands in its place.
    std::ofstream(scratch.path() / ".cups") << "not a folder";
    EXPECT_NO_THROW(restore_user_default_printer("Office", "Lab", known));
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch.path() / ".cups"));
}

}  // namespace
}  // namespace engine
