#pragma once
// The registry: a settings file of keys below four root keys, each key
// holding typed values. Calls return a status: 0 on success, 2 for a missing
// key or value, 5 when the store cannot be written, 87 for a bad argument.
//
// The store lives in the file given to set_registry_file, else in $KEST_REGISTRY,
// else in $XDG_CONFIG_HOME/kest/registry.ini (~/.config/kest/registry.ini).
// Every call reads the file; every change rewrites it atomically.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Root-key handles, with their signed values as callers show them.
inline constexpr std::int32_t HKEY_CLASSES_ROOT = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t HKEY_CURRENT_USER = static_cast<std::int32_t>(0x80000001u);
inline constexpr std::int32_t HKEY_LOCAL_MACHINE = static_cast<std::int32_t>(0x80000002u);
inline constexpr std::int32_t HKEY_USERS = static_cast<std::int32_t>(0x80000003u);

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

// Statuses.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;

// Access asked for when a key is opened.
enum class RegAccess { read, all };

// An open key: its full path ("HKEY_LOCAL_MACHINE\Software\Kest") and access.
struct RegKey {
    std::string path;
    RegAccess access = RegAccess::read;
    bool open = false;
};

// Where the store lives; an empty path goes back to the environment's choice.
void set_registry_file(std::string path);
std::string registry_file();

// Opens `sub_key` below `root`, creating it and its parents when missing.
// An empty sub-key opens the root itself.
long RegCreateKeyEx(std::int32_t root, std::string_view sub_key, RegKey& key);
// Opens an existing key; 2 when it does not exist.
long RegOpenKeyEx(std::int32_t root, std::string_view sub_key, RegAccess access, RegKey& key);
long RegCloseKey(RegKey& key);

// Type and size in bytes of a value; when `data` is given and holds at least
// `size` bytes it receives the value, else 234 and `size` is the need.
long RegQueryValueEx(const RegKey& key, std::string_view value_name, std::uint32_t& type,
                     std::uint8_t* data, std::uint32_t& size);
long RegSetValueEx(const RegKey& key, std::string_view value_name, std::uint32_t type,
                   const std::uint8_t* data, std::uint32_t size);
long RegDeleteValue(const RegKey& key, std::string_view value_name);
// Deletes a key below `key` that has no sub-keys of its own (5 otherwise).
long RegDeleteKey(const RegKey& key, std::string_view sub_key);

// The bytes of a REG_SZ value: the text and its closing NUL.
std::vector<std::uint8_t> reg_sz_bytes(std::string_view text);

}  // namespace plat
