// INI files through the profile functions every settings file goes through, directly and
// through the INI library: an entry and a section read by names from the input, then an
// entry written and read back, with every other section as it was.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "libs/util/inifile/cls_ini_api.h"
#include "runtime/paths.h"
#include "platform/name_case.h"
#include "platform/profile.h"

namespace {

bool one_line(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

// Names and values that read back as written: no outer blanks, nothing the line syntax
// takes for a header, a comment, the key's end or quotes.
bool plain_section(std::string_view s) {
    return !s.empty() && one_line(s) && plat::trim_blanks(s) == s && s.find(']') == std::string_view::npos;
}
bool plain_key(std::string_view s) {
    return !s.empty() && one_line(s) && plat::trim_blanks(s) == s && s.find('=') == std::string_view::npos &&
           s.front() != ';' && s.front() != '[';
}
bool plain_value(std::string_view s) {
    const bool quoted = s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
    return !s.empty() && one_line(s) && plat::trim_blanks(s) == s && !quoted;
}

// The names of the sections the file has, except `written`'s.
std::vector<std::string> other_names(const std::string& file, std::string_view written) {
    std::vector<std::string> names;
    const std::string text = rt::read_file(file);
    for (std::size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const std::size_t close = text.find_first_of("]\r\n", open);
        if (close == std::string::npos || text[close] != ']') continue;
        std::string name(plat::trim_blanks(std::string_view(text).substr(open + 1, close - open - 1)));
        if (!plat::iequals(name, written)) names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> sections(const std::string& file, const std::vector<std::string>& names) {
    std::vector<std::string> entries;
    for (const std::string& name : names) entries.push_back(plat::GetPrivateProfileSection(name, file, 65536));
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string section = in.text(16);
    const std::string key = in.text(16);
    const std::string value = in.text(32);
    const std::string file = fuzz::fresh_folder("ini") + "/Settings.ini";
    fuzz::put_file(file, in.rest());

    plat::GetPrivateProfileString(section, key, "default", file);
    plat::GetPrivateProfileSection(section, file);
    // The INI library's road, with its checks of the names first.
    KestBMSIniFile::clsIniApi api;
    fuzz::runs([&] { api.GetINIKey(section, key, "default", file); });
    fuzz::runs([&] {
        std::string name = section, path = file;
        api.GetINISection(name, path);
    });

    if (!plain_section(section) || !plain_key(key) || !plain_value(value)) return 0;
    const std::vector<std::string> others = other_names(file, section);
    const std::vector<std::string> before = sections(file, others);
    fuzz::require(plat::WritePrivateProfileString(section, key, value, file), "INI file: write refused");
    fuzz::require_same(value, plat::GetPrivateProfileString(section, key, "", file), "INI entry");
    fuzz::require(before == sections(file, others), "INI file: another section changed");
    return 0;
}
