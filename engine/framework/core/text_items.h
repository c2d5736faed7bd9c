#pragma once
// The comma-separated items of the control and client files. Strings are quoted; a double
// quote inside a value is written twice, so a value can never shift the fields after it,
// and files without such quotes read exactly as before.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace engine {

// A file that is not what its reader expects; `number` is the engine error to report.
struct MalformedFile {
    rt::Integer number;
};

class ItemReader {
public:
    explicit ItemReader(std::string bytes) : d_(std::move(bytes)) {}
    // Items end at a comma or a line end; blanks around bare items are dropped.
    // Past the end throws MalformedFile{955}; a bad number MalformedFile{957}.
    std::string text();
    double number();
    rt::Integer integer();
    bool at_end();

private:
    std::string bare();
    void skip_blanks();
    void end_item();
    std::string d_;
    std::size_t pos_ = 0;
};

// The leading number of a text as an Integer (Val, then rounded); 0 when it does not fit.
rt::Integer val_integer(std::string_view text);

// "value" with inner quotes doubled.
std::string quoted_item(std::string_view value);
void append_quoted_item(std::string& out, std::string_view value);
// The shortest text that reads back as exactly this double ("0.25", "1E+20").
std::string number_item(double v);

}  // namespace engine
