#include "tools/file_dump.h"

#include <gtest/gtest.h>

#include "runtime/paths.h"

namespace tools {
namespace {

TEST(FileDumpTest, ControlFileInBothForms) {
    rt::write_file("lined.txt", "1,3,\"Rovo, Inc.\"\r\n1,0,25000,1E+20,0,0\r\n1,2\r\n\"Say \"\"x\"\"\"\r\n7\r\n0.5\r\n");
    const std::string lined = dump_control_file("lined.txt");
    EXPECT_NE(lined.find("form 1, company 3, label \"Rovo, Inc.\"\n"), std::string::npos) << lined;
    EXPECT_NE(lined.find("maximum face 1E+20"), std::string::npos) << lined;
    EXPECT_NE(lined.find("ControlText(1) = \"Say \"\"x\"\"\"\n"), std::string::npos) << lined;
    EXPECT_NE(lined.find("ControlText(25) = \"\"\n"), std::string::npos) << lined;
    EXPECT_NE(lined.find("ControlValues(2) = 0.5\n"), std::string::npos) << lined;

    rt::write_file("old.txt", "0,1,600,42,\"\",\"Ann.cli\",0,0,0,1,25000,1000000,0,0,0,\"Ver: 3.6\",\"YES\","
                              "\"ROVO\",\"Rovo\",\"-1\",\"-1\",\"-1\",\"disk.txt\"\r\n");
    const std::string old = dump_control_file("old.txt");
    EXPECT_NE(old.find("one-line form\nrun kind 1, fields 600, client 42\n"), std::string::npos) << old;
    EXPECT_NE(old.find("disk output = \"disk.txt\""), std::string::npos) << old;

    EXPECT_EQ(dump_control_file("none.txt"), "none.txt: cannot be read (error 956)\n");
}

TEST(FileDumpTest, ClientFileRowsAsRuns) {
    rt::write_file("c.cli", "2,1\r\n\"Doe, Ann\",\"\", 100 , 3 , 200 , 2 ,-99 ,-99 ,");
    EXPECT_EQ(dump_client_file("c.cli"),
              "2 fields, 1 schedule rows\nfield 1 = \"Doe, Ann\"\nfield 2 = \"\"\n"
              "row 1: 100 x3 200 x2 0 x115\n");
    rt::write_file("bad.cli", "2,1\r\n\"a\",");
    EXPECT_EQ(dump_client_file("bad.cli"), "bad.cli: cannot be read (error 955)\n");
    EXPECT_EQ(dump_client_file("none.cli"), "none.cli: cannot be read (error 956)\n");
}

}  // namespace
}  // namespace tools
