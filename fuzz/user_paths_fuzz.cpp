// The layout checks of a user's copies: the control file's and the company's default file's
// leading items, of the program's copy and of the user's (from the input).
#include "desk/core/user_paths.h"
#include "fuzz/desk_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    fuzz::Input in(data, size);
    const std::size_t split = in.byte() * 16u;
    const std::string_view bytes = in.rest();
    const std::string program = fuzz::scratch_path("program-copy"), user = fuzz::scratch_path("user-copy");
    fuzz::put_file(program, bytes.substr(0, std::min(split, bytes.size())));
    fuzz::put_file(user, bytes.substr(std::min(split, bytes.size())));
    for (const auto& copy : {std::pair{desk::kUserPathsStart, "Control.txt"},
                             std::pair{desk::kUserPathsCompany, "LARKSPUR.DEF"}})
        fuzz::desk_runs([&] { desk::user_copy_outdated(copy.first, copy.second, program, user); });
    return 0;
}
