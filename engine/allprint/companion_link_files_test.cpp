/*
 * Calls each job file writer on the test's program folder and compares the file byte for byte, so
 * that quotes, blanks and line ends count too.
 */
#include "engine/allprint/companion_link_files.h"

#include <gtest/gtest.h>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/core_test_fixture.h"

namespace engine::testing {
namespace {

class CompanionLinkFilesTest : public CoreTest {};

TEST_F(CompanionLinkFilesTest, TheGraphJobHoldsItsSixFieldsAndOneLineEnd) {
    WriteGraphJobFile(ProgDir);
    EXPECT_EQ(bytes_of(prog("Grprint.txt")), "3,1,\"\",-30,\"Library\",\"Bridge.\"\r\n");
}

TEST_F(CompanionLinkFilesTest, ThePresentationJobEndsWithBlankedZerosAndNoLineEnd) {
    ControlText.redim(1, kMinControlTexts);
    // The blanks around the name must not reach the job line, which holds Bridge.txt directly
    // after the folder.
    ControlText(ctl_text::PresentationBridge) = "  Bridge.txt ";
    WritePresentationJobFile(ProgDir, "c:\\kest\\concepts", "Library");
    EXPECT_EQ(bytes_of(prog("CHPRINT.TXT")),
              "2,0,\"\",-30,\"" + ProgDir + "\\Bridge.txt\",\"c:\\kest\\concepts\\Library\", 0 , 0 ");
}

}  // namespace
}  // namespace engine::testing
