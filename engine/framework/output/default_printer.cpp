#include "engine/framework/output/default_printer.h"

#include <QPrinterInfo>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <sstream>

#include "runtime/paths.h"

namespace engine {

namespace {

std::string lpoptions_path() {
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.cups/lpoptions";
}

// "Default name options" or "Dest name options": the keyword and the name.
bool split_line(const std::string& line, std::string& keyword, std::string& name) {
    std::istringstream in(line);
    return static_cast<bool>(in >> keyword >> name);
}

// CUPS names a printer with printable characters other than the blank and "/"; a name with a
// blank or control character of any kind would not read back from the options file as itself.
bool usable_name(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '/';
    });
}

// here: the desktop has no spooler default with a profile entry and a settings broadcast;
// the user's CUPS default stands in, read by the CUPS programs on each use: every "Default"
// line becomes a "Dest" line, the printer's own line becomes "Default".
std::string rewritten(const std::string& text, const std::string& printer) {
    std::istringstream in(text);
    std::string out, line, keyword, name;
    bool found = false;
    while (std::getline(in, line)) {
        if (split_line(line, keyword, name) && (keyword == "Default" || keyword == "Dest")) {
            const std::string rest = line.substr(line.find(keyword) + keyword.size());
            if (name == printer) {
                if (found) continue;  // one line per printer
                found = true;
                line = "Default" + rest;
            } else if (keyword == "Default") {
                line = "Dest" + rest;
            }
        }
        out += line + "\n";
    }
    if (!found) out += "Default " + printer + "\n";
    return out;
}

}  // namespace

void set_user_default_printer(const std::string& printer_name, const std::vector<std::string>& known_printers) {
    if (!usable_name(printer_name)) return;
    if (std::find(known_printers.begin(), known_printers.end(), printer_name) == known_printers.end()) return;
    const std::string path = lpoptions_path();
    rt::mkdir_all(rt::parent_path(path));
    const std::string old = rt::file_exists(path) ? rt::read_file(path) : std::string();
    rt::replace_file(path, rewritten(old, printer_name));
}

void SetDefaultPrinter(const std::string& printer_name) {
    std::vector<std::string> known;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) known.push_back(name.toStdString());
    set_user_default_printer(printer_name, known);
}

void restore_user_default_printer(const std::string& remembered, const std::string& current,
                                  const std::vector<std::string>& known_printers) {
    if (remembered.empty() || remembered == current) return;
    try {
        set_user_default_printer(remembered, known_printers);
    } catch (const std::exception&) {
    }
}

void RestoreDefaultPrinter(const std::string& remembered) {
    try {
        std::vector<std::string> known;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) known.push_back(name.toStdString());
        restore_user_default_printer(remembered, QPrinterInfo::defaultPrinterName().toStdString(), known);
    } catch (const std::exception&) {
    }
}

std::string user_default_printer() {
    const std::string path = lpoptions_path();
    if (!rt::file_exists(path)) return {};
    std::istringstream in(rt::read_file(path));
    std::string line, keyword, name;
    while (std::getline(in, line))
        if (split_line(line, keyword, name) && keyword == "Default") return name;
    return {};
}

}  // namespace engine
