/*
 * Cuts the text into elements at ";" and compares the upper-cased start of each with the
 * upper-cased key plus "=". The value is taken from the element as it was given, so its case
 * survives.
 */
#include "libs/pdf/merge/find_value_of_key.h"

#include <vector>

#include "runtime/strings.h"

namespace KestBMSMergePDF {

std::string FindValueOfKey(const std::string& p_strPairs, const std::string& p_strKey, std::string* p_strRest) {
    if (p_strPairs.find(';') == std::string::npos) return p_strPairs;
    std::string text = p_strPairs;
    // With a closing ";" the last piece is empty, so pop_back drops no element: "a=1;b=2" still
    // yields both.
    if (text.back() != ';') text += ';';
    std::vector<std::string> elements = rt::Split(text, ";");
    elements.pop_back();  // what follows the final ";"
    const std::string prefix = rt::UCase(rt::Trim(p_strKey)) + "=";
    std::string value;
    std::vector<std::string> others;
    for (const std::string& element : elements) {
        const std::string lead_trimmed = rt::LTrim(element);
        if (rt::UCase(lead_trimmed).compare(0, prefix.size(), prefix) == 0) {
            value = lead_trimmed.substr(prefix.size());
            if (p_strRest == nullptr) return value;
        } else if (p_strRest != nullptr) {
            others.push_back(element);
        }
    }
    if (p_strRest != nullptr && !others.empty()) *p_strRest = rt::Join(others, ";") + ";";
    return value;
}

}  // namespace KestBMSMergePDF
