#pragma once
// The public class Internet: a web server's page runs an illustration for a web session.
// The session number renames the workbench's work files; the session file takes the
// client, its agent and the action key by key; the run is the interchange batch; the
// error properties tell how it went; releasing the object ends the workbench.
#include <map>
#include <string>

#include "desk/core/automation/automation_object.h"

namespace desk {

class Internet : public automation::AutomationObject {
public:
    // Writing checks the text (letters and digits only; anything else raises 5 and changes
    // nothing) and renames the work files after the number.
    void SessionID(const std::string& text);
    const std::string& SessionID() const { return m_strSessionID; }

    bool CreateFile();
    rt::Long SetSystemField(const std::string& keyname, const std::string& keyvalue, const rt::Variant& keyposition = {});
    rt::Long SetClientField(const std::string& keyname, const std::string& keyvalue, const rt::Variant& keyposition = {});
    rt::Long SetAgentField(const std::string& keyname, const std::string& keyvalue, const rt::Variant& keyposition = {});
    rt::Long SetEditField(const std::string& keyname);
    void CalculatePolicy();
    void CalculateGuidelines();
    void DeleteSessionID();
    void SetupFileNames() {}

    rt::Long Error() const { return m_intError; }
    // Raises 6 for a number outside 16 bits.
    void Error(rt::Long number);
    const std::string& ErrorDescription() const { return m_strErrorDescription; }
    void ErrorDescription(const std::string& text) { m_strErrorDescription = text; }

    rt::Long WriteField(const std::string& Sect, const std::string& Key, const std::string& Value,
                        const std::string& inifile);
    rt::Long WriteSection(const std::string& Sect, const std::string& Value, const std::string& inifile);
    std::string ReadField(const std::string& Sect, const std::string& Key, const std::string& default_value,
                          const std::string& inifile);
    std::string ReadSection(const std::string& Sect, const std::string& inifile);

    // The plain properties: kept for the caller, read by nobody else.
    const std::string& Property(const std::string& name) const;
    void Property(const std::string& name, const std::string& value);

    rt::Variant Invoke(std::string_view member, automation::CallKind kind, std::vector<rt::Variant>& args) override;
    // The caller let go: the workbench ends.
    void Class_Terminate() override;

private:
    rt::Long set_field(const std::string& section, const std::string& keyname, const std::string& keyvalue,
                       const rt::Variant& keyposition);
    void run_session();

    std::string m_strFileName;
    rt::Integer m_intError = 0;
    std::string m_strErrorDescription;
    std::string m_strSessionID;
    std::map<std::string, std::string> m_mapProperties;
    rt::Long m_lngLastRead = 0;
};

// The key-name properties: the key a caller writes for each ("Action", "ClientAge", ...);
// empty for a name that is none of them.
std::string internet_key_name(const std::string& property);

// Registers VelorUSAV3730C.Internet.
void register_internet_class();

}  // namespace desk
