#pragma once
// For the tests: a mapper's search expressions and step counters, which its callers never see.
#include <string>

#include "libs/dataexchange/xmlmapper/cls_xml.h"

namespace KestBMSXML {

struct clsXMLTestAccess {
    static std::string BuildXPathSearch(clsXML& xml, const std::string& node, const std::string& attribute,
                                        const std::string& value, rt::Long index) {
        return xml.BuildXPathSearch(node, attribute, value, index);
    }
    static rt::Long holding_counter(const clsXML& xml) { return xml.m_lngHoldingCounter; }
    static rt::Long party_counter(const clsXML& xml) { return xml.m_lngPartyCounter; }
};

}  // namespace KestBMSXML
