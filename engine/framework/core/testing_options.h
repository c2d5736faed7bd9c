#pragma once
// Testing.cfg in the user folder: the one 1116-byte record of the test and print options.
#include "engine/framework/core/record_bytes.h"

namespace engine {

using rt::Integer;

inline constexpr rt::Long kTestingOptionsSize = 1116;
inline constexpr Integer kTestingFileId = 850;
inline constexpr Integer kTestingFileVersion = 11;

class TestingOptionsRecord : public RecordBytes {
public:
    TestingOptionsRecord() : RecordBytes(kTestingOptionsSize) {}

    // conflict: 0 Print, 1 Disk File, 2 Both, as the testing options dialog writes the field
    // (its buttons in that order); the record's own description lists 0 both, 1 disk file,
    // 2 print. The dialog holds: it is the one writer of the field.
    Integer PrinterOptions() const { return integer_at(6); }
    Integer PrintAppend() const { return integer_at(28); }
    Integer RunOptions() const { return integer_at(30); }
    Integer BridgeInfo() const { return integer_at(352); }
    Integer ShowSolveDetail() const { return integer_at(416); }
    Integer RunOptionsPE() const { return integer_at(418); }
    Integer TraceLookup() const { return integer_at(420); }
    Integer TraceSection() const { return integer_at(422); }

    // The header the options dialog writes: 850, 11, 1116.
    void stamp_header();
};

extern TestingOptionsRecord TestingOptions;

// write 0 reads <UserDir>\Testing.cfg into TestingOptions (all zero when there is none);
// any other value writes TestingOptions to it. A file of another size is deleted first.
void TestingConfig(Integer write);

void reset_testing_options();

}  // namespace engine
