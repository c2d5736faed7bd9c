#pragma once
// Writers of Products.dat and State.Nam for the demo carrier's compilers and the tests.
#include <string>
#include <vector>

#include "engine/framework/core/product_file.h"

namespace engine {

// Products.dat: the records in order; record 1 carries the header (id 100, `version`,
// least length one record).
std::string products_file_bytes(std::vector<ProductFileRecord> records, rt::Integer version = 1);

struct StateEntry {
    std::string code;    // 2
    std::string name;    // 20
    rt::Byte number = 0;
};
// State.Nam: one 203-byte record per state; record 1 carries the header (id 1000, `version`).
std::string state_file_bytes(const std::vector<StateEntry>& states, rt::Integer version = 1);

}  // namespace engine
