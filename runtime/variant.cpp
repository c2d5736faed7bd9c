#include "runtime/variant.h"

#include "runtime/convert.h"

namespace rt {
namespace {

constexpr Long kInvalidUseOfNull = 94;

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

Variant::Variant(VarArray a) : v_(std::make_unique<VarArray>(std::move(a))) {}

Variant::Variant(const Variant& o) {
    if (o.is_array())
        v_ = std::make_unique<VarArray>(o.array());
    else
        std::visit(Overload{[this](const std::unique_ptr<VarArray>&) {},
                            [this](const auto& x) { v_ = x; }},
                   o.v_);
}

Variant& Variant::operator=(const Variant& o) {
    if (this != &o) {
        Variant copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Variant::~Variant() = default;

Variant Variant::null() {
    Variant v;
    v.v_ = NullTag{};
    return v;
}

Variant Variant::error_value(Long number) {
    Variant v;
    v.v_ = ErrorTag{number};
    return v;
}

Long Variant::error_number() const {
    if (!is_error()) raise(err::type_mismatch);
    return std::get<9>(v_).number;
}

VarType Variant::type() const {
    switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Integer;
    case 3: return VarType::Long;
    case 4: return VarType::Single;
    case 5: return VarType::Double;
    case 6: return VarType::Boolean;
    case 7: return VarType::String;
    case 9: return VarType::Error;
    default: return VarType::Array;
    }
}

VarArray& Variant::array() {
    if (!is_array()) raise(err::type_mismatch);
    return *std::get<8>(v_);
}

const VarArray& Variant::array() const {
    if (!is_array()) raise(err::type_mismatch);
    return *std::get<8>(v_);
}

std::string Variant::text() const {
    return std::visit(Overload{[](std::monostate) { return std::string(); },
                               [](NullTag) -> std::string { raise(kInvalidUseOfNull); },
                               [](Integer x) { return CStr(Long{x}); },
                               [](ErrorTag e) { return "Error " + CStr(e.number); },
                               [](const std::string& s) { return s; },
                               [](const std::unique_ptr<VarArray>&) -> std::string {
                                   raise(err::type_mismatch);
                               },
                               [](auto x) { return CStr(x); }},
                      v_);
}

double Variant::number() const {
    return std::visit(Overload{[](std::monostate) { return 0.0; },
                               [](NullTag) -> double { raise(kInvalidUseOfNull); },
                               [](bool b) { return b ? -1.0 : 0.0; },
                               [](ErrorTag) -> double { raise(err::type_mismatch); },
                               [](const std::string& s) { return CDbl(std::string_view(s)); },
                               [](const std::unique_ptr<VarArray>&) -> double {
                                   raise(err::type_mismatch);
                               },
                               [](auto x) { return static_cast<double>(x); }},
                      v_);
}

Variant convert_to(const Variant& value, VarType type) {
    switch (type) {
    case VarType::String: return value.text();
    case VarType::Integer: return CInt(value.number());
    case VarType::Long: return CLng(value.number());
    case VarType::Single: return CSng(value.number());
    case VarType::Double: return value.number();
    case VarType::Boolean: return CBool(value.number());
    default: return value;
    }
}

VarArray::VarArray(VarType element, std::vector<Bound> bounds) : elem_(element) { redim(std::move(bounds)); }

Long VarArray::lbound(int dim) const {
    if (dim < 1 || dim > dimensions()) raise(err::subscript);
    return bounds_[static_cast<std::size_t>(dim - 1)].lo;
}

Long VarArray::ubound(int dim) const {
    if (dim < 1 || dim > dimensions()) raise(err::subscript);
    return bounds_[static_cast<std::size_t>(dim - 1)].hi;
}

Variant VarArray::blank() const {
    switch (elem_) {
    case VarType::Variant: return Variant();
    case VarType::String: return std::string();
    default: return convert_to(Long{0}, elem_);
    }
}

void VarArray::redim(std::vector<Bound> bounds) {
    std::size_t count = 1;
    for (const Bound& b : bounds) {
        if (b.hi < b.lo) raise(err::subscript);
        const auto extent = static_cast<std::size_t>(static_cast<std::int64_t>(b.hi) - b.lo + 1);
        if (extent > (std::size_t{1} << 28) / count) raise(err::out_of_memory);
        count *= extent;
    }
    cells_.assign(bounds.empty() ? 0 : count, blank());
    bounds_ = std::move(bounds);
}

void VarArray::redim_preserve(std::vector<Bound> bounds) {
    if (bounds_.empty()) return redim(std::move(bounds));
    if (bounds.size() != bounds_.size()) raise(err::subscript);
    for (std::size_t d = 0; d + 1 < bounds.size(); ++d)
        if (bounds[d].lo != bounds_[d].lo || bounds[d].hi != bounds_[d].hi) raise(err::subscript);
    if (bounds.back().lo != bounds_.back().lo) raise(err::subscript);
    // The last index varies slowest, so the old cells stay in place in front.
    std::vector<Variant> old = std::move(cells_);
    redim(std::move(bounds));
    for (std::size_t i = 0; i < old.size() && i < cells_.size(); ++i) cells_[i] = std::move(old[i]);
}

std::size_t VarArray::offset(std::initializer_list<Long> index) const {
    if (index.size() != bounds_.size()) raise(err::subscript);
    std::size_t at = 0, stride = 1;
    auto b = bounds_.begin();
    for (const Long i : index) {
        if (i < b->lo || i > b->hi) raise(err::subscript);
        at += static_cast<std::size_t>(static_cast<std::int64_t>(i) - b->lo) * stride;
        stride *= static_cast<std::size_t>(static_cast<std::int64_t>(b->hi) - b->lo + 1);
        ++b;
    }
    return at;
}

const Variant& VarArray::get(std::initializer_list<Long> index) const { return cells_[offset(index)]; }

void VarArray::set(std::initializer_list<Long> index, const Variant& value) {
    Variant& cell = cells_[offset(index)];
    cell = convert_to(value, elem_);
}

VarArray make_array(VarType element, Long lo, Long hi) { return VarArray(element, {{lo, hi}}); }

VarArray make_text_array(const std::vector<std::string>& from_index_1) {
    VarArray a(VarType::String, {{0, static_cast<Long>(from_index_1.size())}});
    for (std::size_t i = 0; i < from_index_1.size(); ++i) a.set({static_cast<Long>(i + 1)}, from_index_1[i]);
    return a;
}

VarArray make_array2(VarType element, Long hi1, Long hi2) { return VarArray(element, {{0, hi1}, {0, hi2}}); }

}  // namespace rt
