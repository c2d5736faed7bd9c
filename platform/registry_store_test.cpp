#include "platform/registry_store.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/test_scratch.h"

namespace {

using namespace plat;
using plat::testing::read_all;

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

long set(const RegKey& key, std::string_view name, std::uint32_t type, const std::vector<std::uint8_t>& data) {
    return RegSetValueEx(key, name, type, data.data(), static_cast<std::uint32_t>(data.size()));
}

struct Queried {
    long status;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
};

Queried query(std::int32_t root, std::string_view sub_key, std::string_view name) {
    RegKey key;
    if (long s = RegOpenKeyEx(root, sub_key, RegAccess::read, key); s != ERROR_SUCCESS) return {s, 0, {}};
    std::uint32_t type = 0, size = 0;
    long s = RegQueryValueEx(key, name, type, nullptr, size);
    if (s != ERROR_SUCCESS) return {s, 0, {}};
    std::vector<std::uint8_t> data(size);
    s = RegQueryValueEx(key, name, type, data.data(), size);
    RegCloseKey(key);
    return {s, type, data};
}

TEST(RegistryStore, TypedValuesComeBackWithTypeAndExactBytes) {
    plat::testing::ScratchFolder dir;
    RegKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Kest\\Test", key), ERROR_SUCCESS);
    const std::uint32_t five = 5;
    const struct {
        const char* name;
        std::uint32_t type;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"Text", REG_SZ, reg_sz_bytes("c:\\kestdev.ini \"quoted\" \xe9")},
        {"Empty", REG_SZ, reg_sz_bytes("")},
        {"Path", REG_EXPAND_SZ, reg_sz_bytes("%HOME%\\x")},
        {"Raw", REG_BINARY, {0x00, 0xff, 0x0d, 0x0a}},
        {"Count", REG_DWORD, {reinterpret_cast<const std::uint8_t*>(&five), reinterpret_cast<const std::uint8_t*>(&five) + 4}},
        {"List", REG_MULTI_SZ, bytes(std::string_view("a\0b\0\0", 5))},
        {"", REG_SZ, reg_sz_bytes("default value")},
        {"Line\nBreak in data", REG_SZ, reg_sz_bytes("x")},
    };
    for (const auto& c : cases) {
        const long s = set(key, c.name, c.type, c.data);
        if (std::string_view(c.name).find('\n') != std::string_view::npos) {
            EXPECT_EQ(s, ERROR_INVALID_PARAMETER);
            continue;
        }
        ASSERT_EQ(s, ERROR_SUCCESS) << c.name;
    }
    RegCloseKey(key);
    for (const auto& c : cases) {
        if (std::string_view(c.name).find('\n') != std::string_view::npos) continue;
        const Queried q = query(HKEY_LOCAL_MACHINE, "SOFTWARE\\kest\\TEST\\", c.name);
        EXPECT_EQ(q.status, ERROR_SUCCESS) << c.name;
        EXPECT_EQ(q.type, c.type) << c.name;
        EXPECT_EQ(q.data, c.data) << c.name;
    }
    EXPECT_EQ(query(HKEY_LOCAL_MACHINE, "Software\\Kest\\Test", "text").data, cases[0].data);
}

TEST(RegistryStore, StoreFileIsReadableAndWrittenInPlace) {
    plat::testing::ScratchFolder dir;
    RegKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Kest\\INI\\", key), ERROR_SUCCESS);
    const auto text = reg_sz_bytes("c:\\kestdev.ini");
    ASSERT_EQ(set(key, "INI_FILE_NAME", REG_SZ, text), ERROR_SUCCESS);
    const std::uint32_t n = 0x1234;
    ASSERT_EQ(RegSetValueEx(key, "Count", REG_DWORD, reinterpret_cast<const std::uint8_t*>(&n), 4), ERROR_SUCCESS);
    EXPECT_EQ(read_all(dir.file("registry.ini")),
              "; Kest settings store\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\Software\\Kest]\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\Software\\Kest\\INI]\r\n"
              "\"INI_FILE_NAME\"=\"c:\\\\kestdev.ini\"\r\n"
              "\"Count\"=dword:00001234\r\n");
}

TEST(RegistryStore, MissingKeysAndValuesReportTwo) {
    plat::testing::ScratchFolder dir;
    RegKey key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Kest\\None\\", RegAccess::read, key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.open);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "A\\B", key), ERROR_SUCCESS);
    std::uint32_t type = 0, size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "none", type, nullptr, size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(key, "none"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A\\B", RegAccess::read, key), ERROR_FILE_NOT_FOUND)
        << "roots are separate";
    EXPECT_EQ(RegOpenKeyEx(0x12345, "A", RegAccess::read, key), ERROR_INVALID_HANDLE);
}

TEST(RegistryStore, AStoreNotYetWrittenHoldsTheInstalledIniName) {
    plat::testing::ScratchFolder dir;
    const Queried installed = query(HKEY_LOCAL_MACHINE, "software\\kest\\ini\\", "ini_file_name");
    EXPECT_EQ(installed.status, ERROR_SUCCESS);
    EXPECT_EQ(installed.type, REG_SZ);
    EXPECT_EQ(installed.data, reg_sz_bytes("c:\\kestdev.ini"));
    EXPECT_FALSE(plat::testing::exists(dir.file("registry.ini"))) << "reading writes nothing";

    // The first change saves the installed value with it.
    RegKey key, kest;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "App", key), ERROR_SUCCESS);
    EXPECT_NE(read_all(dir.file("registry.ini")).find("[HKEY_LOCAL_MACHINE\\Software\\Kest\\INI]\r\n"
                                                      "\"INI_FILE_NAME\"=\"c:\\\\kestdev.ini\"\r\n"),
              std::string::npos);

    // A store that exists stands as it is: the key deleted from it stays deleted.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Kest", RegAccess::all, kest), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKey(kest, "INI"), ERROR_SUCCESS);
    EXPECT_EQ(query(HKEY_LOCAL_MACHINE, "Software\\Kest\\INI", "INI_FILE_NAME").status, ERROR_FILE_NOT_FOUND);
}

TEST(RegistryStore, SmallBufferAsksForMoreData) {
    plat::testing::ScratchFolder dir;
    RegKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_USERS, "K", key), ERROR_SUCCESS);
    ASSERT_EQ(set(key, "v", REG_SZ, reg_sz_bytes("hello")), ERROR_SUCCESS);
    std::uint8_t small[3];
    std::uint32_t type = 0, size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "v", type, small, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
}

TEST(RegistryStore, DeletesValuesAndLeafKeysOnly) {
    plat::testing::ScratchFolder dir;
    RegKey key, root;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "App\\Section", key), ERROR_SUCCESS);
    ASSERT_EQ(set(key, "k", REG_SZ, reg_sz_bytes("v")), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "K"), ERROR_SUCCESS);
    EXPECT_EQ(query(HKEY_CURRENT_USER, "App\\Section", "k").status, ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "", RegAccess::all, root), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(root, "App"), ERROR_ACCESS_DENIED) << "a key with sub-keys stays";
    EXPECT_EQ(RegDeleteKey(root, "app\\SECTION"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(root, "App\\Section"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "App\\Section", RegAccess::read, key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "App", RegAccess::read, key), ERROR_SUCCESS);
}

TEST(RegistryStore, ReadOnlyStoreDeniesChangesButReads) {
    plat::testing::ScratchFolder dir;
    RegKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "K", key), ERROR_SUCCESS);
    ASSERT_EQ(set(key, "v", REG_SZ, reg_sz_bytes("x")), ERROR_SUCCESS);
    ::chmod(dir.file("registry.ini").c_str(), 0444);
    EXPECT_EQ(set(key, "v", REG_SZ, reg_sz_bytes("y")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Other", key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "K", RegAccess::all, key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(query(HKEY_LOCAL_MACHINE, "K", "v").data, reg_sz_bytes("x"));
}

// A store file that exists but cannot be read is never saved over as an empty store.
// Root reads anything, so the changes run as nobody.
TEST(RegistryStore, UnreadableStoreIsNotOverwritten) {
    plat::testing::ScratchFolder scratch;
    char tmpl[] = "/tmp/kest-unreadable-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string folder = tmpl, file = folder + "/registry.ini";
    const std::string stored = "[HKEY_USERS\\K]\r\n\"keep\"=\"1\"\r\n";
    std::ofstream(file, std::ios::binary) << stored;
    EXPECT_EQ(plat::testing::exit_status_with_unreadable_file(folder, file, [&] {
                  set_registry_file(file);
                  RegKey key;
                  const long created = RegCreateKeyEx(HKEY_USERS, "New", key);
                  const long opened = RegOpenKeyEx(HKEY_USERS, "K", RegAccess::all, key);
                  return created == ERROR_SUCCESS || opened == ERROR_SUCCESS ? 1 : 0;
              }),
              0)
        << "the changes must fail";
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(read_all(file), stored);
    std::filesystem::remove_all(folder);
}

TEST(RegistryStore, LocationComesFromSettingThenEnvironment) {
    plat::testing::ScratchFolder dir;
    EXPECT_EQ(registry_file(), dir.file("registry.ini"));
    set_registry_file({});
    ::setenv("KEST_REGISTRY", dir.file("env.ini").c_str(), 1);
    EXPECT_EQ(registry_file(), dir.file("env.ini"));
    ::unsetenv("KEST_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", dir.file("cfg").c_str(), 1);
    EXPECT_EQ(registry_file(), dir.file("cfg") + "/kest/registry.ini");
    RegKey key;
    EXPECT_EQ(RegCreateKeyEx(HKEY_USERS, "Made", key), ERROR_SUCCESS) << "the folder is created";
    EXPECT_TRUE(plat::testing::exists(dir.file("cfg/kest/registry.ini")));
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(RegistryStore, LinesItCannotReadSurviveARewrite) {
    plat::testing::ScratchFolder dir;
    dir.write("registry.ini", "[HKEY_USERS\\K]\r\ngarbage line\r\n\"v\"=\"1\"\r\n");
    RegKey key;
    ASSERT_EQ(RegOpenKeyEx(HKEY_USERS, "K", RegAccess::all, key), ERROR_SUCCESS);
    ASSERT_EQ(set(key, "w", REG_SZ, reg_sz_bytes("2")), ERROR_SUCCESS);
    const std::string text = read_all(dir.file("registry.ini"));
    EXPECT_NE(text.find("garbage line"), std::string::npos);
    EXPECT_EQ(query(HKEY_USERS, "K", "v").data, reg_sz_bytes("1"));
}

TEST(RegistryStore, ChangesFromSeveralProcessesAreAllKept) {
    plat::testing::ScratchFolder dir;
    RegKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Shared", key), ERROR_SUCCESS);
    constexpr int kProcesses = 4, kValues = 25;
    const auto failures = plat::testing::exit_statuses_of_children(kProcesses, [&](int p) {
        int failed = 0;
        for (int v = 0; v < kValues; ++v)
            failed += set(key, "p" + std::to_string(p) + "v" + std::to_string(v), REG_SZ, reg_sz_bytes("x")) != 0;
        return failed;
    });
    EXPECT_EQ(failures, std::vector<int>(kProcesses, 0));
    for (int p = 0; p < kProcesses; ++p)
        for (int v = 0; v < kValues; ++v)
            EXPECT_EQ(query(HKEY_CURRENT_USER, "Shared", "p" + std::to_string(p) + "v" + std::to_string(v)).status,
                      ERROR_SUCCESS);
}

}  // namespace
