#pragma once
// The readable form of a fund history (".hst"): one "key = value" line each, "#" starts a
// comment.
//   file header = 901, 1, 0          the three 16-bit numbers of the 6-byte block
//   latest = 04/30/2001              latest month-end
//   text = Feldmor                   the header's texts: text (first), texts (three, "|")
//   texts = a | b | c
//   fixed 10 = ...  /  fixed 120 = ...
//   slots = 3                        slot count
//   fund = 1, 7, 03/31/1986          slot, fund number, start date
//   month = 03/31/1986 | note : 1=10.25 7=3.5   date, first record text, index=value pairs
// Reserved bytes are zero. The dump writes this form back; compiling a dump gives the same
// bytes.
#include <stdexcept>
#include <string>

namespace tools {

struct HistorySourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string compile_fund_history(const std::string& source);
std::string dump_fund_history(const std::string& bytes);

}  // namespace tools
