// The update server's answers: the listing of the published folder, a file's CRC and a file's
// contents, each built from the base folder and never from outside it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "libs/dataexchange/update/cls_update.h"
#include "libs/dataexchange/update/update_internal.h"
#include "runtime/base64.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestUIMSUpdate {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDateForm = "yyyy-mm-dd hh:nn:ss";

// The text of a field the request must carry: a request without it fails (91).
std::string required_text(const msxml::Node& root, const char* expression) {
    const msxml::Node found = root ? root.selectSingleNode(expression) : msxml::Node();
    if (!found) throw rt::Error(91, {}, std::string("Object variable or With block variable not set: no ") + expression);
    return found.text();
}

}  // namespace

std::unique_ptr<msxml::DOMDocument> clsUpdate::getResponse(const msxml::DOMDocument& p_objRequest) {
    const msxml::Node root = p_objRequest.documentElement();
    const std::string type = rt::UCase(required_text(root, "//Request/Type"));
    if (type != "FILE CRC" && type != "FILE CONTENTS" && type != "FILE LISTING") return nullptr;
    const bool listing = type == "FILE LISTING", crc = type == "FILE CRC";
    auto response = getResponseDocument(listing ? "File Listing" : crc ? "File CRC" : "File Contents");
    const msxml::Node data = response->documentElement().selectSingleNode("//Response/Data");
    if (listing) {
        add_folder(data, m_strBasePath);
    } else if (crc) {
        add_summary(data, required_text(root, "//Data/PathName"));
    } else {
        const std::string path = required_text(root, "//Data/PathName");
        add_contents(data.appendChild("File"), path);
    }
    return response;
}

void clsUpdate::add_folder(const msxml::Node& parent, const std::string& folder) {
    std::set<fs::path> listing;
    add_folder(parent, folder, listing);
}

void clsUpdate::add_folder(const msxml::Node& parent, const std::string& folder, std::set<fs::path>& listing) {
    const fs::path local = folder == m_strBasePath ? base_folder(m_strBasePath) : fs::path(contained_path(m_strBasePath, folder));
    // fault: a link to a folder that is being listed would list it again without end.
    if (!listing.insert(local).second) return;
    std::vector<fs::directory_entry> files, folders;
    for (const fs::directory_entry& e : fs::directory_iterator(local)) {
        const std::string name = folder + "\\" + e.path().filename().string();
        try {
            contained_path(m_strBasePath, name);
        } catch (const rt::Error&) {
            // fault: a link that leads out of the published folder is left out: its file is
            // never read, and the date of a file not read fails the whole listing.
            continue;
        }
        (e.is_directory() ? folders : files).push_back(e);
    }
    const auto by_name = [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); };
    std::sort(files.begin(), files.end(), by_name);
    std::sort(folders.begin(), folders.end(), by_name);
    for (const fs::directory_entry& f : files) add_summary(parent.appendChild("File"), folder + "\\" + f.path().filename().string());
    for (const fs::directory_entry& d : folders)
        add_folder(parent, folder + "\\" + d.path().filename().string(), listing);
}

std::string clsUpdate::modified_text(const std::string& path) const {
    std::string local;
    try {
        local = contained_path(m_strBasePath, path);
    } catch (const rt::Error&) {
        // A path outside the published folder is a file that is not there.
        throw rt::Error(53, {}, "File not found: " + path);
    }
    return rt::FormatDate(getFileModifiedDate(local), kDateForm);
}

void clsUpdate::add_summary(const msxml::Node& parent, const std::string& path) {
    parent.appendChild("PathName").text(getRelativePath(path));
    parent.appendChild("CRC").text(std::to_string(getLocalFileCRC(path)));
    // The date of the very file whose CRC went out; a file that is not there fails here.
    parent.appendChild("ModifiedDate").text(modified_text(path));
}

void clsUpdate::add_contents(const msxml::Node& file, const std::string& path) {
    file.appendChild("PathName").text(getRelativePath(path));
    file.appendChild("ModifiedDate").text(modified_text(path));
    const std::string local = contained_path(m_strBasePath, path);
    // fault: a file that cannot be read would go out as no bytes, and a client would write
    // them over its program file; the answer fails instead.
    std::ifstream in(local, std::ios::binary);
    if (!in || !fs::is_regular_file(local)) throw rt::Error(70, {}, "Permission denied: " + path);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const msxml::Node contents = file.appendChild("Contents");
    contents.dataType("bin.base64");
    contents.text(rt::base64_encode(bytes));
}

void RegisterClasses() { plat::RegisterClassOf<clsUpdate>(kClassName); }

}  // namespace KestUIMSUpdate
