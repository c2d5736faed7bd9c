// The step language: each element of a step group is a step whose name says its kind and
// whose attributes, in order, fetch a value, add attributes or content and, on EVALUATE
// steps, run another step group for every operand the fetched value matches.
#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/dataexchange/xmlmapper/step.h"
#include "libs/util/guid/cls_guid.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/strings.h"

namespace KestBMSXML {
namespace {

// Runs the steps of a template: each child element of a group becomes a Step record that collects
// values, output text and comparison operands from its attributes. ProcessTheStepsLoop() fills the
// record through apply_attribute(), which calls fetch() once both an index and an array are known,
// then has the step finished, written and traced before it descends into the children. evaluate()
// closes the circle by running another group through the same loop for each operand that matches.
// The counters and the nesting depth are members shared by all levels, while the outcome of a
// comparison belongs to one level. Names and keywords are compared trimmed and in upper case.
std::string key(const std::string& name) { return rt::UCase(rt::Trim(name)); }

// The entries are compared with names that key() has already trimmed and upper-cased, so one
// written in lower case would never match.
constexpr const char* kPartSelectors[] = {"PREFIX", "FIRSTNAME", "MIDDLENAME", "LASTNAME", "SUFFIX",
                                          "CITY",   "ADDRESSSTATE", "ZIP",     "AREACODE", "DIALNUMBER"};

// Adds the bracket only if the text does not already end in one, so DATE followed by DATE_FORMAT
// closes the start tag once. The test for empty comes first because back() must not be called on
// an empty string.
void close_start_tag(std::string& text) {
    if (text.empty() || text.back() != '>') text += '>';
}

// An attribute the step writes: the template's name and value as written there.
std::string quoted(const std::string& name, const std::string& value) {
    // The leading blank lets attributes be appended one after another, as in ' tc="1" id="3"'.
    return " " + name + "=\"" + template_text(value) + "\"";
}

// Counts one nesting of EVALUATE runs for as long as it lives.
struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) {
        if (++depth > kMaxEvaluateDepth) {
            // The count is taken back by hand because a destructor does not run for an object
            // whose constructor throws.
            --depth;
            throw rt::Error(28, {}, "Out of stack space: EVALUATE steps run step groups deeper than " +
                                        std::to_string(kMaxEvaluateDepth) + " levels.");
        }
    }
    ~Depth() { --depth; }
};

}  // namespace

// Handles the child elements in document order, with a new Step for each, and calls itself for
// their children. The result is true whenever the loop ends; failures leave as exceptions through
// guard().
bool clsXML::ProcessTheStepsLoop(const msxml::Node& node, const Arrays& arrays, bool crlf) {
    return guard("ProcessTheStepsLoop", [&] {
        // The steps of this level share this flag through a pointer, so a step can see the outcome
        // of an earlier sibling's comparison. A nested call has its own flag and leaves this one
        // alone.
        bool evaluated_true = false;  // the last comparison at this level
        for (const msxml::Node& child : node.childNodes()) {
            if (!child.is_element()) continue;
            Step s;
            s.evaluated_true = &evaluated_true;
            s.name = key(child.baseName());
            s.evaluate = s.name == "EVALUATE";
            s.write_node = s.name == "WRITENODE";
            for (const char* part : kPartSelectors)
                if (s.name == part) s.part = part;
            rt::Long* counters[] = {&m_lngHoldingCounter, &m_lngPartyCounter, &m_lngLoopCounter};
            const char* counter_names[] = {"HOLDING", "PARTY", "LOOP"};
            // Counters change before the attributes are looked at, so a step such as
            // INCREMENT_LOOP_COUNTER works without having one.
            for (int c = 0; c < 3; ++c) {
                if (s.name == std::string("INITIALIZE_") + counter_names[c] + "_COUNTER") *counters[c] = 1;
                // The sum is formed in 64 bits, so it is still exact when rt::to_long() narrows
                // it.
                if (s.name == std::string("INCREMENT_") + counter_names[c] + "_COUNTER")
                    *counters[c] = rt::to_long(static_cast<std::int64_t>(*counters[c]) + 1);
            }
            // An element without attributes ends here: it is neither written nor traced, and its
            // children are not visited.
            if (!child.hasAttributes()) continue;
            for (const auto& attribute : child.attributes()) apply_attribute(s, attribute, child, arrays);
            finish_step(s, child, arrays);
            if (!s.evaluate) emit_step(s, child, crlf);
            if (m_blnLogging) trace_step(s, child);
            // The children of an EVALUATE step are run whatever its comparison gave; only the
            // group named by TRUE depends on a match.
            ProcessTheStepsLoop(child, arrays, true);
        }
        return true;
    });
}

// Applies one attribute to the step. Attributes append to the same text in the order they are
// written, so those meant for the start tag must stand before TEXT, DATE or DATE_FORMAT, which
// close it. Names that match no branch are ignored.
void clsXML::apply_attribute(Step& s, const msxml::Node::Attribute& attribute, const msxml::Node& child,
                             const Arrays& arrays) {
    const std::string name = key(attribute.baseName), value = attribute.value, normal = key(attribute.value);
    const std::string loop = std::to_string(m_lngLoopCounter);
    if (name == "TC") {
        // TC='1' is written out as a code, while TC='GENDER' writes nothing yet and notes the
        // table to look the code up in.
        if (rt::IsNumeric(value)) {
            s.text += quoted("tc", value);
            s.numeric_tc = true;
        } else {
            s.table = value;
            s.lookup = true;
        }
    } else if (name == "SHOW_TC") {
        if (normal == "NO" || normal == "0") s.show_tc = false;
    } else if (name == "SHOW_ID") {
        if (normal == "HOLDING_ID") s.holding_id = true;
        if (normal == "PARTY_ID") s.party_id = true;
        if (normal == "RELATION_ID") s.relation_id = true;
    } else if (name == "SHOW_HOLDING_ID") {
        if (normal == "YES" || normal == "1") s.show_holding_id = true;
    } else if (name == "SHOW_PARTY_ID") {
        if (normal == "YES" || normal == "1") s.show_party_id = true;
    } else if (name == "ATTR") {
        for (const std::string& entry : rt::Split(value, ";")) {
            const std::vector<std::string> pair = rt::Split(entry, "=");
            // With the loop counter at 3, "a=1;b=LOOP_COUNTER" adds a="1" and b="3". An entry that
            // does not split into exactly two parts is skipped.
            if (pair.size() == 2) s.text += quoted(pair[0], key(pair[1]) == "LOOP_COUNTER" ? loop : pair[1]);
        }
    } else if (name == "ID") {
        if (normal == "LOOP_COUNTER")
            s.text += quoted("id", loop);
        else if (s.write_node)
            s.write_node_text += quoted("id", value);
    } else if (name == "LOOP_COUNTER") {
        if (normal == "LOOP_COUNTER") s.text += quoted("loop_counter", loop);
    } else if (name == "INDEX") {
        if (rt::IsNumeric(value)) {
            s.index_found = true;
            s.index = rt::CInt(std::string_view(value));
            // INDEX and ARRAY may come in either order; the one that comes second triggers the
            // fetch, and the flag tells fetch() which one it was.
            if (s.array != Step::Array::none) fetch(s, arrays, true, child);
        } else if (normal == "LOOP_COUNTER") {
            s.text += quoted("index", loop);
        }
    } else if (name == "ARRAY") {
        if (normal == "DATA") s.array = Step::Array::data;
        if (normal == "AGENT") s.array = Step::Array::agent;
        if (normal == "CONTN") s.array = Step::Array::contn;
        if (s.index >= 1 && s.array != Step::Array::none && (normal == "DATA" || normal == "AGENT" || normal == "CONTN"))
            fetch(s, arrays, false, child);
    } else if (name == "TEXT") {
        s.start_tag_open = false;
        close_start_tag(s.text);
        s.text += normal == "GUID" ? plat::CreateObjectAs<KestBMSGuid::clsGuid>("KestBMSGuid.clsGuid")->Create()
                                   : template_text(value);
    } else if (name == "DATE") {
        s.start_tag_open = false;
        close_start_tag(s.text);
        // Other text still closes the start tag but leaves the date at the moment the step was
        // created, with date_given unset.
        if (normal == "NOW" || rt::IsDate(rt::Trim(value))) {
            s.date = normal == "NOW" ? rt::Now() : rt::CDate(rt::Trim(value));
            s.date_given = true;
        }
    } else if (name == "DATE_FORMAT") {
        s.start_tag_open = false;
        close_start_tag(s.text);
        s.picture = value;
        s.picture_given = true;
    } else if (name == "SHOW_ZERO") {
        if (normal == "NO" || normal == "O") s.show_zero = false;
    } else if (name == "CLOSE_ELEMENT") {
        if (normal == "NO" || normal == "O") s.close_element = false;
    } else if (s.evaluate && name == "OPERATOR") {
        s.op = normal;
        s.op_given = true;
    } else if (s.evaluate && name == "TRUE") {
        s.true_group = normal;
    } else if (s.evaluate && name.starts_with("VALUE")) {
        // Attribute names are unique within an element, so VALUE1, VALUE2 and so on supply several
        // operands. Each is compared with as many characters from the start of the value as it has
        // itself.
        s.operands.push_back({normal, "1", static_cast<rt::Long>(normal.size())});
    } else if (s.write_node && name.starts_with("VALUE")) {
        s.write_node_text += value;
    } else if (s.evaluate && name.starts_with("SUBSTR")) {
        if (normal.empty()) {
            s.operands.push_back({"", "", 0});
        } else {
            const std::vector<std::string> parts = rt::Split(normal, ",");
            if (parts.size() < 2) rt::raise(rt::err::subscript, {}, "SUBSTR needs a text and a start position: " + value);
            // "SMITH,3" compares five characters from position 3 with SMITH. The position stays
            // text until evaluate() checks that it is 1 or more.
            s.operands.push_back({parts[0], parts[1], static_cast<rt::Long>(parts[0].size())});
        }
    }
}

void clsXML::fetch(Step& s, const Arrays& arrays, bool index_came_second, const msxml::Node&) {
    struct Source {
        rt::Variant* array;
        rt::Long by_index, by_array;
        const char* label;
    };
    // Each array has two error numbers, so the number alone tells whether INDEX or ARRAY came
    // second: 50005 or 50008 for the data array.
    const Source source = s.array == Step::Array::data    ? Source{arrays.data, 50005, 50008, "Data"}
                          : s.array == Step::Array::agent ? Source{arrays.agent, 50006, 50009, "Agent"}
                                                          : Source{arrays.contn, 50007, 50010, "Alma Control Numbers"};
    if (!source.array) rt::raise(rt::err::type_mismatch, {}, std::string("The ") + source.label + " array was not passed.");
    const rt::VarArray& a = source.array->array();
    if (s.index > a.ubound(1) || s.index < a.lbound(1))
        throw rt::Error(index_came_second ? source.by_index : source.by_array, {},
                        std::string(source.label) + " array index out of bounds. Index=" + std::to_string(s.index) +
                            " LBound=" + std::to_string(a.lbound(1)) + " UBound=" + std::to_string(a.ubound(1)));
    s.index_found = true;
    s.value = a(s.index).text();
}

void clsXML::evaluate(Step& s, const msxml::Node& child, const Arrays& arrays) {
    const std::string where = child.baseName() + " Parent Node=" + child.parentNode().baseName();
    if (!s.op_given)
        throw rt::Error(50020, {},
                        "No operator attribute was found for this EVALUATE node. Should be EQ, NE, GT, LT, GE or LE. "
                        "Node=" + where);
    if (s.index_found && s.array == Step::Array::none)
        throw rt::Error(50011, {}, "An index attribute WAS found but the corresponding array attribute WAS NOT found. Node=" + where);
    if (!s.index_found && s.array != Step::Array::none)
        throw rt::Error(50012, {}, "An array attribute WAS found but the corresponding index attribute WAS NOT found. Node=" + where);
    const std::string subject_text = key(s.value);
    // A match does not end the loop: the group runs once for each matching operand, and the shared
    // flag keeps the result of the last one.
    for (const Step::Operand& operand : s.operands) {
        const rt::Long start = rt::IsNumeric(operand.start) ? rt::CLng(std::string_view(operand.start)) : 0;
        if (start < 1) rt::raise(rt::err::invalid_call, {}, "The SUBSTR start position is not a whole number of 1 or more.");
        const std::string subject = rt::Mid(subject_text, start, operand.length);
        // The order is that of text, not of numbers: for the value "10" and the operand "9", the
        // subject is cut to "1", which sorts before "9", so GT is false.
        const int order = subject.compare(operand.text);
        bool is_true = false;
        if (s.op == "EQ") is_true = order == 0;
        if (s.op == "NE") is_true = order != 0;
        if (s.op == "GT") is_true = order > 0;
        if (s.op == "LT") is_true = order < 0;
        if (s.op == "GE") is_true = order >= 0;
        if (s.op == "LE") is_true = order <= 0;
        *s.evaluated_true = is_true;
        if (!is_true) continue;
        msxml::Node group;
        // Only direct children of the template's root count as groups, and the first one with the
        // name is taken.
        for (const msxml::Node& candidate : m_objTemplate->documentElement().childNodes())
            if (candidate.is_element() && key(candidate.baseName()) == s.true_group) {
                group = candidate;
                break;
            }
        if (!group) throw rt::Error(91, {}, "No step group '" + s.true_group + "' for the EVALUATE node " + where);
        // Lives until the group has run and also counts down when an exception passes. It stops a
        // group that keeps evaluating itself before the real stack runs out.
        Depth depth(m_intEvaluateDepth);
        ProcessTheStepsLoop(group, arrays, true);
    }
}

// Logs the step as it stands after its attributes were applied, before its children are run.
void clsXML::trace_step(const Step& s, const msxml::Node& child) {
    log_line(std::string(91, '-'));
    log_line("Element=" + child.parentNode().baseName() + "\\" + child.baseName());
    log_line("XML=\"" + s.text + "\"");
    log_line("Array Value=" + s.value);
    if (s.evaluate) log_line(std::string("EvaluatedTrue=") + (*s.evaluated_true ? "True" : "False"));
    log_line("--- Attributes ---");
    int n = 0;
    for (const auto& a : child.attributes()) log_line("(" + std::to_string(++n) + ") " + a.baseName + "=" + a.value);
}

}  // namespace KestBMSXML
