/*
 * Stores the values behind a fund's properties and turns a property name into the text a cell
 * shows. property_text looks the name up in one static table, where each entry pairs a name with a
 * function that reads the member from the record passed in. Array-kind entries go through text_of,
 * which hands a single value to element_text and refuses a whole array. FundArray checks indexes
 * against its own lower bound, and FundCollection keeps records and keys in two parallel vectors.
 * Failures surface as numbered runtime errors.
 */
#include "desk/funds/fund_records.h"

#include <functional>

#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Cuts first and pads second, so the result is exactly `width` long either way: at width 8 "abc"
// gains five blanks, and at width 1 "DX" becomes "D".
std::string fixed(const std::string& value, std::size_t width) { return rt::pad_right(rt::Left(value, rt::Long(width)), width); }

// The array check comes first because an array leaves single() unset and would otherwise read as
// empty text, just as an Empty property does.
std::string text_of(const FundArray& value) {
    if (value.IsArray()) rt::raise(rt::err::type_mismatch, "clsData", "Type mismatch: the property holds an array");
    return value.single() ? element_text(*value.single()) : std::string();
}

struct Property {
    const char* name;
    std::function<std::string(const clsData&)> text;
};

// The lambda captures a pointer to member, not a record, so one table entry serves every clsData.
template <class T>
Property number(const char* name, T clsData::*member) {
    return {name, [member](const clsData& d) { return rt::CStr(d.*member); }};
}

Property integer(const char* name, rt::Integer clsData::*member) {
    return {name, [member](const clsData& d) { return rt::CStr(rt::Long(d.*member)); }};
}

Property text(const char* name, std::string clsData::*member) {
    return {name, [member](const clsData& d) { return d.*member; }};
}

// Takes a getter because the fixed texts are private fields of clsData.
Property fixed_text(const char* name, const std::string& (clsData::*get)() const) {
    return {name, [get](const clsData& d) { return (d.*get)(); }};
}

Property array(const char* name, FundArray clsData::*member) {
    return {name, [member](const clsData& d) { return text_of(d.*member); }};
}

// Every property of clsData, in the order of its interface.
const std::vector<Property>& properties() {
    // Built on the first call and reused afterwards. A member added to clsData can't be reached by
    // name until it has an entry here.
    static const std::vector<Property> all = {
        text("SelCriteriaStr", &clsData::SelCriteriaStr),
        text("InvestType", &clsData::InvestType),
        integer("InvestTypeIndex", &clsData::InvestTypeIndex),
        text("Name", &clsData::Name),
        text("InceptDate", &clsData::InceptDate),
        text("FundManager", &clsData::FundManager),
        text("LongName", &clsData::LongName),
        text("DSP", &clsData::DSP),
        fixed_text("Fill6", &clsData::Fill6),
        fixed_text("Fill4", &clsData::Fill4),
        fixed_text("Status", &clsData::Status),
        fixed_text("Fill5", &clsData::Fill5),
        array("StrParm", &clsData::StrParm),
        array("Fill4s", &clsData::Fill4s),
        array("Fill5s", &clsData::Fill5s),
        array("Fill6s", &clsData::Fill6s),
        array("Fill3s", &clsData::Fill3s),
        number("Index", &clsData::Index),
        number("SelCriteria", &clsData::SelCriteria),
        number("HistStart", &clsData::HistStart),
        number("OneYrRet", &clsData::OneYrRet),
        number("ThreeYrRet", &clsData::ThreeYrRet),
        number("FiveYrRet", &clsData::FiveYrRet),
        number("TenYrRet", &clsData::TenYrRet),
        number("TwentyYrRet", &clsData::TwentyYrRet),
        number("InceptRet", &clsData::InceptRet),
        number("MinAllocPct", &clsData::MinAllocPct),
        number("MaxAllocPct", &clsData::MaxAllocPct),
        number("ExpenseTot", &clsData::ExpenseTot),
        number("ParticPct", &clsData::ParticPct),
        number("ParticMin", &clsData::ParticMin),
        number("ParticMax", &clsData::ParticMax),
        number("MinPremYr1", &clsData::MinPremYr1),
        number("PlanParm1", &clsData::PlanParm1),
        number("PlanParm2", &clsData::PlanParm2),
        number("PlanParm3", &clsData::PlanParm3),
        number("OtherInt5", &clsData::OtherInt5),
        number("ActualPct", &clsData::ActualPct),
        number("MinPremRenew", &clsData::MinPremRenew),
        array("OtherInt", &clsData::OtherInt),
        array("OptionsFldValue", &clsData::OptionsFldValue),
        array("OptionsFldMin", &clsData::OptionsFldMin),
        array("OptionsFldMax", &clsData::OptionsFldMax),
        array("Expense", &clsData::Expense),
        array("HistRate", &clsData::HistRate),
        array("AllocPct", &clsData::AllocPct),
        array("CashValue", &clsData::CashValue),
    };
    return all;
}

}  // namespace

// Leaves single_ unset, so a FundArray holds either one value or an array, not both.
FundArray::FundArray(rt::Long lower, std::vector<Element> elements) : array_(std::move(elements)), lower_(lower) {}

rt::Long FundArray::LBound() const {
    if (!array_) rt::raise(rt::err::type_mismatch, "clsData");
    return lower_;
}

// Lower bound 1 with 20 elements gives 20. An array without elements gives one less than its lower
// bound, so slot refuses every index.
rt::Long FundArray::UBound() const { return LBound() + rt::Long(array_->size()) - 1; }

// Maps a caller's index to a vector position: with bounds 1 to 20, index 20 is position 19, while
// 0 and 21 raise the subscript error.
std::size_t FundArray::slot(rt::Long index) const {
    if (!array_) rt::raise(rt::err::type_mismatch, "clsData", "Type mismatch: the property holds no array");
    if (index < lower_ || index > UBound()) rt::raise(rt::err::subscript, "clsData");
    return std::size_t(index - lower_);
}

FundArray::Element FundArray::Get(rt::Long index) const { return (*array_)[slot(index)]; }

// Replaces an existing element and doesn't grow the array; the new value may be of a different
// Element type than the old one.
void FundArray::Let(rt::Long index, Element value) { (*array_)[slot(index)] = std::move(value); }

std::string element_text(const FundArray::Element& value) {
    if (const auto* s = std::get_if<rt::Single>(&value)) return rt::CStr(*s);
    if (const auto* d = std::get_if<double>(&value)) return rt::CStr(*d);
    // Only the string alternative is left here; a type added to Element needs its own branch
    // above, or std::get throws.
    return std::get<std::string>(value);
}

// Blanks at full width keep the fixed-width rule before any Let call; the widths must match those
// in the setters below.
clsData::clsData() : fill6_(250, ' '), fill4_(8, ' '), status_(1, ' '), fill5_(125, ' ') {}

void clsData::LetFill6(const std::string& value) { fill6_ = fixed(value, 250); }
void clsData::LetFill4(const std::string& value) { fill4_ = fixed(value, 8); }
void clsData::LetStatus(const std::string& value) { status_ = fixed(value, 1); }
void clsData::LetFill5(const std::string& value) { fill5_ = fixed(value, 125); }

std::string clsData::property_text(const std::string& name) const {
    const std::string wanted = rt::UCase(rt::Trim(name));
    // Both sides are upper-cased and the whole name must match, so " name " finds Name but "Name &
    // 1" finds nothing.
    for (const Property& p : properties())
        if (rt::UCase(p.name) == wanted) return p.text(*this);
    plat::raise_not_supported(kDataClass);
}

void FundCollection::Add(clsData record, const std::string& key) {
    // Keys are compared without regard to case, and the check finishes before either vector
    // changes, so a refused record leaves the collection as it was.
    for (const std::string& k : keys_)
        if (rt::UCase(k) == rt::UCase(key)) rt::raise(457, "Collection", "This key is already associated with an element of this collection");
    // Both vectors grow together, so that a record and its key share the same position.
    items_.push_back(std::move(record));
    keys_.push_back(key);
}

}  // namespace desk
