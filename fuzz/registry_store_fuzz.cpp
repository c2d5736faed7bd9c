// The registry's settings file: a value read by names from the input, then a value written
// and read back, and the store written twice the same.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/registry_store.h"
#include "runtime/paths.h"

namespace {

void query(const std::string& sub_key, const std::string& name) {
    plat::RegKey key;
    if (plat::RegOpenKeyEx(plat::HKEY_LOCAL_MACHINE, sub_key, plat::RegAccess::read, key) != plat::ERROR_SUCCESS)
        return;
    std::uint32_t type = 0, size = 0;
    if (plat::RegQueryValueEx(key, name, type, nullptr, size) == plat::ERROR_SUCCESS) {
        std::vector<std::uint8_t> buffer(size);
        plat::RegQueryValueEx(key, name, type, buffer.data(), size);
    }
    plat::RegCloseKey(key);
}

// Sets the value and gives the store's bytes after the change.
std::string set_value(const plat::RegKey& key, const std::string& name, const std::vector<std::uint8_t>& data) {
    fuzz::require(plat::RegSetValueEx(key, name, plat::REG_BINARY, data.data(), static_cast<std::uint32_t>(data.size())) ==
                      plat::ERROR_SUCCESS,
                  "registry: write refused");
    return rt::read_file(plat::registry_file());
}

void write_and_read_back(const std::string& sub_key, const std::string& name, const std::vector<std::uint8_t>& data) {
    // A line break in a value's name would forge entries: such names are refused.
    if (name.find_first_of("\r\n") != std::string::npos) return;
    plat::RegKey key;
    if (plat::RegCreateKeyEx(plat::HKEY_CURRENT_USER, sub_key, key) != plat::ERROR_SUCCESS) return;
    const std::string first = set_value(key, name, data);
    fuzz::require_same(first, set_value(key, name, data), "registry store");
    std::uint32_t type = 0, size = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint8_t> back(data.size());
    fuzz::require(plat::RegQueryValueEx(key, name, type, back.data(), size) == plat::ERROR_SUCCESS &&
                      type == plat::REG_BINARY && back == data,
                  "registry value");
    plat::RegCloseKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string sub_key = in.text(24);
    const std::string name = in.text(16);
    const std::string value = in.text(16);
    const std::string store = fuzz::fresh_folder("registry") + "/registry.ini";
    plat::set_registry_file(store);
    fuzz::put_file(store, in.rest());

    query(sub_key, name);
    write_and_read_back(sub_key, name, std::vector<std::uint8_t>(value.begin(), value.end()));
    return 0;
}
