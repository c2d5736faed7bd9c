#include "libs/util/name/name_format.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "runtime/strings.h"

namespace KestBMSName {
namespace {

constexpr std::array<std::string_view, 11> kTitleWords = {
    "MR", "MR.", "MRS", "MRS.", "MISS", "MS", "MS.", "DR", "DR.", "REV", "REV."};
constexpr std::array<std::string_view, 10> kSuffixWords = {
    "JR", "JR.", "SR", "SR.", "I", "II", "III", "IV", "V", "MD"};
constexpr std::array<std::string_view, 6> kUpperSuffixes = {"I", "II", "III", "IV", "V", "MD"};

template <std::size_t N>
bool is_one_of(const std::string& word, const std::array<std::string_view, N>& list) {
    const std::string key = rt::UCase(rt::Trim(word));
    for (std::string_view w : list)
        if (key == w) return true;
    return false;
}

// Words cut at every single space, so runs of spaces give empty words.
std::vector<std::string> words_of(const std::string& body) {
    std::vector<std::string> words(1);
    for (char c : body) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

// The text after the n-th space (n counted from 1).
std::string after_space(const std::string& body, std::size_t n) {
    std::size_t pos = std::string::npos;
    for (std::size_t i = 0; i < n; ++i) pos = body.find(' ', pos + 1);
    return body.substr(pos + 1);
}

// Word i goes into slot i.
void fill(std::initializer_list<std::string*> slots, const std::vector<std::string>& words) {
    std::size_t i = 0;
    for (std::string* slot : slots) *slot = words[i++];
}

struct Parts {
    std::string prefix, first, middle, last, suffix;
};

// "Last [Suffix], Given names".
Parts split_last_first(const std::string& body, std::size_t comma) {
    Parts p;
    const std::string last_part = body.substr(0, comma);
    const std::size_t space = last_part.rfind(' ');
    if (space != std::string::npos && space + 1 < last_part.size()) {
        p.suffix = rt::Trim(last_part.substr(space + 1));
        p.last = rt::Trim(last_part.substr(0, space));
    } else {
        p.last = rt::Trim(last_part);
    }
    const std::string given = rt::Trim(body.substr(comma + 1));
    const std::vector<std::string> w = words_of(given);
    if (w.size() == 3) {
        p.prefix = rt::Trim(w[0]);
        p.first = rt::Trim(w[1]);
        p.middle = rt::Trim(w[2]);
    } else if (w.size() == 2) {
        p.first = rt::Trim(w[0]);
        p.middle = rt::Trim(w[1]);
        if (is_one_of(p.first, kTitleWords)) {
            p.prefix = p.first;
            p.first = p.middle;
            p.middle.clear();
        }
    } else {
        p.first = given;
    }
    return p;
}

// "[Prefix] First [Middle] Last [Suffix]", told apart by the number of spaces.
Parts split_first_last(const std::string& body) {
    Parts p;
    const std::vector<std::string> w = words_of(body);
    switch (w.size() - 1) {
    case 0:
        p.first = body;
        break;
    case 1:
        p.first = w[0];
        p.last = after_space(body, 1);
        break;
    case 2:
        p.first = w[0];
        p.middle = w[1];
        p.last = w[2];
        if (is_one_of(p.last, kSuffixWords)) {
            p.suffix = p.last;
            p.last = p.middle;
            p.middle.clear();
        }
        if (is_one_of(p.first, kTitleWords)) {
            p.prefix = p.first;
            p.first = p.middle;
            p.middle.clear();
        }
        break;
    case 3:
        if (is_one_of(w[3], kSuffixWords))
            fill({&p.first, &p.middle, &p.last, &p.suffix}, w);
        else
            fill({&p.prefix, &p.first, &p.middle, &p.last}, w);
        break;
    case 4:
        fill({&p.prefix, &p.first, &p.middle, &p.last}, w);
        p.suffix = after_space(body, 4);
        break;
    case 5:
        fill({&p.prefix, &p.first, &p.middle}, w);
        p.last = w[3] + " " + w[4];
        p.suffix = after_space(body, 5);
        break;
    default:
        p.first = body;
        break;
    }
    for (std::string* s : {&p.prefix, &p.first, &p.middle, &p.last, &p.suffix}) *s = rt::Trim(*s);
    return p;
}

std::string capitalised(const std::string& part) {
    return rt::UCase(rt::Left(part, 1)) + rt::LCase(rt::Mid(part, 2));
}

// Joins the present parts with one space; the first name is always placed, even empty.
std::string joined(std::initializer_list<const std::string*> parts, const std::string* first) {
    std::string text;
    bool placed = false;
    for (const std::string* part : parts) {
        if (part->empty() && part != first) continue;
        if (placed) text += ' ';
        text += *part;
        placed = true;
    }
    return text;
}

// `lead` with the suffix behind it when there is one.
std::string with_suffix(const std::string& lead, const std::string& suffix) {
    return suffix.empty() ? lead : lead + " " + suffix;
}

}  // namespace

KestError::clsError& clsFormat::error_object() {
    if (!m_error) m_error = std::make_unique<KestError::clsError>(KestError::Version::two);
    return *m_error;
}

std::string clsFormat::Join(const std::string& p_strPrefix, const std::string& p_strFirstName,
                            const std::string& p_strMiddleName, const std::string& p_strLastName,
                            const std::string& p_strSuffix, const std::string& p_strNotes,
                            int p_intFormat) {
    static constexpr const char* kRoutine = "KestBMSName.clsFormat.Join()";
    error_object().InitializeErrorFields();
    try {
        const std::string prefix = rt::Trim(p_strPrefix);
        const std::string first = rt::Trim(p_strFirstName);
        const std::string middle = rt::Trim(p_strMiddleName);
        const std::string last = rt::Trim(p_strLastName);
        const std::string& suffix = p_strSuffix;
        const std::string notes = rt::Trim(p_strNotes);
        const std::string middle_part = middle.size() == 1 ? middle + "." : middle;
        const std::string titled_first = prefix.empty() ? first : prefix + " " + first;

        std::string result;
        switch (p_intFormat) {
        case formatNoFormatting:
        case formatFirstMiddleLast:
            result = joined({&prefix, &first, &middle_part, &last, &suffix}, &first);
            break;
        case formatLastMiddleFirst:
            result = joined({&suffix, &last, &middle_part, &first, &prefix}, &first);
            break;
        case formatLastFirstMiddle:
            if (!last.empty()) {
                result = with_suffix(last, suffix) + ", " + titled_first;
                if (!middle_part.empty()) result += " " + middle_part;
            } else if (!middle_part.empty()) {
                result = with_suffix(middle_part, suffix) + ", " + titled_first;
            } else if (!suffix.empty()) {
                result = suffix + ", " + titled_first;
            } else {
                result = titled_first;
            }
            break;
        default:
            break;
        }
        if (!notes.empty()) result += " >>" + notes;
        return result;
    } catch (...) {
        KestError::log_and_raise_current(error_object(), kRoutine);
    }
}

bool clsFormat::Split(const std::string& p_strFullName, std::string& p_strPrefix,
                      std::string& p_strFirstName, std::string& p_strMiddleName,
                      std::string& p_strLastName, std::string& p_strSuffix,
                      std::string& p_strNotes) {
    static constexpr const char* kRoutine = "KestBMSName.clsFormat.Split()";
    error_object().InitializeErrorFields();
    try {
        Parts p;
        std::string notes;
        if (!rt::Trim(p_strFullName).empty()) {
            std::string body = p_strFullName;
            const std::size_t marker = p_strFullName.find(">>");
            if (marker != std::string::npos) {
                body = p_strFullName.substr(0, marker);
                notes = p_strFullName.substr(marker + 2);
            }
            body = rt::Trim(body);
            const std::size_t comma = body.find(',');
            p = comma != std::string::npos ? split_last_first(body, comma) : split_first_last(body);
            const std::string middle = rt::Trim(p.middle);
            const std::size_t space = middle.find(' ');
            if (space != std::string::npos) p.middle = middle.substr(0, space);
        }
        p_strPrefix = p.prefix;
        p_strFirstName = p.first;
        p_strMiddleName = p.middle;
        p_strLastName = p.last;
        p_strSuffix = p.suffix;
        p_strNotes = notes;
        return true;
    } catch (...) {
        for (std::string* s : {&p_strPrefix, &p_strFirstName, &p_strMiddleName, &p_strLastName,
                               &p_strSuffix, &p_strNotes})
            s->clear();
        KestError::log_and_raise_current(error_object(), kRoutine);
    }
}

bool clsFormat::ProperCase(std::string& p_strPrefix, std::string& p_strFirstName,
                           std::string& p_strMiddleName, std::string& p_strLastName,
                           std::string& p_strSuffix) {
    static constexpr const char* kRoutine = "KestBMSName.clsFormat.ProperCase()";
    error_object().InitializeErrorFields();
    try {
        for (std::string* part :
             {&p_strPrefix, &p_strFirstName, &p_strMiddleName, &p_strLastName, &p_strSuffix}) {
            *part = rt::Trim(*part);
            if (!part->empty()) *part = CheckTheName(capitalised(*part));
        }
        if (is_one_of(p_strSuffix, kUpperSuffixes)) p_strSuffix = rt::UCase(p_strSuffix);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(error_object(), kRoutine);
    }
}

std::string clsFormat::CheckTheName(const std::string& name) {
    static constexpr const char* kRoutine = "KestBMSName.clsFormat.CheckTheName()";
    try {
        const std::string head = rt::UCase(rt::Left(name, 2));
        std::string result;
        if (head == "O'" || head == "D'" || head == "MC")
            result = rt::UCase(rt::Mid(name, 1, 1)) + rt::LCase(rt::Mid(name, 2, 1)) +
                     rt::UCase(rt::Mid(name, 3, 1)) + rt::LCase(rt::Mid(name, 4));
        else
            result = capitalised(name);
        const rt::Long space = rt::InStr(rt::Trim(name), " ");
        if (space > 0)
            result = rt::Left(name, space) + rt::UCase(rt::Mid(name, space + 1, 1)) +
                     rt::LCase(rt::Mid(name, space + 2));
        return result;
    } catch (...) {
        KestError::log_and_raise_current(error_object(), kRoutine);
    }
}

}  // namespace KestBMSName

namespace KestBMSName {

void RegisterClasses() { plat::RegisterClassOf<clsFormat>("KestBMSName.clsFormat"); }

}  // namespace KestBMSName
