// The client and agent indexes: loaded into the name lists, searched, and a name stored in
// them found again where it was stored.
#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/client_index.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_file.h"
#include "fuzz/desk_case.h"

namespace {

// A client file whose first field is `name`, as the index's duplicate check reads it.
void write_client(const std::string& path, const std::string& name) {
    rt::Array<std::string> fields(0, 1);
    fields(1) = name;
    fuzz::put_file(path, engine::client_file_bytes(1, 0, fields, rt::Array2<rt::Single>()));
}

void store_and_find(const std::string& name) {
    const desk::IndexedFiles files{desk::client_index_path(), desk::client_file_path};
    rt::Integer node = 0;
    const desk::StoreOutcome outcome = desk::store_index_entry(
        files, name, 0, [&](rt::Integer n) { write_client(desk::client_file_path(n), name); }, node);
    if (outcome != desk::StoreOutcome::stored) return;
    const desk::IndexSearch found = desk::ClientIndexFile(files.index_path).find(desk::index_name(name));
    fuzz::require(found.found && found.node == node, "client index: stored name not found where it was stored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    fuzz::Input in(data, size);
    const std::string name = in.text(40);
    fuzz::put_file(desk::client_index_path(), in.rest());
    fuzz::put_file(desk::agent_index_path(), in.rest());

    fuzz::desk_runs([] { desk::LoadClientIndex(); });
    fuzz::desk_runs([] { desk::LoadAgentIndex(); });
    fuzz::desk_runs([&] { desk::ClientIndexFile(desk::client_index_path()).find(desk::index_name(name)); });
    fuzz::desk_runs([&] { store_and_find(name); });
    return 0;
}
