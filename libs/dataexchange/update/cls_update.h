#pragma once
// KestUIMSUpdate.clsUpdate: keeps an installation's program files equal to those published on
// an update server. On the user's machine it asks the server page for the published files and
// their CRC-32s and replaces the local files that differ; on the server it answers each request
// document from the published folder. Every download is checked (status, path, Base64, CRC)
// before it replaces a file, and no path leads out of the base folder.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
    // The listing; an empty document when the answer was no listing (any status but 200).
    std::unique_ptr<msxml::DOMDocument> getRemoteFileListing();
    rt::Long getRemoteFileCRC(const std::string& p_strPathName);
    // Fetches the file and replaces the local one; its CRC must be the server's.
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
    // Replaces the file at the relative path with the answer's bytes once they check out.
    void download(const std::string& p_strPathName, rt::Long expected_crc);
    void add_summary(const msxml::Node& parent, const std::string& path);
    void add_folder(const msxml::Node& parent, const std::string& folder);
    void add_contents(const msxml::Node& file, const std::string& path);

    std::array<std::uint32_t, 256> m_aryCRCTable{};
    std::string m_strBasePath, m_strLogPathName, m_strHost, m_strLocation, m_strURL;
};

// The local path of a path from the protocol, inside the base folder; raises when the path
// climbs out, names a drive, a network share or a NUL, or is absolute outside the base folder.
std::string contained_path(const std::string& base, const std::string& path);

void RegisterClasses();

}  // namespace KestUIMSUpdate
