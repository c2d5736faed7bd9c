#pragma once
// The carrier's screen definitions: each input screen's number, name, help topic and items
// (input controls bound to a client field, and labels). Stored in the company folder as
// Screens.dat; written from a readable source by the start-up data compiler and listed
// back in that source form.
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/core/client_fields.h"
#include "runtime/basic_types.h"

namespace desk {

// Item kinds: the character codes of their letters.
inline constexpr rt::Integer kItemText = 83;    // S: a text field (Fld)
inline constexpr rt::Integer kItemAmount = 73;  // I: an amount field with a display format (Fld)
inline constexpr rt::Integer kItemList = 76;    // L: a choice list (List1)
inline constexpr rt::Integer kItemCheck = 67;   // C: a Yes/No check box (CheckBx)
inline constexpr rt::Integer kItemNotes = 77;   // M: a multi-line text (MultFld)
inline constexpr rt::Integer kItemLabel = 84;   // T: a caption, bound to no field
inline constexpr rt::Integer kItemCombo = 69;   // E: an editable, sorted list (List2)
inline constexpr rt::Integer kItemListBox = 66; // B: a list box (List3); plan, concept and product
inline constexpr rt::Integer kItemOption = 82;  // R: option buttons, one per list entry (RadioButton)
inline constexpr rt::Integer kItemDynamic = 68; // D: a label showing a text slot (format: the slot)
inline constexpr rt::Integer kItemButton = 75;  // K: a detail button (ButtonCmd; format: the detail code)

// Item flags.
inline constexpr rt::Integer kFlagPlain = 1;            // a dynamic label not in bold
inline constexpr rt::Integer kFlagBirthDate = 2;        // a text field holding the insured's date of birth
inline constexpr rt::Integer kFlagSpouseBirthDate = 4;  // ... the second insured's

inline constexpr rt::Integer kLastScreen = 200;
inline constexpr rt::Integer kLastField = cf::LastField;
inline constexpr rt::Integer kLastLabelSlot = 20;
inline constexpr const char* kScreenFileName = "Screens.dat";

struct ScreenItem {
    rt::Integer kind = kItemLabel;
    rt::Integer field = 0;
    rt::Integer left = 0, top = 0, width = 0, height = 0;
    rt::Integer format = 0;  // an amount field's display format, a dynamic label's slot, a button's detail code
    std::string caption{};   // a label's text, a check box's caption
    rt::Integer flags = 0;
    bool operator==(const ScreenItem&) const = default;
};

// A rule of the screen's script: show or hide the items of one field by another field's value.
inline constexpr rt::Integer kRuleShow = 1;
inline constexpr rt::Integer kRuleHide = 2;
struct ScreenRule {
    rt::Integer action = kRuleHide;
    rt::Integer target = 0;  // the items of this field (labels captioning it too)
    rt::Integer test = 0;    // the field whose value decides
    bool equal = true;       // "is" or "isnot"
    std::string value;       // compared trimmed and ignoring case
    bool operator==(const ScreenRule&) const = default;
};

struct ScreenDefinition {
    rt::Integer number = 0;
    std::string name;
    rt::Integer help = 0;
    std::vector<ScreenItem> items;
    std::vector<ScreenRule> rules;
    bool operator==(const ScreenDefinition&) const = default;
};

using ScreenSet = std::vector<ScreenDefinition>;

std::string encode_screens(const ScreenSet& screens);
// A file that is not a screen file raises 62 (read past its end) or 13 (a wrong header).
ScreenSet decode_screens(std::string_view bytes);

// The readable source: one "screen" line per screen, its items and rules indented below it.
ScreenSet parse_screen_source(std::string_view text);
std::string screen_source_text(const ScreenSet& screens);

// What a screen set must hold: numbers 1 to 200 each once, fields 1 to 999 for input
// items, a caption and a detail code the buttons act on for every detail button, at most as many controls of a kind as a screen can carry, a source for every
// list (a choice-list field, or one of the fields whose entries the workbench supplies),
// and rules about fields the screen shows.
// One message per fault; none when the set is sound.
std::vector<std::string> check_screens(const ScreenSet& screens, const std::vector<rt::Integer>& list_fields);

// Fields whose list the workbench fills itself: state, plan, product, agent, concept.
bool supplied_list_field(rt::Integer field);
// Kinds whose entries come from a list.
bool list_kind(rt::Integer kind);
// Kinds bound to no client field.
bool unbound_kind(rt::Integer kind);

}  // namespace desk
