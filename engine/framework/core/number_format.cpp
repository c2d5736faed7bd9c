#include "engine/framework/core/number_format.h"

#include <array>

#include "engine/framework/core/engine_globals.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 13> kShortSingleCarriers = {
    "JWL", "VELORUSA", "ORBANTE", "BELTRANO", "HALBEK", "VONTRA2", "GRANTEN",
    "ZEV", "GALVERN", "TANDELOR", "AMPARON", "MOSTRA", "TORVANE"};

void check_week_rules(Long first_day_of_week, Long first_week_of_year) {
    auto known = [](Long v) { return v == 0 || v == 1; };
    if (!known(first_day_of_week) || !known(first_week_of_year))
        rt::raise(rt::err::invalid_call, "FormatByCompany");
}

template <class T>
std::string to_width(T value, std::string_view mask, Integer right_align) {
    const auto width = mask.size();
    const std::string s = FormatByCompany(value, mask, 1, 1);
    if (s.size() >= width) return s.substr(0, width);
    return right_align != 0 ? rt::pad_left(s, width) : rt::pad_right(s, width);
}

}  // namespace

bool prints_singles_short(std::string_view company) {
    for (auto c : kShortSingleCarriers)
        if (c == company) return true;
    return false;
}

std::string FormatByCompany(std::string_view company, float value, std::string_view mask,
                            Long first_day_of_week, Long first_week_of_year) {
    check_week_rules(first_day_of_week, first_week_of_year);
    if (prints_singles_short(company)) return rt::Format(value, mask);
    return rt::Format(static_cast<double>(value), mask);
}

std::string FormatByCompany(float value, std::string_view mask, Long first_day_of_week,
                            Long first_week_of_year) {
    return FormatByCompany(g_strCompanyID, value, mask, first_day_of_week, first_week_of_year);
}

std::string FormatByCompany(double value, std::string_view mask, Long first_day_of_week,
                            Long first_week_of_year) {
    check_week_rules(first_day_of_week, first_week_of_year);
    return rt::Format(value, mask);
}

std::string FormatByCompany(Long value, std::string_view mask, Long first_day_of_week,
                            Long first_week_of_year) {
    check_week_rules(first_day_of_week, first_week_of_year);
    return rt::Format(value, mask);
}

std::string FormatToWidth(double value, std::string_view mask, Integer right_align) {
    return to_width(value, mask, right_align);
}

std::string FormatToWidth(float value, std::string_view mask, Integer right_align) {
    return to_width(value, mask, right_align);
}

std::string FormatToWidth(Long value, std::string_view mask, Integer right_align) {
    return to_width(value, mask, right_align);
}

}  // namespace engine
