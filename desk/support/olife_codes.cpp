#include "desk/support/olife_codes.h"

#include <array>

#include "runtime/strings.h"

namespace desk {
namespace {

constexpr std::array<const char*, 59> kStates = {
    "AL", "AK", "AS", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FS", "FL", "GA", "GU", "HI",
    "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MH", "MD", "MA", "MI", "MN", "MS", "MO",
    "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "MP", "OH", "OK", "OR", "PW", "PA",
    "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VI", "VA", "WA", "WV", "WI", "WY"};

}  // namespace

rt::Integer OLifeGenderCode(const std::string& text) {
    const std::string sex = rt::UCase(text);
    return sex == "MALE" ? 1 : sex == "FEMALE" ? 2 : 0;
}

rt::Integer OLifeStateCode(const std::string& abbreviation) {
    const std::string state = rt::UCase(abbreviation);
    for (std::size_t i = 0; i < kStates.size(); ++i)
        if (state == kStates[i]) return static_cast<rt::Integer>(i + 1);
    return 0;
}

std::string OLifeGenderText(rt::Long code) { return code == 2 ? "FEMALE" : "MALE"; }

std::string OLifeStateText(rt::Long code) {
    return code >= 1 && code <= static_cast<rt::Long>(kStates.size()) ? kStates[code - 1] : kStates[0];
}

}  // namespace desk
