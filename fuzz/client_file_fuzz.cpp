// Client and agent files: the engines' read into the case, and a read whose write reads back
// the same.
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/engine_globals.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"
#include "runtime/paths.h"

namespace {

// The file's bytes as its writer gives them after a read; empty when the read refused it.
std::string read_and_write(const std::string& path) {
    rt::Integer rows = 0, count = 0;
    rt::Array<std::string> fields;
    rt::Array2<rt::Single> schedules;
    if (engine::read_client_data(path, rows, count, fields, schedules) != 0) return {};
    return engine::client_file_bytes(count, rows, fields, schedules);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string client = engine::UserDir + "\\Prop1.ACD";
    const std::string agent = engine::UserDir + "\\Agent1.Acd";
    fuzz::put_file(client, bytes);
    fuzz::put_file(agent, bytes);
    rt::Integer rows = 0, count = 0;
    fuzz::runs([&] { engine::ReadClientFile(rows, client, count, engine::ClientData); });
    fuzz::runs([&] { engine::ReadClientFile(rows, agent, count, engine::AgentData); });

    const std::string written = read_and_write(client);
    if (written.empty()) return 0;
    fuzz::put_file(client, written);
    fuzz::require_same(written, read_and_write(client), "client file");
    return 0;
}
