#pragma once
// One description of a record's on-disk layout serves both directions: a layout function
// template takes either of these field streams, so a writer and its reader cannot drift.
#include <array>
#include <string>

#include "runtime/record_file.h"

namespace engine {

class FieldsOut {
public:
    explicit FieldsOut(rt::ByteWriter& w) : w_(w) {}
    template <class T>
    void number(const T& v) { w_.put(v); }
    void fixed(const std::string& s, std::size_t width) { w_.put_fixed(s, width); }
    void text(const std::string& s) { w_.put_string(s); }
    // Bytes kept as stored: cut or padded with zero bytes.
    void raw(const std::string& s, std::size_t width) {
        std::string b = s.substr(0, width);
        b.resize(width, '\0');
        w_.put_bytes(b);
    }
    template <class T, std::size_t N>
    void numbers(const std::array<T, N>& a) { for (const T& v : a) number(v); }
    template <std::size_t N>
    void texts(const std::array<std::string, N>& a) { for (const auto& s : a) text(s); }

private:
    rt::ByteWriter& w_;
};

class FieldsIn {
public:
    explicit FieldsIn(rt::ByteReader& in) : in_(in) {}
    template <class T>
    void number(T& v) { in_.get(v); }
    void fixed(std::string& s, std::size_t width) { s = in_.get_fixed(width); }
    void text(std::string& s) { s = in_.get_string(); }
    void raw(std::string& s, std::size_t width) { s = in_.get_bytes(width); }
    template <class T, std::size_t N>
    void numbers(std::array<T, N>& a) { for (T& v : a) number(v); }
    template <std::size_t N>
    void texts(std::array<std::string, N>& a) { for (auto& s : a) text(s); }

private:
    rt::ByteReader& in_;
};

}  // namespace engine
