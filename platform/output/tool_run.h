#pragma once
// For tests: runs a command line (the PDF tools: qpdf, pdftotext, pdfinfo,
// pdftoppm) and gives its exit code and what it wrote, errors included.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace plat {

struct ToolRun {
    int rc = -1;
    std::string out;
};

inline ToolRun run_tool(const std::string& command) {
    ToolRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// What the command wrote.
inline std::string tool_output(const std::string& command) { return run_tool(command).out; }

}  // namespace plat
