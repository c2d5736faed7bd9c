#pragma once
// For tests: runs a command line (the PDF tools: qpdf, pdftotext, pdfinfo,
// pdftoppm) and gives its exit code and what it wrote, errors included.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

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

// The value of an XPath expression in an XML file, as xmllint reads it (no line end).
inline std::string xpath_value(const std::string& file, const std::string& expression) {
    std::string value = tool_output("xmllint --xpath \"" + expression + "\" '" + file + "'");
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

// The text of each page of a PDF as `pdftotext -layout` lays it out.
inline std::vector<std::string> pdf_page_texts(const std::string& path) {
    const std::string text = tool_output("pdftotext -layout '" + path + "' -");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

}  // namespace plat
