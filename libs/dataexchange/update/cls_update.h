#pragma once
// KestUIMSUpdate.clsUpdate: keeps an installation's program files equal to those published on
// an update server. On the user's machine it asks the server page for the published files and
// their CRC-32s and replaces the local files that differ; on the server it answers each request
// document from the published folder. No path leads out of the base folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/class_factory.h"
#include "platform/xml/dom_document.h"
#include "runtime/basic_types.h"

namespace KestUIMSUpdate {

inline constexpr const char* kClassName = "KestUIMSUpdate.clsUpdate";

// What the caller shows a run in: any object with a settable caption.
class Display {
public:
    virtual ~Display() = default;
    virtual void Caption(const std::string& text) = 0;
};

class clsUpdate : public plat::ComObject {
public:
    clsUpdate();

    // Settings. Setting Host or Location makes URL "http://" + Host + Location.
    const std::string& BasePath() const { return m_strBasePath; }
    void BasePath(const std::string& value) { m_strBasePath = value; }
    const std::string& LogPathName() const { return m_strLogPathName; }
    void LogPathName(const std::string& value) { m_strLogPathName = value; }
    const std::string& Host() const { return m_strHost; }
    void Host(const std::string& value);
    const std::string& Location() const { return m_strLocation; }
    void Location(const std::string& value);
    const std::string& URL() const { return m_strURL; }
    void URL(const std::string& value) { m_strURL = value; }

    // Paths. The relative form drops the base folder's text from a path that holds it; the
    // absolute form joins the base folder and a relative path with one separator.
    std::string getRelativePath(const std::string& p_strPath) const;
    std::string getAbsolutePath(const std::string& p_strPath) const;
    // CRC-32 of the file's bytes; 0 for a missing, unreadable or empty file.
    rt::Long getLocalFileCRC(const std::string& p_strPathName);
    // The file's last modification, as a serial date in local time.
    double getFileModifiedDate(const std::string& p_strPathName) const;
    // Appends the message as a line of the log file; False without a log file.
    bool log(const std::string& p_strMessage) const;
    // Opens the log file with the desktop's text editor; always False.
    bool viewLog() const;

    // Declared for callers that show a run's progress; no operation raises it.
    std::function<void(rt::Single& sngPercentage)> Progress;

    // Documents of the protocol: <KestUpdate><Response><Type/><Data/><Error/></Response>.
    std::unique_ptr<msxml::DOMDocument> getResponseDocument(const std::string& p_strType) const;

    // Client side.
    void checkLocalFiles(Display& p_cntStatus, Display& p_cntFile, const std::string& p_strLogPathName = "");
    void checkLocalFile(const std::string& p_strPathName, Display& p_cntStatus, Display& p_cntFile,
                        const std::string& p_strLogPathName = "");
    // The listing as the server answered it, whatever the status; an empty document when the
    // answer was no XML.
    std::unique_ptr<msxml::DOMDocument> getRemoteFileListing();
    rt::Long getRemoteFileCRC(const std::string& p_strPathName);
    // Fetches the file and replaces the local one with its contents, then gives it their date.
    rt::Long getRemoteFile(const std::string& p_strPathName);

    // Server side: the answer to a request document, or none for an unknown request type.
    std::unique_ptr<msxml::DOMDocument> getResponse(const msxml::DOMDocument& p_objRequest);

    // The CRC-32 of bytes (IEEE 802.3, as zip and PNG), as a signed 32-bit number.
    rt::Long calculateCRC(const std::string& bytes);

private:
    std::unique_ptr<msxml::DOMDocument> skeleton(const char* element, const std::string& type) const;
    // `not_xml`: why the answer's body is no document, "" when it is one.
    std::unique_ptr<msxml::DOMDocument> exchange(const msxml::DOMDocument& request, const std::string& type,
                                                 rt::Long& status, std::string& status_text, std::string& not_xml);
    std::unique_ptr<msxml::DOMDocument> request_for(const std::string& type, const std::string& path) const;
    std::string readFileBytes(const std::string& path) const;
    // Replaces the file at the path with the answer's bytes; `listed_crc` is the server's CRC of
    // it when a run knows it.
    void download(const std::string& p_strPathName, std::optional<rt::Long> listed_crc);
    void add_summary(const msxml::Node& parent, const std::string& path);
    void add_folder(const msxml::Node& parent, const std::string& folder);
    void add_folder(const msxml::Node& parent, const std::string& folder, std::set<std::filesystem::path>& listing);
    // The date text of the file at the path; a path outside the base folder raises 53.
    std::string modified_text(const std::string& path) const;
    void add_contents(const msxml::Node& file, const std::string& path);

    std::array<std::uint32_t, 256> m_aryCRCTable{};
    std::string m_strBasePath, m_strLogPathName, m_strHost, m_strLocation, m_strURL;
};

// The local path of a path from the protocol: resolved as getAbsolutePath does (a path that
// holds the base folder's text as it stands, any other joined to it), its links followed.
// Raises 75 when the file it names lies outside the base folder (a climb out, another drive,
// a network share, a link leading out), or for a NUL; the base folder itself is no file.
std::string contained_path(const std::string& base, const std::string& path);

void RegisterClasses();

}  // namespace KestUIMSUpdate
