/*
 * Converts a set of input screens between readable source text, ScreenDefinition objects and the
 * bytes of the screen file. Parsing cuts each line into words and hands them to the reader for a
 * screen, an item or a rule; the listing functions write the same grammar back, and both
 * directions share the kind and flag tables. The encoder and decoder walk the same values in the
 * same order, so they must change together. Malformed source or a wrong header raises error 13 at
 * once, while check_screens gathers content faults as messages and has to be called separately.
 */
#include "desk/screens/format/screen_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The first value in the file; decode_screens refuses a file that begins with another.
constexpr rt::Integer kFileId = 1700;
// Version 4 added detail buttons; a version 3 file has the same layout without them.
constexpr rt::Integer kFileVersion = 4;
// Files from this version up to kFileVersion go through one and the same reading loop. A new
// version with a different layout needs a branch on the version in decode_screens, or this bound
// raised to match.
constexpr rt::Integer kFirstReadVersion = 3;

// Ties a stored kind number to its source word. A kind without a row here can be neither parsed
// nor decoded.
struct KindWord {
    rt::Integer kind;
    const char* word;
    int limit;  // controls of the kind one screen may carry
};
// A new kind also needs a decision in unbound_kind and list_kind, which steer the checks. The
// limits are applied by check_items, not while parsing.
constexpr KindWord kKinds[] = {
    {kItemText, "text", 101}, {kItemAmount, "amount", 101}, {kItemList, "list", 101},
    {kItemCheck, "check", 101}, {kItemNotes, "notes", 26}, {kItemLabel, "label", 200},
    {kItemCombo, "combo", 51}, {kItemListBox, "listbox", 51}, {kItemOption, "option", 101},
    {kItemDynamic, "dynamic", 21}, {kItemButton, "button", 51},
};

// Flag values must be separate bits, because item_line joins them with OR and item_text tests them
// one by one.
struct FlagWord {
    rt::Integer flag;
    const char* word;
};
constexpr FlagWord kFlags[] = {
    {kFlagPlain, "plain"}, {kFlagBirthDate, "birthdate"}, {kFlagSpouseBirthDate, "spousebirthdate"}};

// Gives null for an unknown kind. item_text and check_items use the result directly, so they rely
// on sets whose kinds came through item_line or decode_screens, which both refuse unknown ones.
const KindWord* kind_of(rt::Integer kind) {
    for (const KindWord& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

const KindWord* kind_named(const std::string& word) {
    for (const KindWord& k : kKinds)
        if (word == k.word) return &k;
    return nullptr;
}

// Raises and does not return, so the callers may use a checked pointer or index right after the
// test without a return of their own.
[[noreturn]] void bad_source(int line, const std::string& why) {
    rt::raise(13, "Screens", "line " + std::to_string(line) + ": " + why);
}

// Words of a source line; a quoted caption is one word that keeps its quotes.
std::vector<std::string> words(std::string_view line, int number) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '"') {
            // The search starts behind the opening quote and knows no escape, so a caption cannot
            // contain a quote itself. Blanks inside the quotes stay part of the word.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) bad_source(number, "a caption without its closing quote");
            out.emplace_back(line.substr(i, end - i + 1));
            i = end + 1;
        } else {
            // A bare word runs to the next blank, so a quote in its middle opens no caption: a"b
            // c" gives the two words a"b and c".
            const std::size_t end = line.find_first_of(" \t", i);
            out.emplace_back(line.substr(i, end == std::string_view::npos ? line.size() - i : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return out;
}

// The first character is enough to look at, because words() yields a word starting with a quote
// only when it found the closing one.
bool quoted(const std::string& word) { return word.size() >= 2 && word.front() == '"'; }

// Takes off the two quotes, so "" gives an empty text. The index is checked here, which lets
// callers step past the last word and get an error naming the line.
std::string caption_word(const std::vector<std::string>& w, std::size_t i, int line) {
    if (i >= w.size() || !quoted(w[i])) bad_source(line, "a quoted text is missing");
    return w[i].substr(1, w[i].size() - 2);
}

// Checks the index like caption_word, so "field" as the last word of a line is reported as a
// missing number.
rt::Integer number_word(const std::vector<std::string>& w, std::size_t i, int line) {
    if (i >= w.size() || !rt::IsNumeric(w[i])) bad_source(line, "a number is missing");
    return rt::CInt(rt::Val(w[i]));
}

// "screen <n> "<name>" help <h>"
ScreenDefinition screen_line(const std::vector<std::string>& w, int line) {
    // The quoted name counts as one word whatever blanks it holds, which makes a complete line
    // exactly five words. Items and rules start empty and are filled by the lines that follow.
    if (w.size() != 5 || w[3] != "help") bad_source(line, "expected: screen <number> \"<name>\" help <topic>");
    return {number_word(w, 1, line), caption_word(w, 2, line), number_word(w, 4, line), {}, {}};
}

// Returns 0 for a word that is no flag. item_line uses the result as a yes or no, so no flag may
// have the value 0.
rt::Integer flag_named(const std::string& word) {
    for (const FlagWord& f : kFlags)
        if (word == f.word) return f.flag;
    return 0;
}

// "<kind> [field <f>] at <left> <top> size <width> <height> [format <c> | slot <s>] [flags] ["<caption>"]"
ScreenItem item_line(const std::vector<std::string>& w, int line) {
    // The first word exists because parse_screen_source skips blank lines before splitting.
    const KindWord* kind = kind_named(w[0]);
    if (!kind) bad_source(line, "unknown item kind '" + w[0] + "'");
    ScreenItem item;
    item.kind = kind->kind;
    // The parts may come in any order, and a repeated one overwrites the earlier value, except
    // flags, which add up. Each keyword moves the index over the numbers it takes, so the loop
    // resumes at the next keyword.
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "field") {
            item.field = number_word(w, ++i, line);
        } else if (w[i] == "at") {
            item.left = number_word(w, ++i, line);
            item.top = number_word(w, ++i, line);
        } else if (w[i] == "size") {
            item.width = number_word(w, ++i, line);
            item.height = number_word(w, ++i, line);
        } else if (w[i] == "format" || w[i] == "slot" || w[i] == "code") {
            // The three keywords fill the same member, and the item's kind decides what the number
            // means. The listing picks the keyword by kind, so an amount written with "slot 2" is
            // listed as "format 2".
            item.format = number_word(w, ++i, line);
        } else if (flag_named(w[i])) {
            // A quoted caption "plain" is not mistaken for the flag, since its word still carries
            // the quotes.
            item.flags |= flag_named(w[i]);
        } else if (quoted(w[i])) {
            item.caption = caption_word(w, i, line);
        } else {
            bad_source(line, "unexpected '" + w[i] + "'");
        }
    }
    return item;
}

// "rule <show|hide> field <f> when field <g> <is|isnot> "<value>""
ScreenRule rule_line(const std::vector<std::string>& w, int line) {
    // The word count is tested first, so the fixed positions up to 8 can be read without further
    // checks.
    if (w.size() != 9 || (w[1] != "show" && w[1] != "hide") || w[2] != "field" || w[4] != "when" ||
        w[5] != "field" || (w[7] != "is" && w[7] != "isnot"))
        bad_source(line, "expected: rule <show|hide> field <f> when field <g> <is|isnot> \"<value>\"");
    return {w[1] == "show" ? kRuleShow : kRuleHide, number_word(w, 3, line), number_word(w, 6, line), w[7] == "is",
            caption_word(w, 8, line)};
}

// Writes the nine words rule_line expects. The indent is only for the reader, as words() skips
// leading blanks.
std::string rule_text(const ScreenRule& r) {
    std::ostringstream out;
    out << "  rule " << (r.action == kRuleShow ? "show" : "hide") << " field " << r.target << " when field " << r.test
        << (r.equal ? " is" : " isnot") << " \"" << r.value << "\"";
    return out.str();
}

std::string item_text(const ScreenItem& item) {
    std::ostringstream out;
    out << "  " << kind_of(item.kind)->word;
    // A label may carry a field so that a rule on that field reaches the caption too. Unbound
    // kinds therefore show the field only when it is set, while bound kinds show it even when it
    // is 0.
    if (!unbound_kind(item.kind) || item.field != 0) out << " field " << item.field;
    out << " at " << item.left << " " << item.top << " size " << item.width << " " << item.height;
    if (item.kind == kItemAmount) out << " format " << item.format;
    if (item.kind == kItemDynamic) out << " slot " << item.format;
    if (item.kind == kItemButton) out << " code " << item.format;
    for (const FlagWord& f : kFlags)
        if (item.flags & f.flag) out << " " << f.word;
    // An empty caption is left out and reads back as empty, the default.
    if (!item.caption.empty()) out << " \"" << item.caption << "\"";
    return out.str();
}

// The codes a detail button acts on: a sub-screen, a yearly schedule, the allocation and
// occupation lists, a view, a sub-screen with a calculation after it, and on sub-screens
// the industry list and the loan collateral table.
bool detail_code(rt::Integer code) {
    // The lower bounds keep the remainder at 1 or more: 2501 stands for screen 1 and 2700 for
    // screen 200. Code 3201 would be screen 201 and is refused, as is 2050, which falls between
    // the ranges.
    return (code >= 1 && code <= kLastScreen) || (code >= 2000 && code <= 2049) || (code >= 2080 && code <= 2083) ||
           code == 2086 || code == 4001 || (code > 2500 && code - 2500 <= kLastScreen) ||
           (code > 3000 && code - 3000 <= kLastScreen);
}

// Adds messages in a fixed order: items as they stand, then rules, then limits by ascending kind
// number, because the counts sit in an ordered map.
void check_items(const ScreenDefinition& s, const std::set<rt::Integer>& lists, std::vector<std::string>& faults) {
    const std::string where = "screen " + std::to_string(s.number) + ": ";
    std::map<rt::Integer, int> counts;
    for (const ScreenItem& item : s.items) {
        // Counted before unbound kinds are skipped below, so labels and buttons have their limits
        // checked as well.
        ++counts[item.kind];
        if (item.kind == kItemDynamic && (item.format < 1 || item.format > kLastLabelSlot))
            faults.push_back(where + "a dynamic label's slot " + std::to_string(item.format) + " is not 1 to " +
                             std::to_string(kLastLabelSlot));
        if (item.kind == kItemButton && !detail_code(item.format))
            faults.push_back(where + "a button's detail code " + std::to_string(item.format) + " opens nothing");
        if (item.kind == kItemButton && rt::Trim(item.caption).empty())
            faults.push_back(where + "a button without a caption");
        if (unbound_kind(item.kind)) continue;
        // The list check hangs on this one by an else, so a field number out of range gives one
        // message and not two.
        if (item.field < 1 || item.field > kLastField)
            faults.push_back(where + "field " + std::to_string(item.field) + " is not a client field (1 to 999)");
        else if (list_kind(item.kind) && !lists.count(item.field) && !supplied_list_field(item.field))
            faults.push_back(where + "the list of field " + std::to_string(item.field) + " has no entries");
    }
    for (const ScreenRule& r : s.rules) {
        // Only a bound item counts as showing the field; a label that merely names it does not.
        // The tested field need not be on the screen, only within the client fields.
        const bool shown = std::any_of(s.items.begin(), s.items.end(), [&](const ScreenItem& i) {
            return !unbound_kind(i.kind) && i.field == r.target;
        });
        if (!shown) faults.push_back(where + "a rule names field " + std::to_string(r.target) + ", which it does not show");
        if (r.test < 1 || r.test > kLastField)
            faults.push_back(where + "a rule tests field " + std::to_string(r.test) + ", not a client field (1 to 999)");
    }
    for (const auto& [kind, count] : counts) {
        const KindWord* k = kind_of(kind);
        if (count > k->limit)
            faults.push_back(where + std::to_string(count) + " " + k->word + " items, at most " +
                             std::to_string(k->limit));
    }
}

}  // namespace

bool supplied_list_field(rt::Integer field) {
    return field == cf::State || field == cf::PlanType || field == cf::ProductName || field == cf::AgentName ||
           field == cf::ConceptName;
}

bool unbound_kind(rt::Integer kind) { return kind == kItemLabel || kind == kItemDynamic || kind == kItemButton; }

bool list_kind(rt::Integer kind) {
    return kind == kItemList || kind == kItemCombo || kind == kItemListBox || kind == kItemOption;
}

// The order of these writes is the file format. Each list is preceded by its length as an
// rt::Integer, so the length must fit that type.
std::string encode_screens(const ScreenSet& screens) {
    rt::ByteWriter out;
    out.put(kFileId);
    out.put(kFileVersion);
    out.put(static_cast<rt::Integer>(screens.size()));
    for (const ScreenDefinition& s : screens) {
        out.put(s.number);
        out.put_string(s.name);
        out.put(s.help);
        out.put(static_cast<rt::Integer>(s.items.size()));
        for (const ScreenItem& i : s.items) {
            // The flags go before the caption, although the struct declares them after it;
            // decode_screens reads them in this order.
            for (rt::Integer v : {i.kind, i.field, i.left, i.top, i.width, i.height, i.format, i.flags}) out.put(v);
            out.put_string(i.caption);
        }
        out.put(static_cast<rt::Integer>(s.rules.size()));
        for (const ScreenRule& r : s.rules) {
            for (rt::Integer v : {r.action, r.target, r.test}) out.put(v);
            out.put(r.equal);
            out.put_string(r.value);
        }
    }
    return out.take();
}

ScreenSet decode_screens(std::string_view bytes) {
    rt::ByteReader in(bytes);
    const rt::Integer id = in.read<rt::Integer>();
    const rt::Integer version = in.read<rt::Integer>();
    if (id != kFileId || version < kFirstReadVersion || version > kFileVersion)
        rt::raise(13, "Screens", "not a screen definition file");
    // A negative count becomes an empty list. Cast straight to an unsigned size it would ask for
    // an enormous vector.
    ScreenSet screens(static_cast<std::size_t>(std::max<rt::Integer>(0, in.read<rt::Integer>())));
    for (ScreenDefinition& s : screens) {
        in.get(s.number);
        s.name = in.get_string();
        in.get(s.help);
        s.items.resize(static_cast<std::size_t>(std::max<rt::Integer>(0, in.read<rt::Integer>())));
        for (ScreenItem& i : s.items) {
            for (rt::Integer* v : {&i.kind, &i.field, &i.left, &i.top, &i.width, &i.height, &i.format, &i.flags})
                in.get(*v);
            // The workbench would build it as a label, but nothing could list it.
            if (!kind_of(i.kind)) rt::raise(13, "Screens", "an item of unknown kind " + std::to_string(i.kind));
            i.caption = in.get_string();
        }
        s.rules.resize(static_cast<std::size_t>(std::max<rt::Integer>(0, in.read<rt::Integer>())));
        for (ScreenRule& r : s.rules) {
            for (rt::Integer* v : {&r.action, &r.target, &r.test}) in.get(*v);
            in.get(r.equal);
            r.value = in.get_string();
        }
    }
    return screens;
}

ScreenSet parse_screen_source(std::string_view text) {
    ScreenSet screens;
    int number = 0;
    // Dropping carriage returns lets both kinds of line ending work. Blank lines and comments are
    // counted too, so an error names the line as an editor shows it.
    for (const std::string& raw : rt::Split(rt::Replace(text, "\r", ""), "\n")) {
        ++number;
        // Blanks are spaces or tabs: a line of tabs is empty too.
        const std::size_t start = raw.find_first_not_of(" \t");
        // Comments are passed over before the line is split, so an unpaired quote in one raises
        // nothing. A "#" further along a line is ordinary text.
        if (start == std::string::npos || raw[start] == '#') continue;
        const std::vector<std::string> w = words(raw, number);
        if (w[0] == "screen") {
            screens.push_back(screen_line(w, number));
            continue;
        }
        // Items and rules attach to the latest screen, and back() on an empty vector is undefined.
        if (screens.empty()) bad_source(number, "an item before the first screen");
        if (w[0] == "rule")
            screens.back().rules.push_back(rule_line(w, number));
        else
            screens.back().items.push_back(item_line(w, number));
    }
    return screens;
}

// Writes a screen's items first and then its rules, even where the source mixed them. Comments and
// blank lines are not part of the set and do not come back.
std::string screen_source_text(const ScreenSet& screens) {
    std::ostringstream out;
    for (const ScreenDefinition& s : screens) {
        out << "screen " << s.number << " \"" << s.name << "\" help " << s.help << "\n";
        for (const ScreenItem& item : s.items) out << item_text(item) << "\n";
        for (const ScreenRule& rule : s.rules) out << rule_text(rule) << "\n";
    }
    return out.str();
}

std::vector<std::string> check_screens(const ScreenSet& screens, const std::vector<rt::Integer>& list_fields) {
    std::vector<std::string> faults;
    const std::set<rt::Integer> lists(list_fields.begin(), list_fields.end());
    std::set<rt::Integer> seen;
    for (const ScreenDefinition& s : screens) {
        if (s.number < 1 || s.number > kLastScreen)
            faults.push_back("screen " + std::to_string(s.number) + " is not numbered 1 to 200");
        // The insertion fails when the number was seen before, so the message comes at the
        // repeated screen, whose items are still checked.
        if (!seen.insert(s.number).second) faults.push_back("screen " + std::to_string(s.number) + " is defined twice");
        check_items(s, lists, faults);
    }
    return faults;
}

}  // namespace desk
