#pragma once
// The temporary file through which KestDBArray reads a serialised text back: written as
// one line, read field by field, and removed when the read-back ends, whether it succeeded
// or not. A field begins after any blanks; a quoted one is the text up to the next quote
// (commas inside it included, anything after it up to the separator dropped); any other
// runs up to the next comma or line end; a line end ends a field as a comma does.
#include <string>
#include <string_view>

namespace KestDBArray {

inline constexpr const char* kDefaultTempDirectory = "c:\\temp\\";
inline constexpr const char* kDataSuffix = "_data.tmp";
inline constexpr const char* kValuesSuffix = "_values.tmp";

// The caller's folder trimmed, "c:\temp\" when empty, with a closing "\".
std::string complete_temp_directory(std::string_view folder);
// The caller's session id trimmed, or a new GUID when empty. The id becomes part of a file
// name, so one holding a folder separator or a NUL is refused (error 64).
std::string complete_session_id(std::string_view session);

class ReadBackFile {
public:
    // Completes the folder and session id, deletes any old file of the name and writes
    // `text` followed by CR LF to a new one.
    ReadBackFile(std::string_view folder, std::string_view session, std::string_view suffix,
                 std::string_view text);
    ~ReadBackFile();
    ReadBackFile(const ReadBackFile&) = delete;
    ReadBackFile& operator=(const ReadBackFile&) = delete;

    // The next field, or `at_end` once the file is used up.
    std::string next_field(std::string_view at_end);
    const std::string& path() const { return path_; }

private:
    void skip_separator();

    std::string path_;
    std::string file_;  // what the file holds, up to any Ctrl-Z
    std::size_t at_ = 0;
};

}  // namespace KestDBArray
