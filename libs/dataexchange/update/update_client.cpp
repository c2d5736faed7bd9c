// The update client: the listing, a file's CRC and its contents asked of the server page, and
// the runs that bring every published file, or one file, up to date.
#include "libs/dataexchange/update/cls_update.h"
#include "libs/dataexchange/update/update_internal.h"
#include "platform/event_pump.h"
#include "runtime/base64.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

#include <filesystem>
#include <optional>

namespace KestUIMSUpdate {
namespace {

constexpr rt::Long kInUse = 70;

std::string now_text() { return rt::FormatDate(rt::Now(), "General Date"); }

std::string seconds_since(double start) { return std::to_string(rt::DateDiff("s", start, rt::Now())); }

// The last component of a path from the protocol.
std::string file_part(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw rt::Error(75, "KestUIMSUpdate.clsUpdate", "The download of " + path + " was refused: " + why);
}

// The status of a download that failed: a file in use says so, any other failure its number.
std::string failure_status(const rt::Error& e) {
    if (e.number == kInUse) return "Error - File is in use and cannot be overwritten.";
    return "Error - " + std::to_string(e.number);
}

}  // namespace

std::unique_ptr<msxml::DOMDocument> clsUpdate::getRemoteFileListing() {
    rt::Long status = 0;
    std::string text, not_xml;
    // Whatever the status: an answer that is XML is the listing, its entries are what it lists.
    return exchange(*request_for("File Listing", ""), "File Listing", status, text, not_xml);
}

rt::Long clsUpdate::getRemoteFileCRC(const std::string& p_strPathName) {
    try {
        rt::Long status = 0;
        std::string text, not_xml;
        auto answer =
            exchange(*request_for("File CRC", getRelativePath(p_strPathName)), "File CRC", status, text, not_xml);
        if (status != 200) {
            log("Internet connection failed.  HTTP response: " + std::to_string(status));
            throw rt::Error(status, "XMLHTTP", text);
        }
        // The text's numeric value: "" and a text that is no number give 0.
        return rt::CLng(rt::Val(node_text(answer->documentElement(), "//Data/CRC")));
    } catch (const rt::Error& e) {
        throw rt::Error(e.number, e.source, "GetRemote: 0:" + e.description);
    }
}

rt::Long clsUpdate::getRemoteFile(const std::string& p_strPathName) {
    download(p_strPathName, std::nullopt);
    return 0;
}

void clsUpdate::download(const std::string& p_strPathName, std::optional<rt::Long> listed_crc) {
    const std::string relative = getRelativePath(p_strPathName);
    // Where the file goes is settled before anything is asked of the server.
    const std::string local = contained_path(m_strBasePath, p_strPathName);
    rt::Long status = 0;
    std::string text, not_xml;
    auto answer = exchange(*request_for("File Contents", relative), "File Contents", status, text, not_xml);
    if (status != 200) throw rt::Error(status, "XMLHTTP", text);
    const msxml::Node root = answer->documentElement();
    const msxml::Node contents = root ? root.selectSingleNode("//Response/Data/File/Contents") : msxml::Node();
    if (!contents) {
        // Nothing is written, and the date that would follow is none: the answer fails as its
        // conversion does, saying what the parser found.
        const std::string date = node_text(root, "//Response/Data/File/ModifiedDate");
        if (!not_xml.empty())
            throw rt::Error(rt::err::type_mismatch, {}, "Type mismatch: the answer is no XML document: " + not_xml);
        if (date.empty()) throw rt::Error(rt::err::type_mismatch, {}, "Type mismatch: the answer holds no date");
        // fault: an answer without contents but with a date would leave the old file, give it
        // the server's date and be logged as updated: a download that did not happen reported
        // as done; it is refused.
        refuse(relative, "the answer holds no contents");
    }
    const std::optional<std::string> decoded = rt::base64_decode(contents.text());
    if (!decoded) throw rt::Error(rt::err::invalid_call, {}, "The contents are no Base64 text.");
    // fault: no bytes for a file the server lists with a CRC of its own are a file the server
    // could not read; written, they would empty the program file.
    if (decoded->empty() && listed_crc && *listed_crc != 0) refuse(relative, "the answer holds no bytes of it");
    const std::string folder = std::filesystem::path(local).parent_path().string();
    // One missing level of folders is made; more than one is an error.
    if (!rt::dir_exists(folder)) rt::mkdir(folder);
    replace_contents(local, *decoded);
    set_modified(local, rt::CDate(node_text(root, "//Response/Data/File/ModifiedDate")));
}

void clsUpdate::checkLocalFiles(Display& p_cntStatus, Display& p_cntFile, const std::string&) {
    log("** Update started - " + now_text());
    const double start = rt::Now();
    rt::Long examined = 0, downloaded = 0;
    p_cntStatus.Caption("Retrieving list of files available for update...");
    p_cntFile.Caption("");
    plat::DoEvents();
    const auto listing = getRemoteFileListing();
    const auto summary = [&](const std::string& head, const char* comma) {
        return head + std::to_string(examined) + comma + " Files Transfered: " + std::to_string(downloaded) + comma +
               " Total Time: " + seconds_since(start) + " secs";
    };
    if (listing->xml().empty()) {
        log("## Unable to connect to web server: " + m_strURL);
        log(summary("## Update process prematurely terminated.  Files Examined: ", ""));
        p_cntStatus.Caption("Problem, unable to retrieve remote file list.");
        return;
    }
    p_cntStatus.Caption("Examining local file versions...");
    plat::DoEvents();
    for (const msxml::Node& entry : listing->documentElement().selectNodes("//File")) {
        const std::string path = node_text(entry, "PathName");
        // The updater is replaced by its own single-file run, never while it runs.
        if (rt::UCase(path).find("UPDATE.EXE") != std::string::npos) continue;
        ++examined;
        p_cntFile.Caption(file_part(path));
        plat::DoEvents();
        const rt::Long local = getLocalFileCRC(path);
        const rt::Long remote = rt::CLng(std::string_view(node_text(entry, "CRC")));
        if (remote == 0 || remote == local) continue;
        plat::DoEvents();
        ++downloaded;  // an attempt that fails counts too
        p_cntStatus.Caption("Downloading new updated file...");
        plat::DoEvents();
        try {
            download(getRelativePath(path), remote);
            log("   File: " + rt::shown_path(getAbsolutePath(path)) + " (" + node_text(entry, "ModifiedDate") + ")" +
                (local != 0 ? " - Updated" : " - New"));
        } catch (const rt::Error& e) {
            const std::string message = failure_status(e);
            p_cntStatus.Caption(message);
            log("## File: " + path + " - " + message);
        }
        p_cntStatus.Caption("Checking local file versions...");
    }
    log(summary("** Update Completed.  Files Examined: ", ","));
    p_cntStatus.Caption("");
    p_cntFile.Caption("");
}

void clsUpdate::checkLocalFile(const std::string& p_strPathName, Display& p_cntStatus, Display& p_cntFile,
                               const std::string&) {
    log("** Update started - " + now_text());
    const double start = rt::Now();
    rt::Long downloaded = 0;
    p_cntStatus.Caption("Checking version available on the internet...");
    p_cntFile.Caption(p_strPathName);
    plat::DoEvents();
    rt::Long remote = 0;
    try {
        remote = getRemoteFileCRC(p_strPathName);
    } catch (const rt::Error& e) {
        const std::string message = "Error - Problem connecting to update server.";
        p_cntStatus.Caption(message);
        log("## " + message + " - " + m_strURL + " - " + std::to_string(e.number) + ":0");
        throw;
    }
    p_cntStatus.Caption("Checking version currently installed...");
    rt::Long local = 0;
    try {
        local = getLocalFileCRC(p_strPathName);
    } catch (const rt::Error&) {
        local = 0;
    }
    if (remote != 0 && remote != local) {
        downloaded = 1;
        p_cntStatus.Caption("Downloading new version from the internet...");
        try {
            download(p_strPathName, remote);
            log("   File: " + rt::shown_path(getAbsolutePath(p_strPathName)) + (local != 0 ? " - Updated" : " - New"));
        } catch (const rt::Error& e) {
            const std::string message = failure_status(e);
            p_cntStatus.Caption(message);
            if (e.number == kInUse)
                log("## File: " + p_strPathName + " - " + message);
            else
                log("## File: " + p_strPathName + " - " + message + " - " + m_strURL + " - " + std::to_string(e.number) + ":0");
            throw;
        }
    }
    p_cntStatus.Caption("Launching update process...");
    p_cntFile.Caption("");
    log("** Update Completed.  Files Examined: 1, Files Transfered: " + std::to_string(downloaded) +
        ", Total Time: " + seconds_since(start) + " secs");
}

}  // namespace KestUIMSUpdate
