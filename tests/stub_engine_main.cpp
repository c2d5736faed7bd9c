// A stand-in engine for the run driver's tests. Linked or copied under an engine's name
// (FolioOne, FolioFive), it behaves as that program is told by STUB_<NAME>_MODE:
//   ok         results into the control file, a bridge file unless calculate-only
//   warning    a line in the error file, then as ok
//   records    an error record file with a warning (number 0) and an error, then as ok
//   warnrecord an error record file with a warning only, then as ok
//   error      two lines in the error file, exit status 1, nothing else
//   mute       an error file without a word in it (no room for one), exit status 4
//   nobridge   results but no bridge file
//   noresults  exits 0 and leaves everything as it was
//   crash      ends by a signal
//   hang       never ends by itself
//   cancel     (print engine) the user cancels its print dialog: "-1" into control string 16
// A mode followed by a number (error2, cancel3) acts on that start of the program only; the
// others run as ok. Every start is noted in <UserDir>\<name>.starts (its arguments) and the
// control file it was given is kept as <UserDir>\<name>.control. The print engine notes
// each run's kind and output file in <name>.printed and its batch position (control string
// 16) in <name>.positions; a run of kind 99 leaves a presentation bridge file of 3 years
// whose values tell the run apart (premium 100 k + y, cash value 1000 k + y, death benefit
// 10000 k in year y of the k-th print run).
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_folders.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace {

// One write to a file opened for appending: stand-ins of a batch's lanes run side by side and
// record into the same files, and a read-then-rewrite would lose another lane's line.
void append(const std::string& path, const std::string& text) {
    const int fd = ::open(rt::resolve_path(path).c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) std::abort();
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!whole) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = rt::file_name(argv[0]);
    std::string args;
    for (int i = 1; i < argc; ++i) args += (i > 1 ? " " : "") + std::string(argv[i]);
    const std::string prog = rt::app_path();
    const std::string user = engine::user_folder_for(prog, std::getenv("KEST"));
    const std::string session = engine::session_from_command_line(args);
    append(user + "/" + name + ".starts", args + "\n");
    const char* mode_env = std::getenv(("STUB_" + rt::UCase(name) + "_MODE").c_str());
    std::string mode = mode_env ? mode_env : "ok";
    const std::size_t digits = mode.find_first_of("0123456789");
    if (digits != std::string::npos) {
        const long starts = static_cast<long>(rt::Split(rt::read_file(user + "/" + name + ".starts"), "\n").size()) - 1;
        mode = std::stol(mode.substr(digits)) == starts ? mode.substr(0, digits) : "ok";
    }

    const std::string control = user + "\\" + session + ".Txt";
    if (rt::file_exists(control)) rt::write_file(user + "/" + name + ".control", rt::read_file(control));
    const std::string errors = user + "\\" + session + ".ERR";
    if (mode == "crash") std::abort();
    if (mode == "hang") std::this_thread::sleep_for(std::chrono::hours(1));
    if (mode == "noresults") return 0;
    if (mode == "mute") {
        append(errors, "");
        return 4;
    }
    if (mode == "error") {
        append(errors, "  Premium is below the product minimum.  \r\nPlease raise the premium.\r\n");
        return 1;
    }
    if (mode == "warning") append(errors, "Warning: the face amount was rounded.\r\n");
    if (mode == "records" || mode == "warnrecord") {
        std::string records = "\"Error records\"\r\n0,1,2,3,4,\"rounded\"\r\n";
        if (mode == "records") records += "1234,0,0,0,0,\"Rider.dat\"\r\n";
        rt::write_file(user + "\\" + session + ".er2", records);
    }

    engine::ControlFileData d;
    if (engine::read_control_data(control, d) != 0) return 2;
    const bool print_engine = rt::UCase(name) == "FOLIOFIVE";
    if (!print_engine) {
        d.values(1) = 1234.5;
        d.values(2) = 250000;
        d.client_field_count = 0;
        d.client_number = 0;
        engine::write_control_data(control, d);
        if (mode != "nobridge" && d.run_kind != 5) rt::write_file(d.text(8), "bridge of " + d.text(3));
    } else {
        const std::string printed = user + "/" + name + ".printed";
        const long run = rt::file_exists(printed) ? static_cast<long>(rt::Split(rt::read_file(printed), "\n").size()) : 1;
        append(printed, std::to_string(d.run_kind) + " " + d.text(6) + "\n");
        append(user + "/" + name + ".positions", d.text(16) + "\n");
        if (d.run_kind == 99) {
            std::string bridge = "\"Stub\",5,3,\"Client\",40,\"Product\",\"4\",\"Agent\",\"Line\",100000\r\n";
            for (long y = 1; y <= 3; ++y)
                bridge += std::to_string(100 * run + y) + ",0,0," + std::to_string(1000 * run + y) + "," +
                          std::to_string(10000 * run) + "\r\n";
            rt::write_file(user + "\\" + d.text(11), bridge);
        }
        if (mode == "cancel") {
            d.text(16) = "-1";
            engine::write_control_data(control, d);
        }
    }
    return 0;
}
