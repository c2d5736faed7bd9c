#pragma once
// What every harness shares: a scratch folder of the process's own for the files a reader
// takes by name, the input split into a few leading parameters and the file's bytes, the
// runtime's error taken as a normal outcome of a damaged file, and a hard stop when a file
// written by the suite does not read back as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace fuzz {

// A folder of this process's own, created on first use and removed at exit.
const std::string& scratch();
// `name` inside it.
std::string scratch_path(const std::string& name);
// Empties `name` inside the scratch folder (creating it), so no file of one input is seen by
// the next; returns its path.
std::string fresh_folder(const std::string& name);
// Writes the bytes to the path, creating its folder.
void put_file(const std::string& path, std::string_view bytes);

// The input: the file's bytes, then a few bytes that pick the reader's parameters. These are
// taken from the end, so that a seed that is a whole file keeps its header in place.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : d_(reinterpret_cast<const char*>(data), size), end_(size) {}
    // The last byte not taken yet (0 when none is left).
    std::uint8_t byte();
    // The last two bytes not taken yet as a little-endian Integer (0 when they run out).
    rt::Integer integer();
    // A text of the length the last byte gives (at most `longest`), from the bytes before it.
    std::string text(std::size_t longest);
    // Everything not taken yet.
    std::string_view rest() const { return d_.substr(0, end_); }

private:
    std::string_view d_;
    std::size_t end_;
};

// Runs `f`; the runtime's own error is how a reader refuses a damaged file. Any other
// exception escapes, and libFuzzer reports it as a crash. True when nothing was raised.
template <class F>
bool runs(F&& f) {
    try {
        f();
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

// Stops the run with `what` (and both texts when given) when a written file did not read
// back the same.
void require(bool ok, const char* what);
void require_same(std::string_view written, std::string_view read_back, const char* what);

}  // namespace fuzz
