#include "runtime/strings.h"

#include <algorithm>

namespace rt {

namespace {

std::size_t checked_len(Long n) {
    if (n < 0) raise(err::invalid_call);
    return static_cast<std::size_t>(n);
}

std::size_t checked_start(Long start) {
    if (start < 1) raise(err::invalid_call);
    return static_cast<std::size_t>(start - 1);
}

bool same_char(char a, char b, Compare cmp) {
    return cmp == Compare::binary ? a == b : lcase_char(a) == lcase_char(b);
}

// 0-based position of `find` in `s` at or after `from`, or npos.
std::size_t find_from(std::string_view s, std::string_view find, std::size_t from, Compare cmp) {
    if (cmp == Compare::binary) return s.find(find, from);
    if (find.size() > s.size()) return std::string_view::npos;
    for (std::size_t i = from; i + find.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < find.size() && same_char(s[i + k], find[k], cmp)) ++k;
        if (k == find.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

char lcase_char(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    switch (u) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    default: return c;
    }
}

char ucase_char(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    switch (u) {
    case 0x9A: return '\x8A';
    case 0x9C: return '\x8C';
    case 0x9E: return '\x8E';
    case 0xFF: return '\x9F';
    default: return c;
    }
}

std::string Left(std::string_view s, Long n) { return std::string(s.substr(0, checked_len(n))); }

std::string Right(std::string_view s, Long n) {
    std::size_t k = std::min(checked_len(n), s.size());
    return std::string(s.substr(s.size() - k));
}

std::string Mid(std::string_view s, Long start) {
    std::size_t b = checked_start(start);
    return b >= s.size() ? std::string() : std::string(s.substr(b));
}

std::string Mid(std::string_view s, Long start, Long length) {
    std::size_t b = checked_start(start);
    std::size_t n = checked_len(length);
    return b >= s.size() ? std::string() : std::string(s.substr(b, n));
}

void MidAssign(std::string& target, Long start, std::string_view replacement) {
    MidAssign(target, start, static_cast<Long>(replacement.size()), replacement);
}

void MidAssign(std::string& target, Long start, Long length, std::string_view replacement) {
    std::size_t b = checked_start(start);
    if (b >= target.size()) raise(err::invalid_call);
    std::size_t n = std::min({checked_len(length), replacement.size(), target.size() - b});
    target.replace(b, n, replacement.substr(0, n));
}

Long Len(std::string_view s) { return static_cast<Long>(s.size()); }

Long InStr(std::string_view s, std::string_view find, Compare cmp) { return InStr(1, s, find, cmp); }

Long InStr(Long start, std::string_view s, std::string_view find, Compare cmp) {
    std::size_t b = checked_start(start);
    if (b > s.size()) return 0;
    if (find.empty()) return start;
    std::size_t p = find_from(s, find, b, cmp);
    return p == std::string_view::npos ? 0 : static_cast<Long>(p + 1);
}

Long InStrRev(std::string_view s, std::string_view find, Long start, Compare cmp) {
    if (start == 0 || start < -1) raise(err::invalid_call);
    std::size_t end = start == -1 ? s.size() : static_cast<std::size_t>(start);
    if (end > s.size()) return 0;
    if (find.empty()) return static_cast<Long>(end);
    if (find.size() > end) return 0;
    for (std::size_t i = end - find.size() + 1; i-- > 0;) {
        std::size_t k = 0;
        while (k < find.size() && same_char(s[i + k], find[k], cmp)) ++k;
        if (k == find.size()) return static_cast<Long>(i + 1);
    }
    return 0;
}

std::string UCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = ucase_char(c);
    return r;
}

std::string LCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lcase_char(c);
    return r;
}

std::string LTrim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Space(Long n) { return std::string(checked_len(n), ' '); }

std::string String_(Long n, char ch) { return std::string(checked_len(n), ch); }

std::string String_(Long n, std::string_view first_char_of) {
    if (first_char_of.empty()) raise(err::invalid_call);
    return String_(n, first_char_of[0]);
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with, Long start,
                    Long count, Compare cmp) {
    std::size_t b = checked_start(start);
    if (count < -1) raise(err::invalid_call);
    if (b >= s.size()) return std::string();
    std::string_view rest = s.substr(b);
    if (find.empty() || count == 0) return std::string(rest);
    std::string out;
    std::size_t pos = 0;
    for (Long done = 0; count == -1 || done < count; ++done) {
        std::size_t p = find_from(rest, find, pos, cmp);
        if (p == std::string_view::npos) break;
        out.append(rest.substr(pos, p - pos)).append(with);
        pos = p + find.size();
    }
    return out.append(rest.substr(pos));
}

std::vector<std::string> Split(std::string_view s, std::string_view delim, Long limit, Compare cmp) {
    if (limit < -1) raise(err::invalid_call);
    std::vector<std::string> parts;
    if (s.empty() || limit == 0) return parts;
    if (delim.empty()) return {std::string(s)};
    std::size_t pos = 0;
    while (limit == -1 || static_cast<Long>(parts.size()) < limit - 1) {
        std::size_t p = find_from(s, delim, pos, cmp);
        if (p == std::string_view::npos) break;
        parts.emplace_back(s.substr(pos, p - pos));
        pos = p + delim.size();
    }
    parts.emplace_back(s.substr(pos));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delim) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(delim);
        out += parts[i];
    }
    return out;
}

Integer Asc(std::string_view s) {
    if (s.empty()) raise(err::invalid_call);
    return static_cast<unsigned char>(s[0]);
}

std::string Chr(Long code) {
    if (code < 0 || code > 255) raise(err::invalid_call);
    return std::string(1, static_cast<char>(code));
}

std::string pad_right(std::string_view s, std::size_t width) {
    std::string r(s.substr(0, width));
    r.resize(width, ' ');
    return r;
}

std::string pad_left(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

void LSet(std::string& target, std::string_view value) { target = pad_right(value, target.size()); }
void RSet(std::string& target, std::string_view value) { target = pad_left(value, target.size()); }

int StrComp(std::string_view a, std::string_view b, Compare cmp) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (cmp == Compare::text) { x = lcase_char(x); y = lcase_char(y); }
        auto ux = static_cast<unsigned char>(x), uy = static_cast<unsigned char>(y);
        if (ux != uy) return ux < uy ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// Matches one [..] list at p[0]=='['; returns the index after ']' or npos when malformed.
std::size_t match_list(std::string_view p, std::size_t i, char c, Compare cmp, bool& hit) {
    ++i;
    bool negate = i < p.size() && p[i] == '!';
    if (negate) ++i;
    hit = false;
    if (cmp == Compare::text) c = lcase_char(c);
    for (; i < p.size() && p[i] != ']'; ++i) {
        char lo = cmp == Compare::text ? lcase_char(p[i]) : p[i];
        char hi = lo;
        if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
            hi = cmp == Compare::text ? lcase_char(p[i + 2]) : p[i + 2];
            i += 2;
        }
        auto uc = static_cast<unsigned char>(c);
        if (uc >= static_cast<unsigned char>(lo) && uc <= static_cast<unsigned char>(hi)) hit = true;
    }
    if (i >= p.size()) raise(err::invalid_call);
    if (negate) hit = !hit;
    return i + 1;
}

bool like_at(std::string_view s, std::size_t si, std::string_view p, std::size_t pi, Compare cmp) {
    while (pi < p.size()) {
        char pc = p[pi];
        if (pc == '*') {
            while (pi < p.size() && p[pi] == '*') ++pi;
            if (pi == p.size()) return true;
            for (std::size_t k = si; k <= s.size(); ++k)
                if (like_at(s, k, p, pi, cmp)) return true;
            return false;
        }
        if (si >= s.size()) return false;
        char c = s[si];
        if (pc == '?') {
            ++pi;
        } else if (pc == '#') {
            if (c < '0' || c > '9') return false;
            ++pi;
        } else if (pc == '[') {
            bool hit;
            pi = match_list(p, pi, c, cmp, hit);
            if (!hit) return false;
        } else {
            if (!same_char(c, pc, cmp)) return false;
            ++pi;
        }
        ++si;
    }
    return si == s.size();
}

}  // namespace

bool Like(std::string_view s, std::string_view pattern, Compare cmp) { return like_at(s, 0, pattern, 0, cmp); }

std::string StrReverse(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

}  // namespace rt
