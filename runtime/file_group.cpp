#include "runtime/file_group.h"

#include <cerrno>
#include <filesystem>

#include "runtime/io_error.h"
#include "runtime/paths.h"

namespace rt {

namespace {

// Each rename is a line "temporary<TAB>target"; a name holds no tab or line break.
std::string journal_text(const std::vector<Aside>& renames) {
    std::string text;
    for (const Aside& a : renames) text += a.temporary + "\t" + a.target + "\n";
    return text;
}

std::vector<Aside> journal_renames(const std::string& text) {
    std::vector<Aside> renames;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) renames.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return renames;
}

}  // namespace

void replace_file_group(std::string_view journal, const std::vector<NewFile>& files, bool flush) {
    finish_file_group(journal);
    std::vector<Aside> renames;
    try {
        for (const NewFile& f : files) renames.push_back(write_aside(f.name, f.bytes, flush));
        // A rename that would fail must fail before the commit, or the group would end apart.
        for (const Aside& a : renames)
            if (std::filesystem::is_directory(a.target)) raise_io_error(EISDIR, a.target);
        replace_file(journal, journal_text(renames));
    } catch (...) {
        // A list that took its name in a folder that did not reach the disk commits nothing.
        for (const Aside& a : renames) std::filesystem::remove(a.temporary);
        std::filesystem::remove(resolve_path(journal));
        throw;
    }
    finish_file_group(journal, flush);
}

bool finish_file_group(std::string_view journal, bool flush) {
    const std::string path = resolve_path(journal);
    if (!std::filesystem::exists(path)) return false;
    for (const Aside& a : journal_renames(read_file(path))) {
        // A rename made before a kill has left nothing under its temporary name.
        if (std::filesystem::exists(a.temporary)) put_in_place(a, flush);
    }
    std::filesystem::remove(path);
    return true;
}

}  // namespace rt
