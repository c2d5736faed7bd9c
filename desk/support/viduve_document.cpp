#include "desk/support/viduve_document.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "desk/support/olife_codes.h"
#include "engine/framework/core/client_fields.h"
#include "platform/xml/xml_text.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

constexpr int kIndentStep = 3;
const char* const kEndOfLine = "\r\n";

struct Code {
    rt::Integer code;
    std::string text;
};

// fault: the texts are Windows-1252 and the declaration names no encoding, so a byte past
// ASCII written as it is, or a control character, makes a document the partner's parser
// refuses; such characters go out as character references (controls other than tab, CR and
// LF are left out), besides the ampersand, the less-than sign and the attribute's quote.
std::string escaped(const std::string& text, bool attribute) {
    return plat::xml_text(text, {.greater_than = false, .quote = attribute});
}

Code PaymentModeCode(const std::string& mode) {
    static const std::map<std::string, rt::Integer> codes = {
        {"ANNUAL", 1},     {"BI-ANNUAL", 2}, {"SEMI-ANNUAL", 2}, {"QUARTERLY", 3},      {"MONTHLY", 4},
        {"BI-MONTHLY", 5}, {"WEEKLY", 6},    {"BI-WEEKLY", 7},   {"DAILY", 8}, {"SINGLE PAYMENT", 9}};
    const auto it = codes.find(rt::UCase(mode));
    return it == codes.end() ? Code{0, "Unknown"} : Code{it->second, mode};
}

Code ProductTypeCode(const std::string& plan) {
    const std::string p = rt::UCase(plan);
    if (p == "WHOLE LIFE") return {1, "Whole Rovo"};
    if (p == "TERM") return {2, "Term"};
    if (p == "UL") return {3, "UL"};
    if (p == "VUL" || p == "VARIABLE UL") return {4, "VUL"};
    return {0, "Unknown"};
}

// fault: the workbench's carriers keep the option's name ("Level", "Increasing") in the field
// where others keep its letter or number; read by letter and number alone, every such case
// would go to the partner as "Unknown", so the names read as the same options.
Code DeathBenefitOptionCode(const std::string& option) {
    const std::string o = rt::UCase(option);
    if (o == "A" || o == "1" || o == "LEVEL") return {1, "Level (DB = Face)"};
    if (o == "B" || o == "2" || o == "INCREASING") return {2, "Increasing (DB = Face + Cash)"};
    return {0, "Unknown"};
}

Code TableRatingCode(const std::string& rating) {
    const std::string r = rt::UCase(rating);
    if (r.empty() || r == "0") return {1, "None"};
    static const char* const kLetters[] = {"A", "AA", "B", "BB", "C", "D", "E", "F", "G", "H",
                                           "I", "J",  "K", "L",  "M", "N", "O", "P", "U"};
    static const char* const kNumbers[] = {"1", "", "2", "", "3", "4", "5", "6", "7", "8",
                                           "9", "10", "11", "12", "13", "14", "15", "16", "99"};
    for (std::size_t i = 0; i < std::size(kLetters); ++i)
        if (r == kLetters[i] || (*kNumbers[i] != '\0' && r == kNumbers[i]))
            return {static_cast<rt::Integer>(i + 2), kLetters[i]};
    return {0, "Unknown"};
}

struct Name {
    std::string first, last;
};

// "Last, First"; without a comma the whole text is the last name.
Name split_last_first(const std::string& name) {
    const std::size_t comma = name.find(',');
    if (comma == std::string::npos) return {"", name};
    return {rt::LTrim(name.substr(comma + 1)), name.substr(0, comma)};
}

// The document, written as the writing primitives of the class write it.
class Writer {
public:
    std::string text;
    int indent = 0;

    void line(const std::string& s) { text += s + kEndOfLine; }
    void attribute(const std::string& name, const std::string& value, const std::string& tail, bool end) {
        text += " " + name + "=\"" + escaped(value, true) + "\"" + tail;
        if (end) text += kEndOfLine;
    }
    void element(const std::string& name, const std::string& value, const std::string& tc = {}, bool coded = false) {
        text += std::string(std::size_t(indent), ' ') + "<" + name;
        text += coded ? " tc=\"" + escaped(tc, true) + "\">" : std::string(">");
        text += escaped(value, false) + "</" + name + ">" + kEndOfLine;
    }
    void coded(const std::string& name, const Code& c) { element(name, c.text, std::to_string(c.code), true); }
    void open(const std::string& name) {
        line(std::string(std::size_t(indent), ' ') + "<" + name + ">");
        indent += kIndentStep;
    }
    // An opening tag with its attributes on one line.
    void open(const std::string& name, const std::vector<std::pair<std::string, std::string>>& attributes) {
        text += std::string(std::size_t(indent), ' ') + "<" + name;
        for (std::size_t i = 0; i < attributes.size(); ++i)
            attribute(attributes[i].first, attributes[i].second, i + 1 == attributes.size() ? ">" : "",
                      i + 1 == attributes.size());
        indent += kIndentStep;
    }
    void close(const std::string& name) {
        indent -= kIndentStep;
        line(std::string(std::size_t(indent), ' ') + "</" + name + ">");
    }
    void comment(const std::string& what) {
        line("");
        line("<!-- " + what + " -->");
        line("");
    }
};

std::string number(double v) { return rt::CStr(v); }

void write_riders(Writer& w, const rt::Array<std::string>& d) {
    if (rt::UCase(d(cf::RidersChosen)) != "YES") return;
    struct Rider {
        rt::Long field;
        const char* short_name;
        const char* plan_name;
        const char* amount_element;
        rt::Long amount_field;
    };
    const Rider riders[] = {{18, "ADB", "Accidental Death Benefit", "DeathBenefitAmt", 45},
                            {20, "CTR", "Child Term Rider", "OptionAmt", 81},
                            {27, "WP", "Waiver of Premium", nullptr, 0}};
    for (const Rider& r : riders) {
        if (rt::UCase(d(r.field)) != "YES") continue;
        w.open("CovOption");
        w.element("ShortName", r.short_name);
        w.element("PlanName", r.plan_name);
        w.element("ProductCode", r.short_name);
        if (r.amount_element) w.element(r.amount_element, d(r.amount_field));
        w.close("CovOption");
    }
}

void write_participant(Writer& w, const rt::Array<std::string>& d) {
    w.open("LifeParticipant", {{"PartyID", "Party_1"}});
    w.coded("LifeParticipantRoleCode", {1, "Primary Insured"});
    w.element("IssueAge", d(cf::IssueAge));
    w.coded("IssueGender", {OLifeGenderCode(d(cf::Sex)), d(cf::Sex)});
    const std::string smoker = rt::UCase(rt::Left(d(cf::RateClass), 2));
    if (smoker == "R-" || smoker == "RA") {
        w.element("PermFlatExtraAmt", d(cf::PermFlatExtra));
        w.coded("TempTableRating", TableRatingCode(d(cf::TableRating)));
        w.element("TempFlatEndDate", d(cf::TempFlatExtraYears));
        w.element("TempFlatExtraAmt", d(cf::TempFlatExtra));
    }
    w.close("LifeParticipant");
}

void write_holding(Writer& w, const rt::Array<std::string>& d, const rt::Array<double>& control,
                   const std::string& as_of) {
    w.indent = 0;
    w.open("Holding", {{"id", "Holding_1"}});
    w.coded("HoldingTypeCode", {2, "Policy"});
    w.element("HoldingName", d(cf::PlanType));
    w.coded("HoldingStatus", {3, "Proposed"});
    w.element("AsOfDate", as_of);
    w.open("Policy");
    w.coded("LineOfBusiness", {2, "Rovo"});
    w.coded("ProductType", ProductTypeCode(d(cf::PlanType)));
    w.element("ProductCode", d(cf::ProductName));
    w.element("PlanName", d(cf::PlanType));
    w.coded("PolicyStatus", {3, "Proposed"});
    w.coded("IssueNation", {1, "United States of America"});
    w.coded("PaymentMode", PaymentModeCode(d(cf::PremiumMode)));
    w.element("PaymentAmt", number(control(1)));
    w.open("Rovo");
    if (control(13) > 0) w.element("TargetPremAmt", number(control(13)));
    if (control(14) > 0) w.element("MinPremAmt", number(control(14)));
    w.element("FaceAmt", d(cf::FaceAmount));
    if (control(2) > 0) w.element("DeathBenefitAmt", number(control(2)));
    w.open("Coverage");
    w.coded("LivesType", {1, "Single Base"});
    w.coded("DeathBenefitOptType", DeathBenefitOptionCode(d(cf::FaceOption)));
    write_riders(w, d);
    write_participant(w, d);
    w.close("Coverage");
    w.close("Rovo");
    w.close("Policy");
    w.close("Holding");
}

void write_person(Writer& w, const std::string& full_name, const rt::Array<std::string>* client) {
    const Name name = split_last_first(full_name);
    w.open("Person");
    w.element("FirstName", name.first);
    w.element("LastName", name.last);
    if (client) {
        w.coded("Gender", {OLifeGenderCode((*client)(3)), (*client)(3)});
        w.element("Age", (*client)(2));
    }
    w.close("Person");
}

void write_phone(Writer& w, const Code& type, const std::string& number) {
    const PhoneParts phone = SplitPhoneNumber(number);
    w.open("Phone");
    w.coded("PhoneTypeCode", type);
    w.element("AreaCode", phone.area);
    w.element("DialNumber", phone.dial);
    w.close("Phone");
}

void write_parties(Writer& w, const rt::Array<std::string>& d, const rt::Array<std::string>& a) {
    w.comment("Client");
    w.open("Party", {{"id", "Party_1"}});
    w.element("FullName", d(cf::ClientName));
    w.coded("ResidenceState", {OLifeStateCode(d(cf::State)), d(cf::State)});
    w.coded("ResidenceCountry", {1, "United States of America"});
    write_person(w, d(cf::ClientName), &d);
    w.close("Party");

    w.comment("Agent");
    w.open("Party", {{"id", "Party_2"}});
    w.element("FullName", a(1));
    w.coded("ResidenceCountry", {1, "United States of America"});
    write_person(w, a(1), nullptr);
    const AddressParts address = SplitCityStateZip(a(5));
    w.open("Address");
    w.coded("AddressTypeCode", {2, "Business"});
    w.element("Line1", a(4));
    w.element("City", address.city);
    w.element("AddressState", address.state);
    w.element("Zip", address.zip);
    w.close("Address");
    write_phone(w, {2, "Business"}, a(6));
    write_phone(w, {4, "FAX"}, a(7));
    w.open("Producer");
    w.element("Certification", a(2));
    w.open("License");
    w.element("LicenseID", a(28));
    w.close("License");
    w.close("Producer");
    w.close("Party");
}

void write_relation(Writer& w, const std::string& who, const std::string& n, const Code& role) {
    w.comment(who + " Relationship");
    w.open("Relation", {{"id", "Relation_" + n}, {"OriginatingObjectID", "Holding_1"}, {"RelatedObjectID", "Party_" + n}});
    w.coded("OriginatingObjectType", {4, "Holding"});
    w.coded("RelatedObjectType", {6, "Party"});
    w.coded("RelationRoleCode", role);
    w.close("Relation");
}

}  // namespace

PhoneParts SplitPhoneNumber(const std::string& number) {
    if (number.empty()) return {};
    std::string groups[6];
    int g = 1;
    for (char ch : number) {
        if (std::isdigit(static_cast<unsigned char>(ch))) groups[g] += ch;
        else if (g < 5) ++g;
    }
    // Digits alone have no group before them: the whole number is the dial number.
    if (g == 1) return {"", groups[1]};
    return {groups[g - 2], groups[g - 1] + "-" + groups[g]};
}

AddressParts SplitCityStateZip(const std::string& line) {
    std::size_t separator = line.find(',');
    if (separator == std::string::npos) separator = line.find(' ');
    if (separator == std::string::npos) return {};
    AddressParts parts;
    parts.city = line.substr(0, separator);
    std::size_t digit = separator;
    while (digit < line.size() && !std::isdigit(static_cast<unsigned char>(line[digit]))) ++digit;
    parts.zip = line.substr(digit);
    parts.state = rt::Trim(line.substr(separator + 1, digit - separator - 1));
    return parts;
}

std::string viduve_text(const rt::Array<std::string>& data, const rt::Array<std::string>& agent,
                        const rt::Array<double>& control, const std::string& dtd, const std::string& as_of) {
    Writer w;
    w.text = "<?xml";
    w.attribute("version", "1.0", "", false);
    w.attribute("standalone", dtd.empty() ? "yes" : "no", "?>", true);
    if (!dtd.empty()) w.line("<!DOCTYPE OLifE SYSTEM \"" + dtd + "\">");
    w.line("");
    w.line("<OLifE>");
    write_holding(w, data, control, as_of);
    write_parties(w, data, agent);
    write_relation(w, "Client", "1", {32, "Insured"});
    write_relation(w, "Agent", "2", {37, "Primary Agent"});
    w.line("</OLifE>");
    return w.text;
}

void VIDuve::XMLCreateFile(const std::string& file_name, const rt::Array<std::string>& data,
                           const rt::Array<std::string>& agent, const rt::Array<double>& control,
                           const std::string& dtd) {
    const auto failed = [this](const rt::Error& e) {
        m_sngErrorNumber = static_cast<rt::Single>(e.number);
        m_strErrorDescription = e.description;
    };
    // Opening for output replaces an earlier document: after a failure no earlier client's
    // document is left for the partner, and the partial one is removed.
    try {
        rt::write_file(file_name, "");
    } catch (const rt::Error& e) {
        return failed(e);
    }
    try {
        rt::write_file(file_name, viduve_text(data, agent, control, dtd, rt::FormatDate(rt::Now(), "yyyy-mm-dd")));
    } catch (const rt::Error& e) {
        failed(e);
        std::error_code ignored;
        std::filesystem::remove(rt::resolve_path(file_name), ignored);
    }
}

}  // namespace desk
