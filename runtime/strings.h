#pragma once
// Basic string functions over single-byte Windows-1252 text, positions counted from 1.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace rt {

enum class Compare { binary = 0, text = 1 };

// Left/Right clip to the text; a negative length raises 5.
std::string Left(std::string_view s, Long n);
std::string Right(std::string_view s, Long n);
// Mid from 1-based `start` (start < 1 raises 5); past the end gives "".
std::string Mid(std::string_view s, Long start);
std::string Mid(std::string_view s, Long start, Long length);
// The Mid statement: overwrites in place, never changes the length of `target`.
void MidAssign(std::string& target, Long start, std::string_view replacement);
void MidAssign(std::string& target, Long start, Long length, std::string_view replacement);
Long Len(std::string_view s);

// 1-based position of `find`, 0 when absent; an empty `find` gives `start` (when start <= Len+1).
Long InStr(std::string_view s, std::string_view find, Compare cmp = Compare::binary);
Long InStr(Long start, std::string_view s, std::string_view find, Compare cmp = Compare::binary);
// Searches backwards from `start` (-1: the end).
Long InStrRev(std::string_view s, std::string_view find, Long start = -1,
              Compare cmp = Compare::binary);

// Case mapping of Windows-1252 letters (a-z, the accented letters, š/Š, œ/Œ, ž/Ž, ÿ/Ÿ).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
char ucase_char(char c);
char lcase_char(char c);

// Spaces only, as Basic trims.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

std::string Space(Long n);
std::string String_(Long n, char ch);
std::string String_(Long n, std::string_view first_char_of);

std::string Replace(std::string_view s, std::string_view find, std::string_view with,
                    Long start = 1, Long count = -1, Compare cmp = Compare::binary);
// Split of "" gives an empty list; limit -1 means no limit.
std::vector<std::string> Split(std::string_view s, std::string_view delim = " ", Long limit = -1,
                               Compare cmp = Compare::binary);
std::string Join(const std::vector<std::string>& parts, std::string_view delim = " ");

// Asc of "" raises 5; Chr outside 0..255 raises 5.
Integer Asc(std::string_view s);
std::string Chr(Long code);

// LSet/RSet into a field of the target's width; pad_right pads with spaces or cuts.
void LSet(std::string& target, std::string_view value);
void RSet(std::string& target, std::string_view value);
std::string pad_right(std::string_view s, std::size_t width);
std::string pad_left(std::string_view s, std::size_t width);

// -1, 0 or 1.
int StrComp(std::string_view a, std::string_view b, Compare cmp = Compare::binary);
// Like with ?, *, #, [list], [!list]; text compare folds case.
bool Like(std::string_view s, std::string_view pattern, Compare cmp = Compare::binary);
std::string StrReverse(std::string_view s);

}  // namespace rt
