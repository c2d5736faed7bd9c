// The UL module's rate files: the demo carrier's UL client read from the runnable tree, one
// of the tree's rate files (picked by the input's last byte) replaced by the input, then every
// segment's cost-of-insurance table and the guaranteed one loaded, and the face-change charges
// and durational vectors read from the same file.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/listed_cases.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/ul/case_input.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_rate_files.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"
#include "runtime/strings.h"

namespace {

using namespace engine;

const std::string kTree = KEST_TREE "/Alma";

// The tree's rate files, by name.
const std::vector<std::string>& rate_files() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(kTree + "/RATES", ec))
            if (rt::UCase(e.path().extension().string()) == ".RAT") out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (rate_files().empty()) return 0;
    fuzz::fresh_engine();
    reset_premium_mode();
    reset_framework_routines();
    reset_listed_cases();
    reset_disk_output();
    reset_rating_classes();
    ul::reset_ul_globals();
    ul::reset_ul_rate_files();
    fuzz::Input in(data, size);
    const std::string fuzzed = rate_files()[in.byte() % rate_files().size()];
    ProgDir = kTree;
    RatesDir = fuzz::fresh_folder("rates") + "/";
    // A folder is copied with its files only when told to go into it. libFuzzer's timer
    // interrupts system calls, and a copy it interrupted is made again.
    std::error_code copied;
    do {
        std::filesystem::copy(kTree + "/RATES", RatesDir,
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive,
                              copied);
    } while (copied == std::errc::interrupted);
    if (copied) throw std::filesystem::filesystem_error("copy of the rate files", copied);
    fuzz::put_file(RatesDir + fuzzed, in.rest());
    fuzz::runs([&] {
        ReadControlFile(ProgDir + "/Control.txt");
        CompanyOptions = read_company_record(ProgDir + "/CMP.OPT", g_intCompanyNumber);
        g_strCompanyID = rt::RTrim(rt::Left(CompanyOptions.CompanyCode, 8));
        OpenRiderFile();
        Integer rows = 0, count = 0;
        ReadClientFile(rows, ProgDir + "/Larkspur/Prop3.ACD", count, ClientData);
        ControlText(ctl_text::ProductName) = "CASTELL EQUITY INDEX UL";
        if (g_intEngineError > 0) return;
        ul::ReadProposalCE();
        if (g_intEngineError > 0) return;
        ul::LoadRiderRateFiles();
        for (Integer option : {ul::kReadIncreaseCharges, ul::kReadByDuration}) {
            std::string name = fuzzed;
            Single value = 0;
            Integer handled = 0, repeat = 1, start = g_intIssueAge, end = 99, last = 99, a = 1, b = 1;
            g_intEngineError = 0;
            ul::ReadProductRateFile(handled, RateReadArguments{name, value, option, repeat, start, end, last, a, b});
        }
    });
    return 0;
}
