// A step finished after its last attribute (its ids, its date, or its fetched value with
// zero suppression, type code and name, address or phone part) and written into the text.
#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/dataexchange/xmlmapper/step.h"
#include "runtime/convert.h"
#include "runtime/format.h"

namespace KestBMSXML {
namespace {

// Text that already ends in ">" counts as closed, so a second call adds nothing. Empty text gets
// one too, because emit_step puts the element name directly in front of it.
void close_start_tag(std::string& text) {
    if (text.empty() || text.back() != '>') text += '>';
}

// The leading space parts the attribute from the element name or from the attribute before it.
std::string id_attribute(const char* name, const char* prefix, rt::Long counter) {
    return std::string(" ") + name + "=\"" + prefix + std::to_string(counter) + "\"";
}

std::string node_text(const msxml::Node& child) {
    return child.baseName() + " Parent Node=" + child.parentNode().baseName();
}

// Whether the text reads as the number zero. One too large for a Double, or an octal or hex
// constant past 32 bits, is no zero: asked only this, the mapper must not fail on it.
bool reads_as_zero(const std::string& text) {
    // Val reads the leading number and gives 0 for a text without one, so "" and "Smith" count as
    // zero and "12abc" does not.
    try {
        return rt::Val(text) == 0;
    } catch (const rt::Error& e) {
        if (e.number != rt::err::overflow) throw;
        return false;
    }
}

}  // namespace

// The order of the branches is their precedence: the first that applies is the only one to run. A
// step with both an id and a fetch therefore writes just the id, and one with a picture but no
// date writes the current date and ignores a fetched value.
void clsXML::finish_step(Step& s, const msxml::Node& child, const Arrays& arrays) {
    if (s.write_node) {
        s.text += "<" + s.write_node_text + ">";
    } else if (s.holding_id) {
        s.text += id_attribute("id", "Holding_", m_lngHoldingCounter);
    } else if (s.party_id) {
        s.text += id_attribute("id", "Party_", m_lngPartyCounter);
    } else if (s.relation_id) {
        // The party counter numbers both the relation and its related party: with holding 1 and
        // party 2 this gives Relation_2, Holding_1 and Party_2.
        s.text += id_attribute("id", "Relation_", m_lngPartyCounter) +
                  id_attribute("OriginatingObjectID", "Holding_", m_lngHoldingCounter) +
                  id_attribute("RelatedObjectID", "Party_", m_lngPartyCounter);
    } else if (s.show_holding_id) {
        s.text += id_attribute("HoldingID", "Holding_", m_lngHoldingCounter);
    } else if (s.show_party_id) {
        s.text += id_attribute("PartyID", "Party_", m_lngPartyCounter);
    } else if (s.date_given) {
        s.text += rt::FormatDate(s.date, s.picture_given ? s.picture : "yyyy-mm-dd");
    } else if (s.picture_given) {
        s.text += rt::FormatDate(rt::Now(), s.picture);
    } else if (s.evaluate) {
        evaluate(s, child, arrays);
    } else {
        value_branch(s, child);
    }
}

void clsXML::value_branch(Step& s, const msxml::Node& child) {
    if (!s.index_found) {
        if (s.array != Step::Array::none)
            throw rt::Error(50014, {},
                            "An array attribute WAS found but the corresponding index attribute WAS NOT found. Node=" +
                                node_text(child));
        // Neither index nor array: the text keeps the attributes gathered so far, and emit_step
        // ends the start tag if it is still open.
        return;
    }
    if (s.array == Step::Array::none)
        throw rt::Error(50013, {},
                        "An index attribute WAS found but the corresponding array attribute WAS NOT found. Node=" +
                            node_text(child));
    // Comes before the lookup, so a suppressed value needs no table.
    if (reads_as_zero(s.value) && !s.show_zero) {
        s.write_element = false;
        return;
    }
    s.write_element = true;
    // Both ways below end the start tag themselves. Left true, this would make emit_step add a ">"
    // behind content such as 12.5.
    s.start_tag_open = false;
    if (s.lookup) {
        const std::optional<clsTypeCode> code = LookupTypeCode(s.table, s.value, m_strTemplateFileName);
        // A code the table lacks does not end here; the lookup answers it with 0 and Unknown.
        if (!code) throw rt::Error(91, {}, "The template has no type-code table '" + s.table + "'.");
        // Has to precede close_start_tag, or the attribute would land in the element's content.
        if (s.show_tc) s.text += " tc=\"" + template_text(code->TypeCode()) + "\"";
        close_start_tag(s.text);
        s.text += template_text(code->Description());
        // Returns before the part split, so a FirstName step with a table writes the description
        // and no part of a name.
        return;
    }
    std::string content = s.value;
    const std::string& p = s.part;
    if (p == "PREFIX" || p == "FIRSTNAME" || p == "MIDDLENAME" || p == "LASTNAME" || p == "SUFFIX") {
        SplitFullName(s.value, m_objName);
        content = p == "PREFIX"       ? m_objName.prefix
                  : p == "FIRSTNAME"  ? m_objName.first
                  : p == "MIDDLENAME" ? m_objName.middle
                  : p == "LASTNAME"   ? m_objName.last
                                      : m_objName.suffix;
    } else if (p == "CITY" || p == "ADDRESSSTATE" || p == "ZIP") {
        SplitFullAddress(s.value, m_objAddress);
        content = p == "CITY" ? m_objAddress.city : p == "ADDRESSSTATE" ? m_objAddress.state : m_objAddress.zip;
    } else if (p == "AREACODE" || p == "DIALNUMBER") {
        SplitFullPhone(s.value, m_objPhone);
        content = p == "AREACODE" ? m_objPhone.area_code : m_objPhone.number;
    }
    close_start_tag(s.text);
    // The client's value, escaped (see xml_escape); the template's own texts are not.
    s.text += xml_escape(content);
}

void clsXML::emit_step(Step& s, const msxml::Node& child, bool crlf) {
    if (s.write_node) {
        // The break goes into the step's own text, so it comes even while m_strXML is empty.
        WriteCRLFInXML(crlf, s.text, 1);
        m_strXML += s.text;
        return;
    }
    if (!s.write_element) return;
    WriteCRLFInXML(crlf, m_strXML, 2);
    m_strXML += "<" + child.baseName() + s.text;
    // A step with only an id arrives here as <Party id="Party_1" and gets its ">" now.
    if (s.start_tag_open && (m_strXML.empty() || m_strXML.back() != '>')) m_strXML += ">";
    if (s.close_element) m_strXML += "</" + child.baseName() + ">";
}

}  // namespace KestBMSXML
