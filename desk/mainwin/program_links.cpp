#include "desk/mainwin/program_links.h"

#include <QApplication>

#include "desk/core/desk_globals.h"
#include "desk/mainwin/main_window.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr std::size_t kNameWidth = 72;
constexpr std::size_t kCodeWidth = 4;
constexpr std::size_t kRecordLength = kNameWidth + kCodeWidth;
constexpr std::size_t kHeaderBlanks = 74;

std::string occupation_list_path() { return ProgDir + "\\Occeng.ASC"; }
std::string occupation_file_path() { return ProgDir + "\\Occupat.eng"; }

std::string padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string le16(long value) {
    const auto v = static_cast<unsigned short>(static_cast<short>(value));
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

// The file's lines as Line Input reads them.
std::vector<std::string> file_lines(const std::string& path) {
    std::vector<std::string> lines;
    rt::SeqInput in(path);
    while (!in.eof()) lines.push_back(in.line_input());
    return lines;
}

bool default_edit(const std::string& path) {
    plat::ChildProcess editor;
    const char* visual = std::getenv("VISUAL");
    if (!editor.start(visual && *visual ? visual : "xdg-open", {rt::resolve_path(path)}, {})) return false;
    editor.wait(std::chrono::milliseconds(0), [] { QApplication::processEvents(); });
    return true;
}

}  // namespace

std::function<bool(const std::string& path)> g_editTextFile = default_edit;

Occupation occupation_of_line(const std::string& line) {
    const std::string trimmed = rt::RTrim(line);
    std::size_t n = std::min(kNameWidth, trimmed.size());
    while (n > 0 && (trimmed[n - 1] == ' ' || trimmed[n - 1] == '.')) --n;
    return {trimmed.substr(0, n), rt::Trim(rt::Mid(trimmed, kNameWidth + 1))};
}

std::string occupation_file_bytes(const std::vector<std::string>& lines) {
    if (static_cast<long>(lines.size()) > kMostOccupations)
        rt::raise(6, "OccupationsCmd", "The occupation list holds more than 32,767 lines.");
    std::string bytes = le16(static_cast<long>(lines.size()) - 1) + std::string(kHeaderBlanks, ' ');
    for (const std::string& line : lines) {
        const Occupation o = occupation_of_line(line);
        bytes += padded(o.name, kNameWidth) + padded(o.code, kCodeWidth);
    }
    return bytes;
}

std::vector<Occupation> read_occupation_file(const std::string& path) {
    std::vector<Occupation> list;
    if (!rt::file_exists(path)) return list;
    const std::string bytes = rt::read_file(path);
    if (bytes.size() < 2) return list;
    const long count = static_cast<short>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
    // The count is the last record's position counted from 0.
    for (long p = 0; p <= count; ++p) {
        const std::size_t at = kRecordLength * static_cast<std::size_t>(p + 1);
        if (at + kRecordLength > bytes.size()) break;
        list.push_back({rt::RTrim(bytes.substr(at, kNameWidth)), rt::RTrim(bytes.substr(at + kNameWidth, kCodeWidth))});
    }
    return list;
}

bool write_occupation_file() {
    if (!rt::file_exists(occupation_list_path())) return false;
    rt::replace_file(occupation_file_path(), occupation_file_bytes(file_lines(occupation_list_path())));
    return true;
}

void OccupationsCmd() {
    try {
        if (!g_editTextFile(occupation_list_path())) rt::raise(53, "OccupationsCmd", "File not found");
        QApplication::restoreOverrideCursor();
        if (!write_occupation_file()) return;
        plat::MsgBox(occupation_file_path() + " has been updated.", plat::vbExclamation, "Updated Completed");
    } catch (const rt::Error& e) {
        plat::MsgBox(e.number == 53 ? "Could not find NotePad.exe. Occupations command aborted."
                                    : "Unable to execute Occupation listings\r" + e.description,
                     plat::vbOKOnly, "Message");
    }
}

bool ReadIniValue(const std::string& path, const std::string& section, const std::string& key, std::string& value) {
    if (!rt::file_exists(path)) {
        value.clear();
        return false;
    }
    const std::vector<std::string> lines = file_lines(path);
    const std::string header = "[" + rt::UCase(rt::Trim(section)) + "]";
    auto line = lines.begin();
    while (line != lines.end() && rt::InStr(rt::UCase(rt::Trim(*line)), header) == 0) ++line;
    if (line == lines.end()) {
        value.clear();
        return false;
    }
    const std::string wanted = rt::UCase(rt::Trim(key));
    for (++line; line != lines.end(); ++line) {
        if (rt::Left(*line, 1) == "[") return true;
        const auto equals = line->find('=');
        if (equals != std::string::npos && rt::UCase(rt::Trim(line->substr(0, equals))) == wanted) {
            value = rt::Trim(line->substr(equals + 1));
            return true;
        }
    }
    value.clear();
    return true;
}

void register_program_links(MainMenu& window) { window.set_command("OccupationsCmd", [] { OccupationsCmd(); }); }

void reset_program_links() { g_editTextFile = default_edit; }

}  // namespace desk
