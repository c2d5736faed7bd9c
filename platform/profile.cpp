#include "platform/profile.h"

#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/name_case.h"
#include "runtime/paths.h"

namespace plat {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

struct Line {
    std::string text;
    std::string eol;  // as found: "\r\n", "\n" or "" on a last line without one
};

// The file's lines, line ends kept so untouched lines are written back as read.
struct IniLines {
    std::vector<Line> lines;

    static IniLines parse(const std::string& bytes) {
        IniLines ini;
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            const auto nl = bytes.find('\n', pos);
            Line line;
            if (nl == std::string::npos) {
                line.text = bytes.substr(pos);
                pos = bytes.size();
            } else {
                const bool cr = nl > pos && bytes[nl - 1] == '\r';
                line.text = bytes.substr(pos, nl - pos - (cr ? 1 : 0));
                line.eol = cr ? "\r\n" : "\n";
                pos = nl + 1;
            }
            ini.lines.push_back(std::move(line));
        }
        return ini;
    }

    std::string bytes() const {
        std::string out;
        for (const auto& l : lines) out += l.text + l.eol;
        return out;
    }

    // Section name of a header line, or nullopt.
    static std::optional<std::string_view> header(std::string_view text) {
        const auto t = trim_blanks(text);
        if (t.empty() || t.front() != '[') return std::nullopt;
        const auto close = t.find(']');
        return trim_blanks(t.substr(1, close == std::string_view::npos ? close : close - 1));
    }

    // Key of an entry line, or nullopt (blank, comment or no '=').
    static std::optional<std::string_view> key_of(std::string_view text) {
        const auto t = trim_blanks(text);
        if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
        const auto eq = t.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        return trim_blanks(t.substr(0, eq));
    }

    static std::string_view value_of(std::string_view text) {
        const auto eq = text.find('=');
        return trim_blanks(text.substr(eq + 1));
    }

    // [first line after the header, end of the section), of the first
    // section with that name.
    std::optional<std::pair<std::size_t, std::size_t>> section(std::string_view name) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto h = header(lines[i].text);
            if (!h || !iequals(*h, name)) continue;
            std::size_t end = i + 1;
            while (end < lines.size() && !header(lines[end].text)) ++end;
            return std::make_pair(i + 1, end);
        }
        return std::nullopt;
    }

    // Line of the key in the section, or npos.
    std::size_t find_key(std::pair<std::size_t, std::size_t> range, std::string_view key) const {
        for (std::size_t i = range.first; i < range.second; ++i) {
            const auto k = key_of(lines[i].text);
            if (k && iequals(*k, key)) return i;
        }
        return std::string::npos;
    }

    // End of the section's content: after its last non-blank line.
    std::size_t content_end(std::pair<std::size_t, std::size_t> range) const {
        std::size_t end = range.second;
        while (end > range.first && trim_blanks(lines[end - 1].text).empty()) --end;
        return end;
    }

    void insert(std::size_t at, std::string text) {
        if (at > 0 && lines[at - 1].eol.empty()) lines[at - 1].eol = kLineEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), std::string(kLineEnd)});
    }

    void append_section(std::string_view name) { insert(lines.size(), "[" + std::string(name) + "]"); }
};

std::optional<std::string> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A read-only file is not written, as the original platform refuses to.
bool writable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) != 0;
}

// A line break inside a name or value would forge other entries.
bool single_line(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

std::string cut(std::string text, std::size_t size) {
    const std::size_t room = size == 0 ? 0 : size - 1;
    if (text.size() > room) text.resize(room);
    return text;
}

// Several programs of the suite write the same settings files: each change holds an
// exclusive lock on the file's folder from reading the file to renaming the new one in
// place, so no change is lost to another made at the same moment.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Opens the file's lines, lets `edit` change them and writes them back.
template <class Edit>
bool rewrite(std::string_view file, Edit&& edit) {
    try {
        const std::string path = rt::resolve_path(file);
        const FolderLock lock(rt::parent_path(path));
        if (!writable(path)) return false;
        // Only a missing file starts empty: one that cannot be read raises here, or the
        // write would replace all of its settings by the one entry.
        struct stat st {};
        IniLines ini = IniLines::parse(::stat(path.c_str(), &st) == 0 ? rt::read_file(path) : std::string());
        const std::string before = ini.bytes();
        edit(ini);
        const std::string after = ini.bytes();
        if (after != before) rt::replace_file(path, after);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view default_value, std::string_view file,
                                    std::size_t size) {
    const auto fallback = [&] { return cut(std::string(default_value), size); };
    const auto bytes = read_bytes(rt::resolve_path(file));
    if (!bytes) return fallback();
    const IniLines ini = IniLines::parse(*bytes);
    const auto range = ini.section(trim_blanks(section));
    if (!range) return fallback();
    const std::size_t at = ini.find_key(*range, trim_blanks(key));
    if (at == std::string::npos) return fallback();
    std::string_view value = IniLines::value_of(ini.lines[at].text);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return fallback();
    return cut(std::string(value), size);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file) {
    const auto name = trim_blanks(section);
    if (name.empty() || !single_line(name) || (key && !single_line(*key)) || (value && !single_line(*value)))
        return false;
    return rewrite(file, [&](IniLines& ini) {
        const auto range = ini.section(name);
        if (!key) {
            if (range)
                ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(range->first - 1),
                                ini.lines.begin() + static_cast<std::ptrdiff_t>(range->second));
            return;
        }
        const auto key_name = trim_blanks(*key);
        const std::size_t at = range ? ini.find_key(*range, key_name) : std::string::npos;
        if (!value) {
            if (at != std::string::npos) ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(at));
            return;
        }
        const std::string entry = std::string(key_name) + "=" + std::string(*value);
        if (at != std::string::npos) {
            ini.lines[at].text = entry;
        } else if (range) {
            ini.insert(ini.content_end(*range), entry);
        } else {
            ini.append_section(name);
            ini.insert(ini.lines.size(), entry);
        }
    });
}

std::string GetPrivateProfileSection(std::string_view section, std::string_view file, std::size_t size) {
    const auto bytes = read_bytes(rt::resolve_path(file));
    if (!bytes) return {};
    const IniLines ini = IniLines::parse(*bytes);
    const auto range = ini.section(trim_blanks(section));
    if (!range) return {};
    std::string out;
    for (std::size_t i = range->first; i < range->second; ++i) {
        const auto k = IniLines::key_of(ini.lines[i].text);
        if (!k) continue;
        out += std::string(*k) + "=" + std::string(IniLines::value_of(ini.lines[i].text));
        out += '\0';
    }
    return cut(std::move(out), size);
}

bool WritePrivateProfileSection(std::string_view section, std::string_view entries, std::string_view file) {
    const auto name = trim_blanks(section);
    if (name.empty() || !single_line(name) || !single_line(entries)) return false;
    std::vector<std::string> items;
    for (std::size_t pos = 0; pos < entries.size();) {
        const auto nul = entries.find('\0', pos);
        const auto item = entries.substr(pos, nul == std::string_view::npos ? nul : nul - pos);
        if (!item.empty()) items.emplace_back(item);
        pos = nul == std::string_view::npos ? entries.size() : nul + 1;
    }
    return rewrite(file, [&](IniLines& ini) {
        auto range = ini.section(name);
        if (!range) {
            ini.append_section(name);
            range = std::make_pair(ini.lines.size(), ini.lines.size());
        }
        const std::size_t end = ini.content_end(*range);
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(range->first),
                        ini.lines.begin() + static_cast<std::ptrdiff_t>(end));
        std::size_t at = range->first;
        for (auto& item : items) ini.insert(at++, item);
    });
}

}  // namespace plat
