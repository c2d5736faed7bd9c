#include "platform/registry_store.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/name_case.h"
#include "platform/user_folders.h"
#include "runtime/paths.h"

namespace plat {
namespace {

// The store's file is written in the layout of an exported .reg file:
//   [HKEY_LOCAL_MACHINE\Software\Kest\INI]
//   "INI_FILE_NAME"="c:\\kestdev.ini"
//   "Count"=dword:00000005
//   "Raw"=hex(3):01,ff
// A text value whose bytes are text plus one closing NUL is shown as text;
// every other value keeps its exact bytes in the hex form.

struct Value {
    std::string name;
    std::uint32_t type = REG_NONE;
    std::string data;
};

struct Key {
    std::string path;
    std::vector<Value> values;
    std::vector<std::string> unreadable;  // kept as found, never dropped
};

constexpr std::array<std::pair<std::int32_t, const char*>, 4> kRoots = {{
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
}};

// What the installation writes: the central error logger's INI file, read by the
// libraries' error objects before every record.
struct InstalledValue {
    const char* key;
    const char* name;
    const char* text;
};
constexpr InstalledValue kInstalledValues[] = {
    {"HKEY_LOCAL_MACHINE\\Software\\Kest\\INI", "INI_FILE_NAME", "c:\\kestdev.ini"},
};

std::string& configured_file() {
    static std::string path;
    return path;
}

const char* root_name(std::int32_t root) {
    for (const auto& [handle, name] : kRoots)
        if (handle == root) return name;
    return nullptr;
}

bool is_root_path(std::string_view path) {
    for (const auto& r : kRoots)
        if (iequals(path, r.second)) return true;
    return false;
}

// "Software\\Kest\\INI\\" below a root: empty components dropped.
std::optional<std::string> join_path(std::string_view base, std::string_view sub_key) {
    if (sub_key.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    std::string path(base);
    std::size_t pos = 0;
    while (pos <= sub_key.size()) {
        const auto bs = sub_key.find('\\', pos);
        const auto part = sub_key.substr(pos, bs == std::string_view::npos ? bs : bs - pos);
        if (!part.empty()) path += "\\" + std::string(part);
        if (bs == std::string_view::npos) break;
        pos = bs + 1;
    }
    return path;
}

std::string escape_text(std::string_view s) {
    std::string out;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at `pos` (on the opening quote); pos ends after it.
std::optional<std::string> unquote(std::string_view s, std::size_t& pos) {
    if (pos >= s.size() || s[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= s.size()) return std::nullopt;
        if (s[pos] == 'x' && pos + 2 < s.size() && hex_digit(s[pos + 1]) >= 0 && hex_digit(s[pos + 2]) >= 0) {
            out += static_cast<char>(hex_digit(s[pos + 1]) * 16 + hex_digit(s[pos + 2]));
            pos += 2;
        } else {
            out += s[pos];
        }
    }
    return std::nullopt;
}

std::string format_value(const Value& v) {
    std::string out = v.name.empty() ? "@=" : "\"" + escape_text(v.name) + "\"=";
    const bool text = (v.type == REG_SZ || v.type == REG_EXPAND_SZ) && !v.data.empty() &&
                      v.data.find('\0') == v.data.size() - 1;
    if (v.type == REG_SZ && text) return out + "\"" + escape_text(v.data.substr(0, v.data.size() - 1)) + "\"";
    if (v.type == REG_DWORD && v.data.size() == 4) {
        std::uint32_t n;
        std::memcpy(&n, v.data.data(), 4);
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", n);
        return out + buf;
    }
    out += "hex(" + std::to_string(v.type) + "):";
    for (std::size_t i = 0; i < v.data.size(); ++i) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(v.data[i]));
        out += (i ? "," : "") + std::string(buf);
    }
    return out;
}

std::optional<Value> parse_value(std::string_view line) {
    Value v;
    std::size_t pos = 0;
    if (line.substr(0, 2) == "@=") {
        pos = 1;
    } else {
        auto name = unquote(line, pos);
        if (!name) return std::nullopt;
        v.name = *name;
    }
    if (pos >= line.size() || line[pos] != '=') return std::nullopt;
    const std::string_view rest = line.substr(pos + 1);
    if (!rest.empty() && rest.front() == '"') {
        std::size_t p = 0;
        auto text = unquote(rest, p);
        if (!text || p != rest.size()) return std::nullopt;
        v.type = REG_SZ;
        v.data = *text + '\0';
        return v;
    }
    if (rest.substr(0, 6) == "dword:" && rest.size() == 14) {
        char* end = nullptr;
        const std::string digits(rest.substr(6));
        const auto n = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), &end, 16));
        if (*end) return std::nullopt;
        v.type = REG_DWORD;
        v.data.assign(reinterpret_cast<const char*>(&n), 4);
        return v;
    }
    if (rest.substr(0, 4) != "hex(") return std::nullopt;
    const auto close = rest.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    v.type = static_cast<std::uint32_t>(std::strtoul(std::string(rest.substr(4, close - 4)).c_str(), nullptr, 10));
    const std::string_view bytes = rest.substr(close + 2);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        if (i + 1 >= bytes.size() || hex_digit(bytes[i]) < 0 || hex_digit(bytes[i + 1]) < 0) return std::nullopt;
        v.data += static_cast<char>(hex_digit(bytes[i]) * 16 + hex_digit(bytes[i + 1]));
        if (i + 2 < bytes.size() && bytes[i + 2] != ',') return std::nullopt;
    }
    return v;
}

class Store {
public:
    static Store load() {
        Store store;
        const std::string path = registry_file();
        struct stat st {};
        std::string bytes;
        if (::stat(path.c_str(), &st) != 0) {
            // No store yet: it holds what the suite's installation writes, and the first
            // change saves that with it. A store that exists stands as it is, so a key
            // deleted from it stays deleted.
            store.install_defaults();
            return store;
        }
        try {
            bytes = rt::read_file(path);
        } catch (const std::exception&) {
            // A store that is there but cannot be read must not be saved over as empty.
            store.readable_ = false;
            return store;
        }
        std::istringstream in(bytes);
        std::string line;
        Key* current = nullptr;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.front() == ';') continue;
            if (line.front() == '[' && line.back() == ']') {
                current = &store.add(line.substr(1, line.size() - 2));
            } else if (current) {
                if (auto v = parse_value(line)) current->values.push_back(std::move(*v));
                else current->unreadable.push_back(line);
            }
        }
        return store;
    }

    long save() const {
        if (!readable_) return ERROR_ACCESS_DENIED;
        std::string out = "; Kest settings store\r\n";
        for (const auto& k : keys_) {
            out += "\r\n[" + k.path + "]\r\n";
            for (const auto& v : k.values) out += format_value(v) + "\r\n";
            for (const auto& raw : k.unreadable) out += raw + "\r\n";
        }
        try {
            const std::string path = registry_file();
            const std::string folder = rt::parent_path(path);
            if (!folder.empty()) rt::mkdir_all(folder);
            rt::replace_file(path, out);
            return ERROR_SUCCESS;
        } catch (const std::exception&) {
            return ERROR_ACCESS_DENIED;
        }
    }

    Key* find(std::string_view path) {
        for (auto& k : keys_)
            if (iequals(k.path, path)) return &k;
        return nullptr;
    }

    bool exists(std::string_view path) {
        if (is_root_path(path) || find(path)) return true;
        return has_children(path);
    }

    bool has_children(std::string_view path) {
        const std::string prefix = name_key(path) + "\\";
        for (const auto& k : keys_)
            if (name_key(k.path).rfind(prefix, 0) == 0) return true;
        return false;
    }

    Key& add(std::string_view path) {
        if (Key* k = find(path)) return *k;
        keys_.push_back(Key{std::string(path), {}, {}});
        return keys_.back();
    }

    // Adds a key and each of its parents below the root.
    void create(std::string_view path) {
        for (std::size_t bs = path.find('\\'); bs != std::string_view::npos; bs = path.find('\\', bs + 1))
            if (bs > 0 && !is_root_path(path.substr(0, bs))) add(path.substr(0, bs));
        if (!is_root_path(path)) add(path);
    }

    void erase(std::string_view path) {
        std::erase_if(keys_, [&](const Key& k) { return iequals(k.path, path); });
    }

private:
    void install_defaults() {
        for (const InstalledValue& d : kInstalledValues) {
            create(d.key);
            Key* k = find(d.key);
            k->values.push_back(Value{d.name, REG_SZ, std::string(d.text) + '\0'});
        }
    }

    std::vector<Key> keys_;
    bool readable_ = true;
};

// Several programs of the suite change the store: each change holds an
// exclusive lock from reading the file to renaming the new one in place.
class StoreLock {
public:
    StoreLock() {
        const std::string path = registry_file() + ".lock";
        const std::string folder = rt::parent_path(path);
        try {
            if (!folder.empty()) rt::mkdir_all(folder);
        } catch (const std::exception&) {
            return;  // no folder: the save reports it
        }
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int fd_ = -1;
};

// A store file without write permission is read-only: changes are denied.
bool store_writable() {
    struct stat st {};
    if (::stat(registry_file().c_str(), &st) != 0) return true;
    return (st.st_mode & S_IWUSR) != 0;
}

Value* find_value(Key& key, std::string_view name) {
    for (auto& v : key.values)
        if (iequals(v.name, name)) return &v;
    return nullptr;
}

long open_key(std::int32_t root, std::string_view sub_key, RegAccess access, bool create, RegKey& key) {
    key = RegKey{};
    const char* base = root_name(root);
    if (!base) return ERROR_INVALID_HANDLE;
    const auto path = join_path(base, sub_key);
    if (!path) return ERROR_INVALID_PARAMETER;
    if (access == RegAccess::all && !store_writable()) return ERROR_ACCESS_DENIED;
    Store store = Store::load();
    if (!store.exists(*path)) {
        if (!create) return ERROR_FILE_NOT_FOUND;
        StoreLock lock;
        store = Store::load();
        store.create(*path);
        if (const long status = store.save(); status != ERROR_SUCCESS) return status;
    }
    key = RegKey{*path, access, true};
    return ERROR_SUCCESS;
}

// Runs a change on the open key's entry and saves the store.
template <class Change>
long change_key(const RegKey& key, Change&& change) {
    if (!key.open) return ERROR_INVALID_HANDLE;
    if (key.access != RegAccess::all || !store_writable()) return ERROR_ACCESS_DENIED;
    StoreLock lock;
    Store store = Store::load();
    if (!store.exists(key.path)) return ERROR_FILE_NOT_FOUND;
    const long status = change(store);
    return status == ERROR_SUCCESS ? store.save() : status;
}

}  // namespace

void set_registry_file(std::string path) { configured_file() = std::move(path); }

std::string registry_file() {
    if (!configured_file().empty()) return configured_file();
    if (const char* env = std::getenv("KEST_REGISTRY"); env && *env) return env;
    return user_config_home() + "/registry.ini";
}

long RegCreateKeyEx(std::int32_t root, std::string_view sub_key, RegKey& key) {
    return open_key(root, sub_key, RegAccess::all, true, key);
}

long RegOpenKeyEx(std::int32_t root, std::string_view sub_key, RegAccess access, RegKey& key) {
    return open_key(root, sub_key, access, false, key);
}

long RegCloseKey(RegKey& key) {
    if (!key.open) return ERROR_INVALID_HANDLE;
    key = RegKey{};
    return ERROR_SUCCESS;
}

long RegQueryValueEx(const RegKey& key, std::string_view value_name, std::uint32_t& type,
                     std::uint8_t* data, std::uint32_t& size) {
    if (!key.open) return ERROR_INVALID_HANDLE;
    Store store = Store::load();
    Key* k = store.find(key.path);
    const Value* v = k ? find_value(*k, value_name) : nullptr;
    if (!v) return ERROR_FILE_NOT_FOUND;
    type = v->type;
    const auto need = static_cast<std::uint32_t>(v->data.size());
    if (data && size < need) {
        size = need;
        return ERROR_MORE_DATA;
    }
    if (data) std::memcpy(data, v->data.data(), need);
    size = need;
    return ERROR_SUCCESS;
}

long RegSetValueEx(const RegKey& key, std::string_view value_name, std::uint32_t type,
                   const std::uint8_t* data, std::uint32_t size) {
    if (value_name.find_first_of("\r\n") != std::string_view::npos) return ERROR_INVALID_PARAMETER;
    return change_key(key, [&](Store& store) {
        Key& k = store.add(key.path);
        Value* v = find_value(k, value_name);
        if (!v) {
            k.values.push_back(Value{std::string(value_name), type, {}});
            v = &k.values.back();
        }
        v->type = type;
        v->data.assign(reinterpret_cast<const char*>(data), size);
        return ERROR_SUCCESS;
    });
}

long RegDeleteValue(const RegKey& key, std::string_view value_name) {
    return change_key(key, [&](Store& store) {
        Key* k = store.find(key.path);
        if (!k || !find_value(*k, value_name)) return ERROR_FILE_NOT_FOUND;
        std::erase_if(k->values, [&](const Value& v) { return iequals(v.name, value_name); });
        return ERROR_SUCCESS;
    });
}

long RegDeleteKey(const RegKey& key, std::string_view sub_key) {
    const auto path = join_path(key.path, sub_key);
    if (!path || *path == key.path) return ERROR_INVALID_PARAMETER;
    return change_key(key, [&](Store& store) {
        if (!store.exists(*path)) return ERROR_FILE_NOT_FOUND;
        if (store.has_children(*path)) return ERROR_ACCESS_DENIED;
        store.erase(*path);
        return ERROR_SUCCESS;
    });
}

std::vector<std::uint8_t> reg_sz_bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

}  // namespace plat
