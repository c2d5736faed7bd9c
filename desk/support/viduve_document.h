#pragma once
// The client as an ACORD OLifE ("VIDuve") document for partner programs: one policy, the
// client as insured and the agent as producer, and the two relations between them.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

class VIDuve {
public:
    // The number and text of the error that stopped the last document; 0 and "" when none.
    rt::Single ErrorNumber() const { return m_sngErrorNumber; }
    const std::string& ErrorDescription() const { return m_strErrorDescription; }

    // Writes the whole document, replacing the file; a document that could not be finished
    // once the file was opened is removed, so no earlier one stays; the error properties say
    // why. `dtd`:
    // the document type definition's name, empty for a standalone document.
    void XMLCreateFile(const std::string& file_name, const rt::Array<std::string>& data,
                       const rt::Array<std::string>& agent, const rt::Array<double>& control,
                       const std::string& dtd);

private:
    rt::Single m_sngErrorNumber = 0;
    std::string m_strErrorDescription;
};

// The document's text (CR LF lines), as XMLCreateFile writes it on `as_of` (yyyy-mm-dd).
std::string viduve_text(const rt::Array<std::string>& data, const rt::Array<std::string>& agent,
                        const rt::Array<double>& control, const std::string& dtd, const std::string& as_of);

// A telephone number's area code and dial number: (800)555-1212 gives 800 and 555-1212.
struct PhoneParts {
    std::string area, dial;
};
PhoneParts SplitPhoneNumber(const std::string& number);

// "City, ST 99999" (or without the comma) as its three parts.
struct AddressParts {
    std::string city, state, zip;
};
AddressParts SplitCityStateZip(const std::string& line);

}  // namespace desk
