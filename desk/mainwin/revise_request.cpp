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
    return rt::Integer(std::stoi(text));
}

bool revisable_detail(rt::Integer n) { return (n >= 1 && n <= 100) || (n >= 2000 && n <= 3000); }

}  // namespace desk
