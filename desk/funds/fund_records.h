#pragma once
// The public classes of the fund grids: clsColumn, one column of a carrier's grid layout,
// and clsData, one fund with its figures and the client's allocation to it. Outside
// programs create them by class name as well as the workbench.
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"

namespace desk {

class clsColumn : public plat::ComObject {
public:
    std::string Caption;
    std::string FieldName;     // the clsData property the column shows
    std::string PercentWidth;  // share of the grid's width, as decimal text
    std::string DesktopBackColor;
    std::string DesktopForeColor;
    std::string WebBackColor;  // kept for outside programs
    std::string WebForeColor;
    std::string Editable;      // "True", "False" or a number
    rt::Integer Alignment = 0;
    std::string DefaultValue;  // shown for a value that is zero or empty
    std::string Format;
    std::string IsKey;
};

// A property of the array kind: Empty, one value, or an array with its own bounds.
class FundArray {
public:
    using Element = std::variant<rt::Single, double, std::string>;

    FundArray() = default;
    explicit FundArray(Element single) : single_(std::move(single)) {}
    FundArray(rt::Long lower, std::vector<Element> elements);
    template <class T, std::size_t N>
    static FundArray of(rt::Long lower, const std::array<T, N>& values) {
        return FundArray(lower, std::vector<Element>(values.begin(), values.end()));
    }

    bool IsEmpty() const { return !single_ && !array_; }
    bool IsArray() const { return array_.has_value(); }
    rt::Long LBound() const;
    rt::Long UBound() const;
    const std::optional<Element>& single() const { return single_; }

    // The element at `index` of the array held; 9 outside its bounds, 13 when no array is held.
    Element Get(rt::Long index) const;
    void Let(rt::Long index, Element value);

private:
    std::size_t slot(rt::Long index) const;

    std::optional<Element> single_;
    std::optional<std::vector<Element>> array_;
    rt::Long lower_ = 0;
};

// The text a cell shows for a value: numbers in their shortest form.
std::string element_text(const FundArray::Element& value);

class clsData : public plat::ComObject {
public:
    clsData();

    std::string SelCriteriaStr;
    std::string InvestType;
    rt::Integer InvestTypeIndex = 0;  // the fund's risk weight
    std::string Name;
    std::string InceptDate;
    std::string FundManager;
    std::string LongName;
    std::string DSP;  // the client's allocation, as the client data holds it

    // Fixed texts hold exactly their width: longer values are cut, shorter ones padded.
    const std::string& Fill6() const { return fill6_; }
    void LetFill6(const std::string& value);
    const std::string& Fill4() const { return fill4_; }
    void LetFill4(const std::string& value);
    // "D" marks a fund that is not offered.
    const std::string& Status() const { return status_; }
    void LetStatus(const std::string& value);
    const std::string& Fill5() const { return fill5_; }
    void LetFill5(const std::string& value);

    FundArray StrParm, Fill4s, Fill5s, Fill6s, Fill3s;

    rt::Long Index = 0;  // the fund number: the client's pairs and the collection's key name it
    rt::Long SelCriteria = 0;
    rt::Long HistStart = 0;
    rt::Single OneYrRet = 0, ThreeYrRet = 0, FiveYrRet = 0, TenYrRet = 0, TwentyYrRet = 0, InceptRet = 0;
    rt::Single MinAllocPct = 0, MaxAllocPct = 0, ExpenseTot = 0;
    rt::Single ParticPct = 0, ParticMin = 0, ParticMax = 0;
    rt::Single MinPremYr1 = 0, PlanParm1 = 0, PlanParm2 = 0, PlanParm3 = 0, OtherInt5 = 0, ActualPct = 0,
               MinPremRenew = 0;

    FundArray OtherInt, OptionsFldValue, OptionsFldMin, OptionsFldMax, Expense, HistRate, AllocPct;
    FundArray CashValue;  // the fund's projected cash value when a form puts one here

    // The text of the property named `name` (any case) as a cell shows it. A name that is
    // no property raises 438; an array-kind property that holds an array raises 13.
    std::string property_text(const std::string& name) const;

private:
    std::string fill6_, fill4_, status_, fill5_;
};

// The records a grid shows, each under its fund number as key.
class FundCollection {
public:
    // A key already in the collection raises 457.
    void Add(clsData record, const std::string& key);
    std::size_t Count() const { return items_.size(); }
    const std::vector<clsData>& items() const { return items_; }
    std::vector<clsData>& items() { return items_; }

private:
    std::vector<clsData> items_;
    std::vector<std::string> keys_;
};

inline constexpr const char* kColumnClass = "VelorUSAV3730C.clsColumn";
inline constexpr const char* kDataClass = "VelorUSAV3730C.clsData";
inline constexpr const char* kGridClass = "VelorUSAV3730C.clsGrid";

}  // namespace desk
