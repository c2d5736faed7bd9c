#pragma once
// Variant and the automation array it can hold: a value of any scalar type, Null, Empty, or
// an array of any number of dimensions and bounds whose cells are variants or one fixed type.
// Outside callers hand arrays over this way, so the libraries that take them can ask for their
// shape (no bounds yet, one, two or more dimensions) and store into them with the conversion
// of the array's element type.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/basic_types.h"

namespace rt {

// VarType codes of the types a variant or an array's cells can have.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    String = 8,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Array = 0x2000,
};

class VarArray;

class Variant {
public:
    Variant() = default;
    Variant(Integer v) : v_(v) {}
    Variant(Long v) : v_(v) {}
    Variant(Single v) : v_(v) {}
    Variant(Double v) : v_(v) {}
    Variant(bool v) : v_(v) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(VarArray a);

    Variant(const Variant& o);
    Variant(Variant&&) noexcept = default;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&&) noexcept = default;
    ~Variant();

    static Variant null();
    // An error value (CVErr): the error number it carries, with no error raised.
    static Variant error_value(Long number);

    VarType type() const;
    bool is_empty() const { return v_.index() == 0; }
    bool is_null() const { return v_.index() == 1; }
    bool is_array() const { return v_.index() == 8; }
    bool is_text() const { return v_.index() == 7; }
    bool is_error() const { return v_.index() == 9; }
    // The number of an error value; any other variant raises 13.
    Long error_number() const;

    // The array held; a variant without an array raises 13.
    VarArray& array();
    const VarArray& array() const;

    // CStr: Empty gives "", Null raises 94, an array raises 13, an error value "Error n".
    std::string text() const;
    // CDbl: Empty is 0, a text must be numeric (else 13), Null raises 94, an array or an
    // error value 13.
    double number() const;

private:
    struct NullTag {};
    struct ErrorTag {
        Long number;
    };
    std::variant<std::monostate, NullTag, Integer, Long, Single, Double, bool, std::string,
                 std::unique_ptr<VarArray>, ErrorTag>
        v_;
};

// The value converted to `type` as an assignment to a typed variable converts it
// (to String: CStr; to a number: CInt, CLng, CSng, CDbl; Variant: unchanged).
Variant convert_to(const Variant& value, VarType type);

// An automation array. Without bounds it is a dynamic array that was never sized.
// Cells are kept as the runtime keeps arrays: the first index varies fastest.
class VarArray {
public:
    struct Bound {
        Long lo, hi;
    };

    explicit VarArray(VarType element = VarType::Variant) : elem_(element) {}
    VarArray(VarType element, std::vector<Bound> bounds);

    VarType element_type() const { return elem_; }
    // 0 for an array without bounds.
    int dimensions() const { return static_cast<int>(bounds_.size()); }
    // Dimension 1 is the first; a dimension the array lacks raises 9.
    Long lbound(int dim = 1) const;
    Long ubound(int dim = 1) const;

    // ReDim: new bounds, every cell back to its type's default.
    void redim(std::vector<Bound> bounds);
    // ReDim Preserve: only the upper bound of the last dimension may change (else 9).
    void redim_preserve(std::vector<Bound> bounds);

    // A cell; an index outside the bounds, or the wrong number of them, raises 9.
    const Variant& get(std::initializer_list<Long> index) const;
    // Stores with the conversion of the element type.
    void set(std::initializer_list<Long> index, const Variant& value);

    const Variant& operator()(Long i) const { return get({i}); }
    const Variant& operator()(Long i, Long j) const { return get({i, j}); }

private:
    std::size_t offset(std::initializer_list<Long> index) const;
    Variant blank() const;

    VarType elem_;
    std::vector<Bound> bounds_;
    std::vector<Variant> cells_;
};

// A one-dimensional array lo..hi of `element` cells, and of texts with the values given
// from index 1 on (index 0 left empty): the shapes most callers hand over.
VarArray make_array(VarType element, Long lo, Long hi);
VarArray make_text_array(const std::vector<std::string>& from_index_1);
VarArray make_array2(VarType element, Long hi1, Long hi2);

}  // namespace rt
