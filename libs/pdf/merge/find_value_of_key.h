#pragma once
// modFindValueOfKey: the value of a key in a text of "key=value" elements joined by ";".
#include <string>

namespace KestBMSMergePDF {

// Keys match without regard to case, to blanks around `key` and to blanks before an
// element; the value keeps its case and the blanks after it. A text without ";" is its
// own value whatever the key. Without `rest` the first match wins; with it the last one
// does, and `rest` gets the other elements, each followed by ";" (it keeps what it held
// when there is none). "" when no element matches.
std::string FindValueOfKey(const std::string& p_strPairs, const std::string& p_strKey, std::string* p_strRest = nullptr);

}  // namespace KestBMSMergePDF
