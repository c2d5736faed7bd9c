#include "desk/mainwin/revise_request.h"

#include <algorithm>
#include <cctype>

namespace desk {

namespace {
constexpr std::size_t kLongestRequest = 5;
}  // namespace

rt::Integer revise_request_number(const std::string& line) {
    std::string text = line;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (text.empty() || text.size() > kLongestRequest) return 0;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return 0;
    // Five digits can pass an Integer: such a number is no detail code, never a wrapped one.
    const long n = std::stol(text);
    return n <= 32767 ? rt::Integer(n) : rt::Integer{0};
}

bool revisable_detail(rt::Integer n) { return (n >= 1 && n <= 100) || (n >= 2000 && n <= 3000); }

}  // namespace desk
