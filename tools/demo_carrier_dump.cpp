#include "tools/demo_carrier_dump.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"
#include "tools/demo_carrier_build.h"
#include "tools/demo_client_source.h"
#include "tools/demo_fund_source.h"
#include "tools/demo_product_source.h"
#include "tools/demo_rider_source.h"
#include "tools/demo_source_text.h"
#include "desk/screens/format/screen_file.h"
#include "tools/demo_startup_dump.h"
#include "tools/file_dump.h"
#include "tools/table_text.h"

namespace demo {

namespace {

constexpr std::size_t kValuesPerLine = 10;

std::vector<rt::Single> singles_of(std::string_view bytes) {
    std::vector<rt::Single> v(bytes.size() / 4);
    rt::ByteReader in(bytes);
    for (rt::Single& x : v) in.get(x);
    return v;
}

bool ends_with(const std::string& name, std::string_view tail) {
    const std::string u = rt::UCase(name);
    return u.size() >= tail.size() && u.compare(u.size() - tail.size(), tail.size(), tail) == 0;
}

std::string fund_rate_listing(const std::string& path) {
    const std::string name = rt::file_name(path);
    return std::string(kFundRatesHeading) + "\n" + fund_rates_source_text(name, read_fund_rate_records(rt::read_file(path)));
}

}  // namespace

std::string rate_file_text(std::string_view bytes) {
    const std::vector<rt::Single> v = singles_of(bytes);
    if (v.empty()) return "# empty rate file\n";
    const std::size_t h1 = std::size_t(std::max<rt::Single>(1, v[0]));
    std::string out = "header H1..H" + std::to_string(h1) + ":";
    for (std::size_t i = 0; i < h1 && i < v.size(); ++i) out += " " + single_text(v[i]);
    out += "\n";
    // A block is one run of indexes H2..H3; with H4 durations a line is one index's durations.
    const long first = h1 > 1 && h1 <= v.size() ? long(v[1]) : 0;
    const long last = h1 > 2 && h1 <= v.size() ? long(v[2]) : long(v.size() - h1) - 1;
    const std::size_t durations = h1 > 3 ? std::size_t(std::max<rt::Single>(0, v[3])) : 0;
    const std::size_t block = std::size_t(std::max(1L, last - first + 1));
    const std::size_t per_line = durations > 0 ? durations : kValuesPerLine;
    for (std::size_t at = h1; at < v.size();) {
        const std::size_t n = at - h1, in_block = n % block;
        if (in_block == 0) out += "block " + std::to_string(n / block) + " (record " + std::to_string(at + 1) + ")\n";
        const std::size_t index = durations > 0 ? first + in_block / durations : first + in_block;
        const std::size_t end = std::min({v.size(), at + per_line, at + block - in_block});  // never past a block
        out += "  " + std::to_string(index) + ":";
        for (std::size_t k = at; k < end; ++k) out += " " + single_text(v[k]);
        out += "\n";
        at = end;
    }
    return out;
}

std::string dump_carrier_file(const std::string& path) {
    const std::string name = rt::file_name(path);
    const std::string folder = rt::UCase(rt::file_name(rt::parent_path(path)));
    if (rt::UCase(name) == "TABLE.ITF") return tools::table_file_to_text(rt::read_file(path));
    if (rt::UCase(name) == "PRODUCTS.DAT") return products_source_text(rt::read_file(path));
    if (rt::UCase(name) == "RIDER.DAT") return riders_source_text(rt::read_file(path));
    if (rt::UCase(name) == "PREMAL.ALI") return funds_source_text(read_funds_file(rt::read_file(path)));
    if (ends_with(name, ".RAT")) return folder == kRatesFolder ? rate_file_text(rt::read_file(path)) : fund_rate_listing(path);
    if (ends_with(name, ".KEY")) return name_index_text(path);
    if (ends_with(name, ".ACD")) return person_source_text(path);
    if (rt::UCase(name) == "CMP.OPT") return company_options_text(rt::read_file(path));
    if (rt::UCase(name) == "STATE.NAM") return state_file_text(rt::read_file(path));
    if (rt::UCase(name) == "SYSTEM.DAT") return system_settings_text(rt::read_file(path));
    if (rt::UCase(name) == "CONTROL.TXT") return tools::dump_control_file(path);
    if (ends_with(name, ".NUM")) return choice_numbers_text(rt::read_file(path));
    if (rt::UCase(name) == "SCREENS.DAT") return desk::screen_source_text(desk::decode_screens(rt::read_file(path)));
    if (ends_with(name, ".INI") || ends_with(name, ".STR") || ends_with(name, ".DEF")) return rt::read_file(path);
    throw std::runtime_error("no listing for " + name);
}

std::string dump_carrier(const std::string& prog_dir, const std::string& base_dir) {
    std::vector<std::string> paths;
    for (const std::string& folder : {base_dir, prog_dir, prog_dir + "/" + kRatesFolder, prog_dir + "/" + kCompanyFolder,
                                      base_dir + "/Agent"}) {
        std::vector<std::string> here;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) here.push_back(entry.path().string());
        std::sort(here.begin(), here.end());
        paths.insert(paths.end(), here.begin(), here.end());
    }
    std::string out;
    for (const std::string& p : paths) {
        try {
            out += "==== " + p + "\n" + dump_carrier_file(p) + "\n";
        } catch (const std::runtime_error&) {
            // Files of the tree that no compiler writes (programs, run files) are not listed.
        }
    }
    return out;
}

}  // namespace demo
