#include "desk/mainwin/occupation_file.h"

#include "runtime/basic_types.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr std::size_t kNameWidth = 72;
constexpr std::size_t kCodeWidth = 4;
constexpr std::size_t kRecordLength = kNameWidth + kCodeWidth;
constexpr std::size_t kHeaderBlanks = 74;

std::string padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string le16(long value) {
    const auto v = static_cast<unsigned short>(static_cast<short>(value));
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

}  // namespace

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
    // conflict: the grid set-up reads the count as the number of records, record n at byte
    // 76n - 1; the occupations command, which writes the file, stores the last record's
    // position counted from 0, record p at byte 76(p + 1). The writer's layout holds: it is
    // the file's own, and read the other way every list loses its last occupation.
    for (long p = 0; p <= count; ++p) {
        const std::size_t at = kRecordLength * static_cast<std::size_t>(p + 1);
        if (at + kRecordLength > bytes.size()) break;
        list.push_back({rt::RTrim(bytes.substr(at, kNameWidth)), rt::RTrim(bytes.substr(at + kNameWidth, kCodeWidth))});
    }
    return list;
}

}  // namespace desk
