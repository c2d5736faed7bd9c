#include "engine/allprint/status_file.h"

#include <cstdint>
#include <fstream>
#include <optional>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr std::streamoff kDerivedAt = 18, kStatusAt = 146, kSourceAAt = 154, kSourceBAt = 156;

std::int16_t read_int16(std::fstream& f, std::streamoff at) {
    unsigned char b[2] = {0, 0};
    f.seekg(at);
    f.read(reinterpret_cast<char*>(b), 2);
    return static_cast<std::int16_t>(b[0] | (b[1] << 8));
}

void write_bytes(std::fstream& f, std::streamoff at, const char* bytes, std::streamsize n) {
    f.seekp(at);
    f.write(bytes, n);
}

// A value that leaves 16 bits has no place in the file: the field then keeps what it held.
std::optional<std::int16_t> derived_value(std::fstream& f) {
    const int a = read_int16(f, kSourceAAt);
    if (a == 0) return 0;
    const int b = read_int16(f, kSourceBAt);
    const int value = (a + 150) * 100 + b / 257;
    if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string client_text(rt::Long slot) {
    return ClientData.allocated() && slot <= ClientData.ubound() ? ClientData(slot) : std::string();
}

}  // namespace

int company_status_code() {
    // State and plan name are compared in upper case, the product type's letter as it stands.
    const std::string state = rt::UCase(client_text(cf::State)), type = client_text(cf::PlanType),
                      plan = rt::UCase(client_text(cf::ProductName));
    int code = 1;
    if (rt::Left(type, 1) == "A" && g_strCompanyID == "BERGOL") code = 2;
    if (g_strCompanyID == "TORVANE") {
        if (g_intCompanyNumber == 6) code = 2;
        if (state == "NY" && plan == "ZQF") code = 2;
        if (plan == "QUILLMARSDEN SUMMIT") code = 3;
        if (state == "NY") code = 2;
    }
    if (g_strCompanyID == "VELORUSA") {
        code = 4;
        if (g_intCompanyNumber == 5) code = 1;
        if (g_intCompanyNumber == 1) code = 5;
    }
    return code;
}

void WriteCompanyStatusFile(const std::string& folder) {
    std::string path = folder;
    if (rt::Right(path, 1) != "\\") path += "\\";
    path += "Colstat.gra";
    // A file too short for its fields is none of ours: it is left as it is.
    if (!rt::file_exists(path) || rt::file_len(path) < kSourceBAt + 2) return;
    std::fstream f(rt::resolve_path(path), std::ios::in | std::ios::out | std::ios::binary);
    if (!f) return;
    if (const auto value = derived_value(f)) {
        const char bytes[2] = {static_cast<char>(*value & 0xFF), static_cast<char>((*value >> 8) & 0xFF)};
        write_bytes(f, kDerivedAt, bytes, 2);
    }
    const char code = static_cast<char>(company_status_code());
    const char twice[2] = {code, code};
    write_bytes(f, kStatusAt, twice, 2);
}

}  // namespace engine
