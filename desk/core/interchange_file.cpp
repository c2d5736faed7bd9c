#include "desk/core/interchange_file.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/agent_database.h"
#include "desk/core/batch_folder.h"
#include "desk/core/batch_log.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/client_defaults.h"
#include "desk/core/client_index.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/face_schedule.h"
#include "desk/core/interchange/interchange_lines.h"
#include "desk/core/item_line.h"
#include "desk/core/program_startup.h"
#include "desk/core/run_preparation.h"
#include "desk/core/user_paths.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "runtime/convert.h"
#include "runtime/flush_together.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace desk {

rt::Array<rt::Integer> g_aryBatchClients(1, kMaxBatchClients);
bool g_blnCreateBridge = false;
bool g_blnActionSeen = false;
std::function<void(rt::Integer, rt::Integer)> g_clientAddedToBatch;

namespace {

constexpr int kFundSlots = cf::FirstRunPositions;
constexpr int kMaxAgentField = af::LastField;

struct KeyField {
    const char* key;
    rt::Integer field;
};

const KeyField kClientFields[] = {
    {"CLIENTAGE", cf::IssueAge},
    {"CLIENTSEX", cf::Sex},
    {"CLIENTSMOKER", cf::RateClass},
    {"STATE", cf::State},
    {"HOMESTATE", cf::State},
    {"FACEAMOUNT", cf::FaceAmount},
    {"PLANNAME", cf::PlanType},
    {"PRODUCTNAME", cf::ProductName},
    {"PAYMENTTYPE", cf::PremiumType},
    {"PAYMENTMODE", cf::PremiumMode},
    {"PAYPREMIUMUNTIL", cf::PayPremiumsTo},
    {"FACEOPTION", cf::FaceOption},
    {"SPOUSEFIRSTNAME", cf::SecondName},
    {"SPOUSEAGE", cf::SecondAge},
    {"SPOUSESEX", cf::SecondSex},
    {"SPOUSESMOKER", cf::SecondRateClass},
    {"FUNDNUMBERS", cf::FundPairFirst},
    {"FUNDALLOCATIONS", cf::FundPairFirst + 1},
};

const KeyField kAgentFields[] = {
    {"AGENTTITLE", af::Title},
    {"AGENTBUSINESSNAME", af::BusinessName},
    {"AGENTADDRESSLINE1", af::AddressLine1},
    {"AGENTADDRESSLINE2", af::AddressLine2},
    {"AGENTPHONE", af::WorkPhone},
    {"AGENTFAX", af::WorkFax},
    {"AGENTNUMBER", af::AgentNumber},
    {"AGENTBROKERNUMBER", af::BrokerDealer},
};

const KeyField kScheduleKeys[] = {
    {"FACEAMOUNTDETAIL", 1}, {"FACEOPTIONDETAIL", 2}, {"PREMIUMDETAIL", 3},
    {"LOANDETAIL", 4},       {"WITHDRAWALDETAIL", 5}, {"INTERESTRATEDETAIL", 6},
};

const KeyField kActions[] = {
    {"NONE", kBatchNone}, {"VIEW", kBatchView}, {"PRINT", kBatchPrint},   {"FILE", kBatchFile},
    {"EDIT", kBatchEdit}, {"GUIDELINES", kBatchGuidelines}, {"XML", kBatchXml}, {"PDF", kBatchPdf},
};

template <std::size_t N>
rt::Integer find_key(const KeyField (&table)[N], const std::string& key) {
    for (const KeyField& k : table)
        if (key == k.key) return k.field;
    return 0;
}

// COLUMN7DETAIL .. COLUMN15DETAIL and the named details: the schedule column, else 0.
rt::Integer schedule_column(const std::string& key) {
    if (const rt::Integer named = find_key(kScheduleKeys, key)) return named;
    for (rt::Integer c = 7; c <= 15; ++c)
        if (key == "COLUMN" + std::to_string(c) + "DETAIL") return c;
    return 0;
}

bool is_yes(const std::string& value) { return rt::UCase(value) == "YES"; }

// A 16-bit setting, or nothing when the value does not fit.
std::optional<rt::Integer> integer_value(const std::string& value) {
    const double v = std::round(number_of(value));
    if (v < -32768 || v > 32767) return std::nullopt;
    return static_cast<rt::Integer>(v);
}

bool is_company_set_up(rt::Integer number) {
    if (number < 1 || number > 29) return false;
    try {
        return !rt::Trim(engine::read_company_record(ProgDir + "\\CMP.OPT", number).CompanyCode).empty();
    } catch (const rt::Error&) {
        return false;
    }
}

// The catalogue's own spelling of a product name; the name itself when it is not offered.
// fault: the text the catalogue pairs with the product ("VESTARO SERIES II") went into the
// product field, where no look-up by product name finds it: the client ran as no product.
// The name is kept, in the catalogue's spelling.
std::string catalogue_product_name(const std::string& value) {
    const std::string wanted = rt::UCase(rt::Trim(value));
    for (const PlanRecord& plan : g_aryPlans)
        for (const ProductEntry& product : plan.Products)
            if (rt::UCase(rt::Trim(product.Name)) == wanted) return rt::Trim(product.Name);
    if (!g_blnPlanFile && g_aryProducts.allocated())
        for (rt::Long r = g_aryProducts.lbound(1); r <= g_aryProducts.ubound(1); ++r)
            if (rt::UCase(g_aryProducts(r, 0)) == wanted) return g_aryProducts(r, 0);
    return value;
}

// How many items SplitCsvLine finds in a line when its table does not end first. fault: a
// detail of more items ran past the item table and ended the read on a subscript error; it is
// refused and logged.
constexpr rt::Long kMaxLineItems = 150;
rt::Long item_count(const std::string& line) { return static_cast<rt::Long>(rt::split_items(line).size()); }

// A refused line as the log quotes it: a value of any length is cut to what a reader needs.
std::string cut_for_log(const std::string& text) {
    constexpr std::size_t kShownValue = 60;
    return text.size() <= kShownValue ? text : text.substr(0, kShownValue) + "...";
}
std::string quoted_line(const KeyLine& k) { return k.head + cut_for_log(k.value); }
std::string quoted_text(const std::string& text) { return "\"" + cut_for_log(text) + "\""; }

// A line in brackets of letters, digits, "_" and blanks: "[CLIENT]", "[Suite 5]".
bool names_a_section(const std::string& line) {
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
    for (std::size_t i = 1; i + 1 < line.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(line[i])) && line[i] != '_' && line[i] != ' ') return false;
    return true;
}

// The first line may follow an editor's UTF-8 mark. fault: before a first [AGENT] it made the
// agent's keys a client's.
std::string without_mark(const std::string& line) {
    return line.starts_with("\xEF\xBB\xBF") ? line.substr(3) : line;
}

// A line without "=" is a section line, a blank line too: it completes the pending client or
// agent, and starts an agent section when it begins "[AGENT", else a client section. Three
// kinds of line are read otherwise:
// - a line after a line break other than the file's own, following a value, goes on that value
//   (a partner's value holding a line break: "1 Main St" LF "[Suite 5]" in a file of CR LF
//   lines), see interchange_lines; the sections this program reads ([SYSTEM], [CLIENT...],
//   [AGENT...] of letters, digits and "_") are never part of a value;
// - a line in brackets of another name ("[EDIT]" of the web session's file, "[Suite 5]") starts
//   a section nobody reads, whose values are logged by line (InterchangeCall::process);
// - a section that names no client or agent gives its values to nobody (complete_client).
// fault: the values of a section that named nobody went on to the next named client: a client
// whose value held "[Suite 5]" on a line of its own gave the rest of her values to the client
// after her. They are refused by their lines and logged instead.
bool is_section_line(const std::string& raw) {
    const std::string line = without_mark(raw);
    if (!names_a_section(line)) return false;
    const std::string name = rt::UCase(rt::Trim(line.substr(1, line.size() - 2)));
    const auto named = [&name](std::string_view section) {
        if (!name.starts_with(section)) return false;
        for (std::size_t i = section.size(); i < name.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '_') return false;
        return true;
    };
    return name == "SYSTEM" || named("CLIENT") || named("AGENT");
}
bool is_agent_section_line(const std::string& line) { return rt::UCase(rt::Left(without_mark(line), 6)) == "[AGENT"; }

// A line in brackets that names a section nobody reads ("[EDIT]" of the web session's file).
bool names_another_section(const std::string& line) {
    return names_a_section(without_mark(line)) && !is_section_line(line) && !is_agent_section_line(line);
}

// A line as the reader takes it, trimmed: the line breaks and blanks a continued value ends in
// (its blank lines after a break not the file's own) are no part of it.
std::string taken_text(const std::string& raw) {
    const std::size_t end = raw.find_last_not_of(" \r\n");
    return rt::Trim(end == std::string::npos ? std::string() : raw.substr(0, end + 1));
}

// One line as the reader takes it: a key line with the lines that continue its value (a
// value holding a line break, as a partner program may write one), and the number of the
// file's line it starts on.
struct InterchangeLine {
    std::string text;
    rt::Long number = 0;
};

// The file's lines, a line that follows a key line (or the lines that continue it) after a
// line break other than the file's own joined to it with that break, which the stored value
// turns into a blank (a line break in the notes), unless it is a key line or a section this
// program reads. Every other line, blank lines included, is a line of its own.
std::vector<InterchangeLine> interchange_lines(std::string_view bytes) {
    std::vector<InterchangeLine> lines;
    bool continues_value = false;     // the last line taken is a key line
    std::size_t end_of_last = 0;      // of the last line taken
    // The file's own break: CR LF when it holds one (what this program writes back), else the
    // first line's.
    const rt::TextLine first = rt::line_at(bytes, 0);
    const std::string_view file_break = bytes.find("\r\n") != std::string_view::npos
                                            ? std::string_view("\r\n")
                                            : bytes.substr(first.text.size(), first.next - first.text.size());
    rt::Long number = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const rt::TextLine line = rt::line_at(bytes, pos);
        ++number;
        const std::string trimmed = rt::Trim(std::string(line.text));
        const bool key = parse_key_line(trimmed).has_value();
        const bool own_break = bytes.substr(end_of_last, pos - end_of_last) == file_break;
        if (continues_value && !own_break && !key && !is_section_line(trimmed)) {
            lines.back().text += std::string(bytes.substr(end_of_last, pos - end_of_last)) + std::string(line.text);
        } else {
            lines.push_back({std::string(line.text), number});
            continues_value = key;
        }
        end_of_last = pos + line.text.size();
        pos = line.next;
    }
    return lines;
}

bool has_lone_carriage_return(const std::string& bytes) {
    for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1))
        if (bytes.compare(at + 1, 1, "\n") != 0) return true;
    return false;
}

// Marks the file as the program's own so that the next start does not run it again. The
// mark goes where a reader meets it first: into [SYSTEM], or a new [SYSTEM] on top. fault: put
// at the file's end, after its clients, every later start stored those clients again over the
// user's changes before it met the mark. False when the profile writer could not write it.
bool mark_as_own(const std::string& path) {
    std::string bytes = rt::file_exists(path) ? rt::read_file(path) : std::string();
    const std::vector<std::string> lines = rt::split_lines(bytes);
    // The profile writer finds lines by their LF: lines that end in a CR alone get CR LF first.
    if (has_lone_carriage_return(bytes)) {
        write_interchange_lines(path, lines);
        bytes = rt::read_file(path);
    }
    for (const std::string& line : lines)
        if (rt::UCase(rt::Trim(line)) == "[SYSTEM]") {
            return plat::WritePrivateProfileString("SYSTEM", "FileCreatedBy", "Kest", path);
        }
    rt::replace_file(path, "[SYSTEM]\r\nFileCreatedBy=Kest\r\n" + bytes);
    return true;
}

// The keys that set the batch as a whole, or the company its clients are added to.
bool is_setting(const std::string& key) {
    static const char* const kSettings[] = {"ACTION",      "INTERNET",    "MARGINS",           "CREATEBRIDGE",
                                            "OUTPUTFILE",  "XMLTEMPLATE", "PRINTCOPIES",       "CALCULATIONTIMEOUT",
                                            "COMPANYNUMBER", "FILECREATEDBY"};
    for (const char* k : kSettings)
        if (key == k) return true;
    return false;
}

}  // namespace

rt::Integer clients_runnable_as_added(const std::vector<std::string>& lines) {
    rt::Integer clients = 0;
    bool named = false;   // the section being read names a client
    bool unread = false;  // in a section of another name
    for (const std::string& raw : lines) {
        const std::string line = rt::Trim(raw);
        const std::optional<KeyLine> k = parse_key_line(line);
        if (!k) {
            if (is_agent_section_line(line)) return 0;
            named = false;
            unread = names_another_section(line);
            continue;
        }
        if (unread) continue;
        if (k->key == "CLIENTFIRSTNAME" || k->key == "CLIENTLASTNAME") {
            if (!named) ++clients;
            named = true;
        } else if (is_setting(k->key) && clients > 0) {
            return 0;
        }
    }
    return clients;
}

namespace {

class InterchangeCall {
public:
    // `refusal`: why this call may store nothing; each client and agent of the file is then
    // logged as not added, with the reason, and the file is left unmarked for a later start.
    InterchangeCall(bool saving, rt::Array2<std::string>* rows, std::string refusal = {})
        : saving_(saving), rows_(rows), refusal_(std::move(refusal)) {}

    void run() {
        g_intInterchangeAction = 0;
        LoadAgentIndex();
        // The clients and agents a file adds reach the disk together, before the mark that
        // keeps the file from running again.
        rt::FlushTogether written;
        if (saving_) {
            save();
        } else {
            // fault: a call with an action that completed no client left the count of the call
            // before it, and the web session ran that call's clients again.
            g_intBatchCount = 0;
            ResetClientFields();
            if (!read()) return;
        }
        written.flush();
        finish();
    }

private:
    enum class Section { client, agent };

    // ---- the lines of the file or the array ----

    // The rows of the array, or the lines of the file (with `bytes` its contents).
    std::vector<InterchangeLine> take_lines(std::string* bytes = nullptr) const {
        std::vector<InterchangeLine> lines;
        if (rows_) {
            for (rt::Long r = 1; r <= used_rows(); ++r) lines.push_back({(*rows_)(r, 1) + "=" + (*rows_)(r, 2), r});
            return lines;
        }
        const std::string text = rt::read_file(interchange_path());
        lines = interchange_lines(text);
        if (bytes) *bytes = text;
        return lines;
    }

    rt::Long used_rows() const {
        if (!rows_->allocated()) return 0;
        rt::Long n = 0;
        for (rt::Long r = 1; r <= rows_->ubound(1); ++r)
            if (!(*rows_)(r, 1).empty()) ++n;
        return n;
    }

    // ---- reading ----

    bool read() {
        const rt::Integer opening_company = g_intCompanyNumber;
        std::string bytes;
        const std::vector<InterchangeLine> lines = take_lines(&bytes);
        read_bytes_ = bytes;
        if (!rows_) {
            std::vector<std::string> texts;
            for (const InterchangeLine& line : lines) texts.push_back(line.text);
            if (refusal_.empty()) named_clients_ = clients_runnable_as_added(texts);
        }
        for (const InterchangeLine& line : lines) {
            line_number_ = line.number;
            process(line.text);
            if (own_file_ && !rows_) {
                g_intCompanyNumber = opening_company;
                InitProgram();
                g_intInterchangeAction = 0;
                // fault: the clients completed before the mark stayed listed, and the start ran them
                // as a batch of no action and ended without its window, at every start after it.
                g_intBatchCount = 0;
                return false;
            }
        }
        at_end_ = true;
        note_unread_section();
        complete_client();
        complete_agent();
        return true;
    }

    // ---- saving ----

    void save() {
        if (g_blnActionSeen) return;
        // fault: without a client from the interchange (an automation caller's rows that named
        // none) the current client's name was emptied: it was left unsaved and no longer current.
        // It stays as it is.
        if (!g_strInterchangeClient.empty() && g_strInterchangeClient != g_strClientName) {
            g_aryData(cf::ClientName) = g_strClientName = g_strInterchangeClient;
            FindClientIndex();
            rt::Integer mode = 0;
            if (g_intCurrentClient > 0) LoadClientFile(mode);
        }
        std::vector<InterchangeLine> taken = take_lines();
        if (!rows_ && taken.size() > static_cast<std::size_t>(kMaxInterchangeLines)) {
            plat::MsgBox("The interchange file '" + shown_path(interchange_path()) + "' has more than " +
                             std::to_string(kMaxInterchangeLines) +
                             " lines. The client's values were not written back into it.",
                         plat::vbCritical);
            return;
        }
        std::vector<std::string> lines;
        for (const InterchangeLine& line : taken) lines.push_back(process(line.text));
        if (rows_) {
            for (rt::Long r = 1; r <= static_cast<rt::Long>(lines.size()); ++r) (*rows_)(r, 2) = lines[r - 1];
            return;
        }
        write_interchange_lines(interchange_path(), lines);
    }

    // A field's value as a line of the file holds it: never more than one line. fault: a line
    // break written into a value split its line, and the next read took the rest for a section
    // line and keys of their own.
    static std::string saved_value(rt::Integer field, bool agent) {
        if (agent) return blank_line_breaks(g_aryAgentData(field));
        if (field != cf::FundPairFirst && field != cf::FundPairFirst + 1) return blank_line_breaks(g_aryData(field));
        // fault: a fund list came back as its first fund alone, and read again emptied the client's
        // other funds: it comes back whole, as far as its last fund.
        std::vector<std::string> items;
        for (int slot = 0; slot < kFundSlots; ++slot) items.push_back(blank_line_breaks(g_aryData(field + 2 * slot)));
        while (!items.empty() && items.back().empty()) items.pop_back();
        return rt::Join(items, ",");
    }

    // ---- one line ----

    // Reading: stores what the line gives and returns it unchanged. Saving: returns the
    // line as it is written back.
    std::string process(const std::string& raw) {
        const std::string line = taken_text(raw);
        const std::optional<KeyLine> k = parse_key_line(line);
        if (!k) {
            if (!saving_) {
                note_unread_section();
                section_ == Section::client ? complete_client() : complete_agent();
            }
            section_ = is_agent_section_line(line) ? Section::agent : Section::client;
            section_line_ = line;
            section_number_ = line_number_;
            // A section of another name is read by nobody: none of its values reaches a client.
            if (!saving_ && names_another_section(line)) unread_ = UnreadSection{line, line_number_};
            return raw;
        }
        if (!saving_ && unread_) {
            if (!rt::Trim(k->value).empty()) {
                if (unread_->values++ == 0) unread_->first = line_number_;
                unread_->last = line_number_;
            }
            return raw;
        }
        const bool agent = section_ == Section::agent;
        const rt::Integer field = agent ? agent_key(*k) : client_key(*k);
        if (!saving_) {
            if (field > 0) {
                agent ? store_agent_field(field, k->value) : store_client_field(field, k->value);
                note_value_line(agent, k->value);
            }
            return raw;
        }
        const std::string prefix = rows_ ? std::string() : k->head;
        if (!agent && k->key == "FILECREATEDBY") return prefix + "KEST";
        if (field > 0) return prefix + saved_value(field, agent);
        return rows_ ? k->value : raw;
    }

    // The lines of a section read by nobody that held something, noted once it ends.
    void note_unread_section() {
        if (!unread_) return;
        const UnreadSection u = *unread_;
        unread_.reset();
        if (u.values == 0) return;
        const std::string lines = u.values == 1 ? "its 1 line with a value (line " + std::to_string(u.first) + ") is"
                                                : "its " + std::to_string(u.values) + " lines with a value (lines " +
                                                      std::to_string(u.first) + " to " + std::to_string(u.last) + ") are";
        log_error("Line " + std::to_string(u.line) + " (" + quoted_text(u.header) +
                  ") starts a section this program does not read ([SYSTEM], [CLIENT] and [AGENT] are read); " + lines +
                  " ignored.");
    }

    // Applies the settings, names and details of a client-section key; the field it
    // names, else 0.
    rt::Integer client_key(const KeyLine& k) {
        const std::string& v = k.value;
        if (k.key == "FIELD") {
            return k.index && *k.index >= 1 && *k.index <= cf::LastField ? static_cast<rt::Integer>(*k.index) : 0;
        }
        if (const rt::Integer field = find_key(kClientFields, k.key)) return field;
        if (const rt::Integer column = schedule_column(k.key)) {
            set_schedule(k, column);
            if (!saving_) note_value_line(false, v);
        } else if (k.key == "ACTION") {
            g_blnActionSeen = true;
            g_intInterchangeAction = find_key(kActions, rt::UCase(v));
        } else if (k.key == "INTERNET") {
            g_udtInterchangeRun.internet = is_yes(v);
        } else if (k.key == "MARGINS") {
            // fault: a margin past the single range ended the read on an overflow; the margin
            // before it stays.
            const double margins = number_of(v);
            if (std::fabs(margins) <= 3.4e38) g_udtInterchangeRun.margins = static_cast<rt::Single>(margins);
        } else if (k.key == "CREATEBRIDGE") {
            g_blnCreateBridge = is_yes(v);
        } else if (k.key == "OUTPUTFILE") {
            g_udtInterchangeRun.output_file = v;
        } else if (k.key == "XMLTEMPLATE") {
            g_udtInterchangeRun.xml_template = v;
        } else if (k.key == "PRINTCOPIES") {
            set_integer(k, g_udtInterchangeRun.print_copies);
        } else if (k.key == "CALCULATIONTIMEOUT") {
            set_integer(k, g_intCalculationTimeout);
        } else if (k.key == "COMPANYNUMBER") {
            set_company(k);
        } else if (k.key == "CLIENTFIRSTNAME") {
            first_name_ = StoredFieldText(v);
        } else if (k.key == "CLIENTLASTNAME") {
            last_name_ = StoredFieldText(v);
        } else if (k.key == "FILECREATEDBY" && rt::UCase(rt::Left(v, 4)) == "KEST" && !saving_) {
            g_strInterchangeClient.clear();
            g_udtInterchangeRun.internet = false;
            g_udtInterchangeRun.print_copies = 0;
            own_file_ = true;
        }
        return 0;
    }

    rt::Integer agent_key(const KeyLine& k) {
        if (k.key == "AGENTNAME") {
            agent_name_ = StoredFieldText(k.value);
            return 0;
        }
        if (k.key == "FIELD") {
            if (!k.index || *k.index < 1 || *k.index > kMaxAgentField) return 0;
            if (*k.index == 1) agent_name_ = StoredFieldText(k.value);
            return static_cast<rt::Integer>(*k.index);
        }
        return find_key(kAgentFields, k.key);
    }

    // fault: a value past 16 bits ended the read on an overflow; the line is refused and logged.
    void set_integer(const KeyLine& k, rt::Integer& setting) {
        if (const std::optional<rt::Integer> v = integer_value(k.value)) {
            setting = *v;
            return;
        }
        refuse(k, "is not a number from -32768 to 32767; the line is ignored.");
    }

    // fault: a number that names no company set up here ended the process in InitProgram, and
    // the batch with it; the line is refused and logged. A new company's clients start from its
    // own defaults, not the company's before it.
    void set_company(const KeyLine& k) {
        const double number = std::round(number_of(k.value));
        if (number == g_intCompanyNumber) return;
        if (number < 1 || number > 29 || !is_company_set_up(static_cast<rt::Integer>(number))) {
            refuse(k, "names no company set up here; the line is ignored.");
            return;
        }
        g_intCompanyNumber = static_cast<rt::Integer>(number);
        InitProgram();
        if (!saving_) ResetClientFields();  // new clients start from the new company's defaults
    }

    void refuse(const KeyLine& k, const std::string& why) {
        if (saving_) return;
        log_error(quoted_line(k) + " " + why);
    }

    // An error line under the pending client's name, or the section's ("[SYSTEM]") before one.
    void log_error(const std::string& text) const {
        const std::string name = pending_name();
        write_batch_log_line(name.empty() ? section_label() : logged_name(name), true, text);
    }

    // The section line being read, or the file (the rows) for a blank one or none.
    std::string section_label() const {
        if (!section_line_.empty()) return section_line_;
        return rows_ ? std::string("automation rows") : shown_path(interchange_path());
    }

    // A line that gave the pending client or agent a value, kept for its refusal when the
    // section names nobody. The fund lists empty the client's funds at once.
    void note_value_line(bool agent, const std::string& value) {
        if (!agent) pending_touched_ = true;
        if (rt::Trim(value).empty()) return;
        (agent ? agent_lines_ : client_lines_).push_back(line_number_);
    }

    // The values of a section that names no client or agent reach nobody: their lines are
    // refused and logged, and the next client or agent of the file starts from nothing.
    void refuse_nameless(std::vector<rt::Long>& lines, const char* whose, const char* name_keys) {
        if (lines.empty()) return;
        const bool one = lines.size() == 1;
        const std::string where = rows_ ? std::string(name_keys) + " row"
                                        : std::string(name_keys) + " in the section of lines " +
                                              std::to_string(std::max<rt::Long>(section_number_, 1)) + " to " +
                                              std::to_string(at_end_ ? line_number_ : line_number_ - 1);
        write_batch_log_line(section_label(), true,
                             std::string(rows_ ? (one ? "Row " : "Rows ") : (one ? "Line " : "Lines ")) +
                                 number_list(lines) + (one ? " holds a value" : " hold values") + " of " + whose +
                                 " without a name (no " + where + "); " + (one ? "it is" : "they are") + " ignored.");
        lines.clear();
    }

    // "6", "6 and 8", "6 to 9, 12 and 14".
    static std::string number_list(const std::vector<rt::Long>& numbers) {
        std::vector<std::string> runs;
        for (std::size_t i = 0; i < numbers.size();) {
            std::size_t j = i;
            while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
            runs.push_back(std::to_string(numbers[i]) + (j > i ? " to " + std::to_string(numbers[j]) : ""));
            i = j + 1;
        }
        std::string text = runs.back();
        if (runs.size() > 1) {
            runs.pop_back();
            text = rt::Join(runs, ", ") + " and " + text;
        }
        return text;
    }

    void set_schedule(const KeyLine& k, rt::Integer column) {
        if (item_count(k.value) > kMaxLineItems) {
            refuse(k, "holds more than " + std::to_string(kMaxLineItems) + " items; the line is ignored.");
            return;
        }
        rt::Integer count = 0;
        SplitCsvLine(k.value, count);
        // fault: an amount a Single cannot hold ended the read on an overflow; it is refused.
        for (rt::Integer i = 1; i + 1 <= count; i += 2)
            if (std::fabs(number_of(g_aryLineItems(i))) > std::numeric_limits<rt::Single>::max()) {
                refuse(k, "holds an amount too large for a schedule; the line is ignored.");
                return;
            }
        for (rt::Integer year = 0; year <= 120; ++year) schedules_(column, year) = 0;
        given_[column] = true;
        rt::Long year = 1;
        for (rt::Integer i = 1; i + 1 <= count; i += 2) {
            const auto amount = static_cast<rt::Single>(number_of(g_aryLineItems(i)));
            const double years = std::round(number_of(g_aryLineItems(i + 1)));
            for (double n = 0; n < years && year < 120; ++n) schedules_(column, year++) = amount;
        }
    }

    void store_client_field(rt::Integer field, const std::string& value) {
        if (field == cf::FundPairFirst || field == cf::FundPairFirst + 1) {
            store_fund_list(field, value);
        } else if (field == cf::IssueAge) {
            store_age(value);
        } else {
            const std::string stored = StoredFieldText(value, field == kNotesField);
            fields_(field) = field == cf::ProductName ? catalogue_product_name(stored) : stored;
        }
    }

    // The items into the 20 fund slots, in order; the slots after the last item are emptied.
    void store_fund_list(rt::Integer field, const std::string& value) {
        const std::vector<std::string> items = rt::Split(value, ",");
        for (int slot = 0; slot < kFundSlots; ++slot) {
            const rt::Integer f = field + 2 * slot;
            if (slot < static_cast<int>(items.size())) {
                fields_(f) = items[slot];
            } else {
                g_aryData(f).clear();
            }
        }
    }

    // fault: an entry that is no age and no valid date of birth became the age 0 without a
    // word: the client was illustrated as newly born. It is logged, and the age stays.
    void store_age(const std::string& value) {
        std::string entry = value;
        rt::Integer age = 0;
        bool invalid = false;
        ValidateAgeOrBirthDate(entry, age, UsesAgeNearest(), true, &invalid);
        if (invalid) {
            log_error("The date that you have entered for Age/DOB (" + entry + ") is invalid.  The age was not changed.");
            return;
        }
        fields_(cf::IssueAge) = std::to_string(age);
    }

    void store_agent_field(rt::Integer field, const std::string& value) { g_aryAgentData(field) = StoredFieldText(value); }

    std::string pending_name() const {
        return first_name_.empty() ? last_name_ : last_name_ + ", " + first_name_;
    }

    // ---- completing a client or an agent ----

    void complete_client() {
        if (first_name_.empty() && (last_name_.empty() || section_ != Section::client)) {
            if (refusal_.empty()) refuse_nameless(client_lines_, "a client", "CLIENTFIRSTNAME or CLIENTLASTNAME");
            if (pending_touched_) clear_pending();
            return;
        }
        if (!refusal_.empty()) {
            write_batch_log_line(logged_name(pending_name()), true, "client NOT added: " + refusal_ + ".");
            ++g_intBatchFailures;
            ++refused_;
            clear_pending();
            return;
        }
        // fault: the clients after the 250th were dropped without a line: the caller could not
        // tell they were never stored.
        if (completed_ == kMaxBatchClients) {
            write_batch_log_line(logged_name(pending_name()), true,
                                 "client not added: an interchange file holds at most " +
                                     std::to_string(kMaxBatchClients) + " clients.");
            ++g_intBatchFailures;
            clear_pending();
            return;
        }
        const std::string previous_client = g_strInterchangeClient;
        g_aryData(cf::ClientName) = g_strClientName = g_strInterchangeClient = pending_name();
        FindClientIndex();
        bool same_client = true;
        if (g_intCurrentClient > 0 && !guarded_step([&] { same_client = holds_pending_client(g_intCurrentClient); })) {
            g_intCurrentClient = 0;
            g_strInterchangeClient = previous_client;
            std::string text = "client NOT updated.";
            WriteBatchLog(-1, kLogClient, text);
            ++g_intBatchFailures;
            clear_pending();
            return;
        }
        if (g_intCurrentClient > 0 && !same_client) {
            g_intCurrentClient = 0;
            g_strInterchangeClient = previous_client;
            write_batch_log_line(logged_name(pending_name()), true,
                                 "client NOT added: another client's name begins with the same 25 characters.");
            ++g_intBatchFailures;
            clear_pending();
            return;
        }
        std::string done = "added";
        if (g_intCurrentClient > 0) {
            done = "updated";
            if (!load_known_client() || !names_a_client()) {
                // The client's file stays as it is, and the client is neither stored nor current.
                g_intCurrentClient = 0;
                g_strInterchangeClient = previous_client;
                std::string text = "client NOT " + done + ".";
                WriteBatchLog(-1, kLogClient, text);
                ++g_intBatchFailures;
                clear_pending();
                return;
            }
        }
        const std::string face_before = g_aryData(cf::FaceAmount);
        for (rt::Integer f = cf::IssueAge; f <= cf::LastField; ++f)
            if (!fields_(f).empty()) g_aryData(f) = fields_(f);
        // fault: a face given without its yearly faces was no face at all where the loaded
        // client's faces vary by year (the engines take the schedule's): the schedule follows it,
        // as on the screen.
        if (!given_[1]) follow_face_schedule(face_before);
        for (rt::Integer c = 0; c <= 22; ++c)
            if (given_[c])
                for (rt::Integer year = 1; year <= 120; ++year) g_aryValues(c, year) = schedules_(c, year);

        rt::Integer refused = 0;
        // A client that cannot be stored (a disk error, no memory) is noted, and the file's
        // next client is read: the index is read again for what reached the disk.
        if (!stored([&] { SaveClientAndIndex(refused); })) {
            refused = -1;
            guarded_step(LoadClientIndex);
            g_intCurrentClient = 0;
            g_strInterchangeClient = previous_client;
        }
        if (refused == -1) {
            std::string text = "client NOT " + done + ".";
            WriteBatchLog(-1, kLogClient, text);
            ++g_intBatchFailures;
        } else {
            if (first_client_ == 0) first_client_ = g_intCurrentClient;
            ++completed_;
            g_intBatchCount = completed_;
            g_aryBatchClients(completed_) = g_intCurrentClient;
            std::string text = "client " + done + ".";
            WriteBatchLog(0, kLogClient, text);
            if (named_clients_ > 0 && g_clientAddedToBatch) g_clientAddedToBatch(completed_, named_clients_);
        }
        clear_pending();
    }

    // The index keeps 25 characters of a name, so the client found by them is this one only
    // when its file holds the same full name. fault: another client's file took its values.
    bool holds_pending_client(rt::Integer number) const {
        const std::optional<std::string> name = file_name_field(client_file_path(number));
        return !name || same_full_name(*name, pending_name());
    }

    // Loads the client found in the index; a file that cannot be read is noted for the client.
    // fault: its run-time error ended the read, with no line for it or the clients after it.
    static bool load_known_client() {
        return guarded_step([] {
            rt::Integer mode = 0;
            LoadClientFile(mode);
        });
    }

    // A client file that was read but names nobody (an empty file) is no client's: it is left
    // as it is, and noted. fault: it was loaded as a blank client, then refused as a client
    // without a name, logged under a blank name.
    bool names_a_client() const {
        if (!rt::Trim(g_aryData(cf::ClientName)).empty()) return true;
        g_aryData(cf::ClientName) = pending_name();
        const std::string path = client_file_path(g_intCurrentClient);
        std::string text = "The client file '" + shown_path(path) + "' (" +
                           std::to_string(rt::file_exists(path) ? rt::file_len(path) : 0) +
                           " bytes) names no client; it is left as it is.";
        WriteBatchLog(-1, kLogClient, text);
        return false;
    }

    // A step for the client in memory whose run-time error (an exhausted allocation among
    // them, on a start's road) is noted under its name instead of ending the read; false when
    // it failed.
    static bool guarded_step(const std::function<void()>& step, rt::Integer kind = kLogClient) {
        std::string text;
        try {
            step();
            return true;
        } catch (const rt::Error& e) {
            text = run_time_error_text(e);
        } catch (const std::bad_alloc&) {
            if (g_intStartMode == 2) throw;
            text = out_of_memory_text();
        }
        WriteBatchLog(-1, kind, text);
        return false;
    }

    // Stores the client or agent in memory. fault: on a start's road a disk error ended the
    // whole batch as a run-time error, with no line for this client or those after it; it is
    // noted, and the file's next client is read. An automation caller gets the error as before.
    static bool stored(const std::function<void()>& save, rt::Integer kind = kLogClient) {
        if (g_intStartMode == 2) {
            save();
            return true;
        }
        return guarded_step(save, kind);
    }

    void clear_pending() {
        first_name_.clear();
        last_name_.clear();
        client_lines_.clear();
        pending_touched_ = false;
        ResetClientFields();
        fields_.redim(1, cf::LastField);
        schedules_.redim(0, 22, 0, 120);
        given_.fill(false);
    }

    void complete_agent() {
        if (section_ != Section::agent) return;
        if (agent_name_.empty()) {
            if (refusal_.empty()) refuse_nameless(agent_lines_, "an agent", "AGENTNAME");
            agent_lines_.clear();
            for (rt::Integer f = 1; f <= kMaxAgentField; ++f) g_aryAgentData(f).clear();
            return;
        }
        agent_lines_.clear();
        if (!refusal_.empty()) {
            write_batch_log_line(logged_name(agent_name_), true, "agent NOT added: " + refusal_ + ".");
            ++refused_;
            agent_name_.clear();
            for (rt::Integer f = 1; f <= kMaxAgentField; ++f) g_aryAgentData(f).clear();
            return;
        }
        g_aryData(cf::AgentName) = g_aryAgentData(af::Name) = agent_name_;
        const rt::Integer agents_before = g_intAgentCount;
        if (stored(SaveAgent, kLogAgent)) {
            LoadAgentIndex();
            std::string text = std::string("agent ") + (g_intAgentCount == agents_before ? "updated" : "added") + ".";
            WriteBatchLog(0, kLogAgent, text);
        } else {
            stored(LoadAgentIndex, kLogAgent);
            std::string text = "agent NOT saved.";
            WriteBatchLog(-1, kLogAgent, text);
        }
        agent_name_.clear();
        g_aryData(cf::AgentName).clear();
        for (rt::Integer f = 1; f <= kMaxAgentField; ++f) g_aryAgentData(f).clear();
    }

    // ---- after the lines ----

    void finish() {
        if (g_intInterchangeAction == 0) {
            if (first_client_ > 0) g_intCurrentClient = first_client_;
            g_intBatchCount = 0;
        }
        if (!refusal_.empty()) {
            // Left as it is, for a start that finds the folder free.
            if (refused_ == 0)
                write_batch_log_line(shown_path(interchange_path()), true, "the file was NOT read: " + refusal_ + ".");
            g_intBatchCount = 0;
            return;
        }
        // fault: a batch file that lists nobody ran nothing and said nothing.
        if (!saving_ && !rows_ && g_intInterchangeAction != 0 && g_intStartMode != 2 && completed_ == 0 &&
            g_intBatchFailures == failures_before_) {
            write_batch_log_line(shown_path(interchange_path()), true,
                                 "the file asks for a batch but names no client to run (a section's "
                                 "CLIENTFIRSTNAME or CLIENTLASTNAME); nothing was run.");
            ++g_intBatchFailures;
        }
        // fault: a file another program wrote since it was read is its own batch, whose clients the
        // mark kept from running unlogged: it is left for that one. A mark that fails is noted.
        if (!g_blnActionSeen) return;
        if (saving_ || rows_ || g_intStartMode == 2) {
            mark_as_own(interchange_path());
            return;
        }
        const std::string unmarked = "the file is NOT marked as read, so a later start runs it again.";
        try {
            if (rt::file_exists(interchange_path()) && rt::read_file(interchange_path()) == read_bytes_ &&
                !mark_as_own(interchange_path()))
                write_batch_log_line(shown_path(interchange_path()), true, unmarked);
        } catch (const rt::Error& e) {
            write_batch_log_line(shown_path(interchange_path()), true, run_time_error_text(e) + "; " + unmarked);
        }
    }

    const bool saving_;
    rt::Array2<std::string>* const rows_;
    Section section_ = Section::client;
    std::string section_line_;  // the last section line read, trimmed
    rt::Long section_number_ = 0;  // its line; 0 before the first
    std::vector<rt::Long> client_lines_, agent_lines_;  // lines with a value for the pending ones
    bool pending_touched_ = false;  // the pending client has values, or emptied the client's funds
    bool at_end_ = false;          // the lines are all read
    rt::Long line_number_ = 0;  // of the line being read, in the file or the array
    std::string first_name_, last_name_, agent_name_;
    rt::Array<std::string> fields_{1, cf::LastField};
    rt::Array2<rt::Single> schedules_{0, 22, 0, 120};
    std::array<bool, 23> given_{};
    rt::Integer completed_ = 0;
    rt::Integer first_client_ = 0;
    rt::Integer named_clients_ = 0;  // of a file whose clients may run as they are added
    bool own_file_ = false;
    const std::string refusal_;
    struct UnreadSection {
        std::string header;
        rt::Long line = 0;
        int values = 0;
        rt::Long first = 0, last = 0;
    };
    std::optional<UnreadSection> unread_;      // the section of another name being read
    int refused_ = 0;                          // clients and agents logged as refused
    const rt::Integer failures_before_ = g_intBatchFailures;
    std::string read_bytes_;                   // the file as it was read
};

}  // namespace

std::string interchange_path() { return user_base_folder() + "\\" + g_strInterchangeBase + ".dat"; }

namespace {

// What the interchange file as it stands asks a read for, looked at before it is read.
struct FileAsks {
    rt::Integer action = 0;  // 0: no batch, or the program's own file
    bool stores = false;     // names a client, an agent or a field before the mark of the program's own
};

FileAsks what_the_file_asks() {
    FileAsks asks;
    const std::string path = interchange_path();
    std::string bytes;
    try {
        if (!rt::file_exists(path)) return asks;
        bytes = rt::read_file(path);
    } catch (const rt::Error&) {
        return {0, true};  // the read itself says why
    } catch (const std::bad_alloc&) {
        return {0, true};
    }
    bool agent = false, unread = false;
    for (const InterchangeLine& line : interchange_lines(bytes)) {
        const std::string trimmed = rt::Trim(line.text);
        const std::optional<KeyLine> k = parse_key_line(trimmed);
        if (!k) {
            agent = is_agent_section_line(trimmed);
            unread = names_another_section(trimmed);
            continue;
        }
        if (unread) continue;
        if (k->key == "CLIENTFIRSTNAME" || k->key == "CLIENTLASTNAME" || k->key == "AGENTNAME" || k->key == "FIELD")
            asks.stores = true;
        if (agent) continue;
        if (k->key == "ACTION") asks.action = find_key(kActions, rt::UCase(k->value));
        if (k->key == "FILECREATEDBY" && rt::UCase(rt::Left(k->value, 4)) == "KEST") {
            asks.action = 0;
            return asks;
        }
    }
    return asks;
}

}  // namespace

bool interchange_asks_for_batch() { return what_the_file_asks().action != 0; }

void ReadWriteInterchange(std::string& mode, rt::Array2<std::string>* rows) {
    const std::string upper = rt::UCase(mode);
    const bool array_mode = upper.find("OLE") != std::string::npos;
    if (array_mode && !rows) return;
    const bool saving = rt::Left(upper, 4) == "SAVE";
    // fault: the file, the client database and the batch's work files are the folder's; a
    // second copy's batch read and ran beside the first, each emptying the other's sessions and
    // PDF parts. A start by the user holds the folder while it reads and while its batch runs.
    // The program's own file is read no further than its mark: it stores nothing and waits for
    // no batch. A save at quit waits for none either.
    const bool shared = !array_mode && g_intStartMode != 2;
    const bool held_before = batch_folder_held();
    std::string refusal;
    if (shared && (saving || what_the_file_asks().stores) &&
        !hold_batch_folder(saving ? std::chrono::milliseconds(0) : g_batchFolderWait)) {
        refusal = batch_folder_busy_text();
        if (saving) {
            plat::MsgBox("The client's values were not written back into the interchange file '" +
                             shown_path(interchange_path()) + "': " + refusal + ".",
                         plat::vbExclamation);
            return;
        }
    }
    InterchangeCall call(saving, array_mode ? rows : nullptr, refusal);
    if (!shared || saving) {
        call.run();
    } else {
        // fault: a read that could not go on ended the start on its run-time error, with nothing
        // in the log: it is noted there, and what it stored and listed stays.
        try {
            call.run();
        } catch (const rt::Error& e) {
            write_batch_log_line(shown_path(interchange_path()), true,
                                 run_time_error_text(e) + "; the file was read no further.");
        } catch (const std::bad_alloc&) {
            write_batch_log_line(shown_path(interchange_path()), true,
                                 out_of_memory_text() + "; the file was read no further.");
        }
    }
    // Whoever handed a client over to this window start is told why it is not there.
    if (!refusal.empty() && g_intInterchangeAction == 0)
        plat::MsgBox("The clients of the interchange file '" + shown_path(interchange_path()) + "' were not read: " +
                         refusal + ". The file is read again at the next start.",
                     plat::vbExclamation);
    // The batch the file lists keeps the folder until the process ends.
    const bool batch_follows = !saving && refusal.empty() && g_intInterchangeAction != 0 && g_intBatchCount > 0;
    if (shared && !held_before && !batch_follows) release_batch_folder();
}

void reset_interchange_file() {
    g_aryBatchClients.redim(1, kMaxBatchClients);
    g_blnCreateBridge = g_blnActionSeen = false;
}

}  // namespace desk
