#pragma once
// Profile strings: key=value settings in [section]s of INI files, read and
// written with the semantics the suite's files were made for.
//
// File names go through rt::resolve_path. Text is Windows-1252 bytes; lines
// end in CRLF when written, LF alone is accepted when read. Section and key
// names match without regard to case; values are trimmed of blanks and of one
// pair of surrounding quotes. Writes replace the file atomically and keep
// every other byte of it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The value of `key`, or `default_value` when the file, section or key is
// missing or the value is empty. At most `size` - 1 characters come back.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view default_value, std::string_view file,
                                    std::size_t size = 1024);

// Sets `key` to `value`, creating the file, the section and the key as
// needed. A null value deletes the key; a null key deletes the section.
// False when the file cannot be written.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file);

// The entries of a section, each "key=value" followed by a NUL character;
// empty when the section is missing. At most `size` - 1 characters.
std::string GetPrivateProfileSection(std::string_view section, std::string_view file,
                                     std::size_t size = 1024);

// Replaces the entries of a section (created when missing) by `entries`,
// NUL-separated "key=value" texts. False when the file cannot be written.
bool WritePrivateProfileSection(std::string_view section, std::string_view entries,
                                std::string_view file);

}  // namespace plat
