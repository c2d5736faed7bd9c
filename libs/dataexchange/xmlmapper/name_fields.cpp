/*
 * Converts a person's name, a city/state/zip line and a phone number between one text and its
 * separate parts, with a split and a join routine for each. The name split sets aside what follows
 * ">>", then lets a comma, a blank or neither decide how the rest is divided. Words go to parts by
 * their count and position, with the title and suffix lists settling some of the ambiguous cases.
 * Nothing is kept between calls, so results depend on the arguments alone.
 */
#include "libs/dataexchange/xmlmapper/name_fields.h"

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/strings.h"

namespace KestBMSXML {
namespace {

// Words are upper-cased before the comparison, so entries here and in kSuffixes must be upper
// case. Periods are not stripped, hence the forms with and without one.
constexpr std::array<const char*, 11> kTitles = {"MR", "MR.", "MRS", "MRS.", "MISS", "MS",
                                                 "MS.", "DR", "DR.", "REV", "REV."};
constexpr std::array<const char*, 10> kSuffixes = {"JR", "JR.", "SR", "SR.", "I", "II", "III", "IV", "V", "MD"};

template <std::size_t N>
bool listed(const std::array<const char*, N>& list, const std::string& word) {
    const std::string key = rt::UCase(rt::Trim(word));
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return key == entry; });
}

// Positions and counts are 16-bit: a longer text overflows, as it always has.
void check_length(const std::string& text) {
    // A text of 32767 characters passes; 32768 raises the overflow error.
    if (text.size() > 32767) rt::raise(rt::err::overflow);
}

// The extra text is not trimmed here; join_full_name trims it when writing.
void trim_all(NameParts& p) {
    for (std::string* part : {&p.prefix, &p.first, &p.middle, &p.last, &p.suffix}) *part = rt::Trim(*part);
}

// The part before the comma: a last name, and a suffix after its last blank.
void split_last_and_suffix(const std::string& before, NameParts& p) {
    const auto blank = before.rfind(' ');
    if (blank == std::string::npos || blank + 1 == before.size()) {
        p.last = before;
        return;
    }
    // "VAN DER BERG JR" gives the last name VAN DER BERG and the suffix JR.
    p.last = before.substr(0, blank);
    p.suffix = before.substr(blank + 1);
}

// The part after the comma: first and middle names, with a title in front.
void split_given_names(const std::string& after, NameParts& p) {
    const std::vector<std::string> w = rt::Split(after, " ");
    if (w.size() == 3) {
        p.prefix = w[0];
        p.first = w[1];
        p.middle = w[2];
    } else if (w.size() == 2 && listed(kTitles, w[0])) {
        p.prefix = w[0];
        p.first = w[1];
    } else if (w.size() == 2) {
        p.first = w[0];
        p.middle = w[1];
    } else {
        // One word, or more than three, goes whole into the first name.
        p.first = after;
    }
}

void split_words(const std::string& name, NameParts& p) {
    const std::vector<std::string> w = rt::Split(name, " ");
    switch (w.size()) {
    case 2:
        p.first = w[0];
        p.last = w[1];
        break;
    case 3:
        p.first = w[0];
        p.middle = w[1];
        p.last = w[2];
        // The suffix test must come before the title test. "Dr Smith Jr" first becomes last Smith,
        // suffix Jr with the middle emptied, then prefix Dr with an empty first name; in the other
        // order Smith would end up as the first name.
        if (listed(kSuffixes, p.last)) {
            p.suffix = p.last;
            p.last = p.middle;
            p.middle.clear();
        }
        if (listed(kTitles, p.first)) {
            p.prefix = p.first;
            p.first = p.middle;
            p.middle.clear();
        }
        break;
    case 4:
        // Rebuilding the whole structure would lose the extra text stored before the split, so it
        // is passed along.
        p = NameParts{w[0], w[1], w[2], w[3], "", p.extra};
        if (listed(kSuffixes, p.last)) p = NameParts{"", w[0], w[1], w[2], w[3], p.extra};
        break;
    case 5: p = NameParts{w[0], w[1], w[2], w[3], w[4], p.extra}; break;
    // Six words mean a two-word last name: "Dr John Q Van Dyke Jr" gives Van Dyke.
    case 6: p = NameParts{w[0], w[1], w[2], w[3] + " " + w[4], w[5], p.extra}; break;
    default: p.first = name; break;
    }
}

}  // namespace

NameParts split_full_name(const std::string& full_name) {
    check_length(full_name);
    NameParts p;
    if (rt::Trim(full_name).empty()) return p;
    std::string name = full_name;
    // Cut off first, so that a comma or blank in the extra text cannot affect how the name is
    // divided.
    if (const auto mark = full_name.find(">>"); mark != std::string::npos) {
        name = full_name.substr(0, mark);
        p.extra = full_name.substr(mark + 2);
    }
    name = rt::Trim(name);
    if (const auto comma = name.find(','); comma != std::string::npos) {
        split_last_and_suffix(name.substr(0, comma), p);
        split_given_names(rt::Trim(name.substr(comma + 1)), p);
    } else if (name.find(' ') != std::string::npos) {
        split_words(name, p);
    } else {
        p.first = name;
    }
    trim_all(p);
    if (const auto blank = p.middle.find(' '); blank != std::string::npos) p.middle = p.middle.substr(0, blank);
    return p;
}

// An unknown format yields no name, just the extra text if there is one.
std::string join_full_name(const NameParts& parts, long format) {
    const std::string prefix = rt::Trim(parts.prefix), first = rt::Trim(parts.first), middle = rt::Trim(parts.middle),
                      last = rt::Trim(parts.last), suffix = parts.suffix, extra = rt::Trim(parts.extra);
    const std::string middle_form = middle.size() == 1 ? middle + "." : middle;
    // The parts present, the first name always.
    const auto present = [&](std::initializer_list<const std::string*> order) {
        std::vector<std::string> out;
        // Compares addresses, not texts: an empty first name still takes its place between the
        // blanks.
        for (const std::string* part : order)
            if (part == &first || !part->empty()) out.push_back(*part);
        return out;
    };
    std::string text;
    if (format == 1) {
        // Without a last name the middle name leads, and is then not repeated after the first
        // name. With all parts, format 1 gives "Smith Jr, Mr John Q.".
        const std::string lead = !last.empty() ? last : middle_form;
        std::string head = lead;
        if (!suffix.empty()) head += (head.empty() ? "" : " ") + suffix;
        if (head.empty())
            text = (prefix.empty() ? "" : prefix + " ") + first;
        else
            text = head + ", " + (prefix.empty() ? "" : prefix + " ") + first +
                   (!last.empty() && !middle.empty() ? " " + middle_form : "");
    } else if (format == 2) {
        text = rt::Join(present({&prefix, &first, &middle_form, &last, &suffix}), " ");
    } else if (format == 3) {
        text = rt::Join(present({&suffix, &last, &middle_form, &first, &prefix}), " ");
    }
    if (!extra.empty()) text += " >>" + extra;
    return text;
}

// Returns false for a blank text, with the parts cleared. A single word without comma or blank
// returns true, yet leaves all parts empty.
bool split_full_address(const std::string& full_address, AddressParts& parts) {
    check_length(full_address);
    parts = AddressParts{};
    const std::string text = rt::Trim(full_address);
    if (text.empty()) return false;
    auto separator = text.find(',');
    if (separator == std::string::npos) separator = text.find(' ');
    if (separator == std::string::npos) return true;
    parts.city = text.substr(0, separator);
    // In "Dallas, TX 75201" the separator is at 6 and the first digit at 11, so the zip runs from
    // 11 to the end and the state is the trimmed text between, TX.
    const auto digit = text.find_first_of("0123456789", separator);
    if (digit != std::string::npos) parts.zip = text.substr(digit);
    const auto state_end = digit == std::string::npos ? text.size() : digit;
    parts.state = rt::Trim(text.substr(separator + 1, state_end - separator - 1));
    return true;
}

std::string join_full_address(const AddressParts& parts) {
    return rt::Trim(parts.city) + " " + rt::Trim(parts.state) + " " + parts.zip;
}

bool split_full_phone(const std::string& full_phone, PhoneParts& parts) {
    check_length(full_phone);
    parts = PhoneParts{};
    const std::string text = rt::Trim(full_phone);
    if (text.empty()) return false;
    // Group 0 stays empty, so that the group before the current one exists even when no separator
    // was met.
    std::array<std::string, 6> groups;
    std::size_t current = 1;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            groups[current] += c;
        else if (current < 5)
            ++current;
    }
    // The number comes from the last two groups and the area code from the one before:
    // "1-214-555-1234" gives 214 and 555-1234, dropping the leading 1.
    parts.number = groups[current - 1] + "-" + groups[current];
    // Without a separator there is no group two before the current one: no area code.
    if (current >= 2) parts.area_code = groups[current - 2];
    return true;
}

std::string join_full_phone(const PhoneParts& parts) { return rt::Trim(parts.area_code) + "-" + rt::Trim(parts.number); }

}  // namespace KestBMSXML
