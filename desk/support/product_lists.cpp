/*
 * Fills one company's plan, product and sales concept tables and answers lookups by name in them.
 * ReadProductsCnt picks the source: an existing INI file goes through ReadPlansAndConcepts, and
 * without one the company's block is sought in the .CNT file. g_blnPlanFile remembers a complete
 * INI read and steers the plan and product lookups to either the plan records or the product
 * types. The .CNT path also appends one group per product type to list tables shared with other
 * lists. A read has to run before the lookups.
 */
#include "desk/support/product_lists.h"

#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/support/setup_errors.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/table_lookup.h"
#include "libs/util/inifile/cls_find.h"
#include "platform/class_factory.h"
#include "runtime/convert.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

std::vector<PlanRecord> g_aryPlans;
rt::Integer g_intPlanCount = 0;
std::vector<ConceptRecord> g_aryConcepts;
rt::Integer g_intConceptCount = 0;
bool g_blnPlanFile = false;
// Both readers raise this flag: the INI read for a screen number 2001, the .CNT read for a product
// type column holding 2001. They don't lower it, so ReadProductsCnt clears it first.
bool g_blnScreen2001 = false;
rt::Integer g_intProductTypeCount = 0;
rt::Array2<std::string> g_aryProductTypes;
rt::Array2<std::string> g_aryProducts;
std::string g_strProductTypeList;

namespace {

constexpr std::size_t kMaxListEntries = 20;
const std::string kCantRun = "Alma cannot be run until the problem is fixed.";

// One key of the INI file through the INI library, the empty text when it is missing.
struct IniKeys {
    KestBMSIniFile::clsFind& find;
    const std::string& file;
    std::string operator()(const std::string& section, const std::string& key) const {
        return find.Find(section, key, "", file);
    }
};

// A comma list of at most 20 trimmed entries; more is a subscript failure. An empty last
// piece is no entry, and an entry that begins with an apostrophe ends the list.
std::vector<std::string> split_list(const std::string& value) {
    rt::Array<std::string> items;
    rt::Integer n = 0;
    engine::SplitList(value, items, n);
    if (n > rt::Integer(kMaxListEntries)) rt::raise(rt::err::subscript);
    std::vector<std::string> parts;
    for (rt::Integer k = 1; k <= n; ++k) parts.push_back(rt::Trim(items(k)));
    return parts;
}

// An empty list that the reader must index fails as the original did.
void require_entries(const std::vector<std::string>& list) {
    if (list.empty()) rt::raise(rt::err::subscript);
}

bool fatal_empty(const std::string& what, const std::string& file) {
    record_setup_error(kFatalSetupError,
                       "There are not any " + what + " defined in the " + shown_path(file) + " file." + "\r" +
                           kCantRun,
                       "ReadPlansAndConcepts");
    return false;
}

ProductEntry product_entry(const std::string& entry) {
    // InStr counts from 1 and gives 0 for no bar. Only the first bar divides: in "One | Text |
    // more" it stands at 5, so the name is "One" and the text "Text | more". Without a bar the
    // entry serves as both.
    const rt::Long bar = rt::InStr(entry, "|");
    if (bar == 0) return {rt::Trim(entry), rt::Trim(entry)};
    return {rt::Trim(rt::Left(entry, bar - 1)), rt::Trim(rt::Mid(entry, bar + 1))};
}

// The key is built from the plan's name, so plan A is looked up as "A SCREENS" in the concept's
// section. A missing or empty key raises the subscript error, and a screen that is no number fails
// in CInt.
ConceptPlan concept_plan(const std::string& concept_section, const std::string& plan, const IniKeys& ini_value) {
    ConceptPlan cp;
    cp.Plan = plan;
    const std::vector<std::string> screens =
        split_list(ini_value(concept_section, plan + " SCREENS"));
    require_entries(screens);
    for (const std::string& s : screens) {
        const rt::Integer n = rt::CInt(s);
        if (n == 2001) g_blnScreen2001 = true;
        cp.Screens.push_back(n);
    }
    cp.ScreenCount = static_cast<rt::Integer>(cp.Screens.size());
    return cp;
}

rt::Integer input_integer(rt::SeqInput& in) {
    rt::Integer v = 0;
    in.input(v);
    return v;
}

// Both column counts leave out column 0. With type_columns 1 a type has two texts, columns 0 and
// 1; with product_columns 2 a product has its name, a number and two more texts.
struct CntHeader {
    rt::Integer types = 0, type_columns = 0, product_columns = 0;
};

CntHeader read_header(rt::SeqInput& in) {
    CntHeader h;
    h.types = input_integer(in);
    h.type_columns = input_integer(in);
    h.product_columns = input_integer(in);
    in.input_string();
    return h;
}

// Records a problem without ending the read. The flag is lowered here and not raised again, so a
// bad marker still makes read_cnt_file return false after the rest has been read.
void set_error_99(const std::string& description, bool& result) {
    record_setup_error(99, description, "ReadProductsCnt");
    result = false;
}

// Skips one company's block; false when the reading must stop.
bool skip_block(rt::SeqInput& in, const std::string& path, rt::Integer company, bool& result) {
    const CntHeader h = read_header(in);
    if (h.types > 10) {
        set_error_99(path + " Too many product types - " + std::to_string(h.types), result);
        return false;
    }
    std::vector<rt::Integer> counts;
    for (rt::Integer t = 0; t < h.types; ++t) counts.push_back(input_integer(in));
    const std::string end = in.input_string();
    if (end != "END")
        set_error_99(path + " file bad - '" + end + "' numbers" + std::to_string(company), result);
    // The file is read in sequence with no jump to a block, so these loops must take exactly the
    // fields that read_company_block takes. One field more or less would make the next company
    // number come from the wrong place.
    for (rt::Integer t = 0; t < h.types; ++t) {
        for (rt::Integer c = 0; c <= h.type_columns; ++c) in.input_string();
        for (rt::Integer p = 0; p < counts[t]; ++p) {
            in.input_string();
            in.input_number();
            for (rt::Integer c = 1; c <= h.product_columns; ++c) in.input_string();
        }
        const std::string close = in.input_string();
        if (close != "END")
            set_error_99(path + " file bad - '" + close + "'" + std::to_string(t + 1) +
                             std::to_string(counts[t]),
                         result);
    }
    return true;
}

void read_company_block(rt::SeqInput& in, const std::string& path, bool& result) {
    const CntHeader h = read_header(in);
    g_intProductTypeCount = h.types;
    std::vector<rt::Integer> counts;
    rt::Long total = 0;
    for (rt::Integer t = 0; t < h.types; ++t) {
        counts.push_back(input_integer(in));
        total += counts.back();
    }
    const std::string end = in.input_string();
    if (end != "END")
        set_error_99(path + " file bad - '" + end + "' numbers" + std::to_string(g_intCompanyNumber),
                     result);
    g_aryProductTypes.redim(1, h.types, 0, h.type_columns);
    g_aryProducts.redim(1, total, 0, h.product_columns);
    g_strProductTypeList = ",";
    rt::Long row = 0;
    for (rt::Integer t = 1; t <= h.types; ++t) {
        for (rt::Integer c = 0; c <= h.type_columns; ++c) {
            g_aryProductTypes(t, c) = rt::Trim(in.input_string());
            if (g_aryProductTypes(t, c) == "2001") g_blnScreen2001 = true;
        }
        g_strProductTypeList += g_aryProductTypes(t, 0) + ",";
        // fault: the group count goes up only once the group is stored. A count raised before
        // the 101st group fails would stand past the table after the failed read, which the
        // start-up goes on from, and the input screen's product list for the last type would
        // then raise a subscript error that nothing catches.
        const rt::Integer group = static_cast<rt::Integer>(g_intListCount + 1);
        // First and last are inclusive rows: counts 2 and 1 give rows 1 to 2 and 3 to 3. A type
        // without products ends one row before it begins, so a loop over its group does nothing.
        g_aryListFirst(group) = static_cast<rt::Integer>(row + 1);
        g_aryListLast(group) = static_cast<rt::Integer>(row + counts[t - 1]);
        g_intListCount = group;
        for (rt::Integer p = 0; p < counts[t - 1]; ++p) {
            ++row;
            g_aryProducts(row, 0) = rt::Trim(in.input_string());
            g_aryListTexts(row) = g_aryProducts(row, 0);
            in.input_number();
            for (rt::Integer c = 1; c <= h.product_columns; ++c)
                g_aryProducts(row, c) = rt::Trim(in.input_string());
            // A blank column 1 takes the product's name, so GetGenInfo on that column has a text
            // to give. This needs a header with at least one product column; with none the index
            // raises the subscript error.
            if (g_aryProducts(row, 1).empty())
                g_aryProducts(row, 1) = g_aryProducts(row, 0);
        }
        const std::string close = in.input_string();
        if (close != "END")
            set_error_99(path + " file bad - '" + close + "'" + std::to_string(t) +
                             std::to_string(counts[t - 1]),
                         result);
    }
}

bool read_cnt_file() {
    bool result = true;
    const std::string path = ProgDir + g_strCompanyDir + "\\" + rt::Trim(g_strCompanyFileName) + ".CNT";
    try {
        rt::SeqInput in(path);
        rt::Integer company = input_integer(in);
        // The company's own number is what ends this loop. In a file without it the next read
        // passes the end and raises, which the handler below records. A wrong marker in a skipped
        // block lowers result as well, even if the company's own block is in order.
        while (company != g_intCompanyNumber) {
            if (!skip_block(in, path, company, result)) return false;
            company = input_integer(in);
        }
        read_company_block(in, path, result);
    } catch (const rt::Error& e) {
        record_setup_error(e);
        return false;
    }
    return result;
}

}  // namespace

bool ReadPlansAndConcepts(const std::string& file) {
    std::unique_ptr<plat::ComObject> object = CreateComponent("KestBMSIniFile.clsFind", "");
    auto* find = dynamic_cast<KestBMSIniFile::clsFind*>(object.get());
    // The cast gives null both for a component that could not be made and for one of another
    // class. find borrows from object, which has to live until the read is over.
    if (!find) return false;
    const IniKeys ini_value{*find, file};
    try {
        const std::vector<std::string> plans = split_list(ini_value("PLANS", "PLANS"));
        if (plans.empty()) return fatal_empty("plans", file);
        g_aryPlans.assign(plans.size(), {});
        g_intPlanCount = static_cast<rt::Integer>(plans.size());
        for (std::size_t i = 0; i < plans.size(); ++i) {
            PlanRecord& plan = g_aryPlans[i];
            plan.Name = plans[i];
            const std::string section = "PLAN: " + plan.Name;
            for (const std::string& entry : split_list(ini_value(section, "PRODUCTS")))
                plan.Products.push_back(product_entry(entry));
            plan.ProductCount = static_cast<rt::Integer>(plan.Products.size());
            plan.CalcEngine = ini_value(section, "CALC ENGINE");
            if (plan.ProductCount == 0) return fatal_empty("products", file);
        }
        const std::vector<std::string> concepts =
            split_list(ini_value("CONCEPTS", "CONCEPTS"));
        if (concepts.empty()) return fatal_empty("concepts", file);
        g_aryConcepts.assign(concepts.size(), {});
        g_intConceptCount = static_cast<rt::Integer>(concepts.size());
        for (std::size_t i = 0; i < concepts.size(); ++i) {
            ConceptRecord& c = g_aryConcepts[i];
            c.Name = concepts[i];
            const std::string section = "CONCEPT: " + c.Name;
            const std::vector<std::string> cplans = split_list(ini_value(section, "PLANS"));
            require_entries(cplans);
            for (const std::string& p : cplans) c.Plans.push_back(concept_plan(section, p, ini_value));
            c.PlanCount = static_cast<rt::Integer>(c.Plans.size());
            c.WeftworkTopicName = ini_value(section, "WEFTWORKTOPICNAME");
            // A missing INFOID comes back as empty text, which CInt refuses as a type mismatch, so
            // each concept must have the key.
            c.InfoId = rt::CInt(ini_value(section, "INFOID"));
        }
        return true;
    } catch (const rt::Error& e) {
        // Records filled before the failure stay in the tables. ReadProductsCnt then leaves
        // g_blnPlanFile false, and the plan lookups pass over them.
        record_setup_error(e);
        return false;
    }
}

bool ReadProductsCnt() {
    g_strRoutineName = "ReadProductsCnt";
    std::string ini = ProgDir + g_strCompanyDir + "\\" + g_strCompanyFileName;
    if (g_strCompanyID == "ORBANTE") ini += std::to_string(g_intCompanyNumber);
    ini += ".INI";
    g_blnScreen2001 = false;
    g_blnPlanFile = false;
    const bool ini_exists = FileExist(ini);
    g_strRoutineName = "ReadProductsCnt";  // FileExist names itself
    if (ini_exists) {
        // An existing INI file rules out the .CNT file even if its read fails. The result is true
        // either way, so success shows in g_blnPlanFile and failure in the set-up error globals.
        if (ReadPlansAndConcepts(ini)) g_blnPlanFile = true;
        return true;
    }
    return read_cnt_file();
}

// The index counts from 0 in the plan table but from 1 among product types, and plan_product_names
// expects the same base. A miss gives the first entry in either case and puts its name, when there
// is one, into the argument.
rt::Integer PlanIndex(std::string& name) {
    if (g_blnPlanFile) {
        const std::string wanted = rt::UCase(name);
        for (rt::Integer i = 0; i < g_intPlanCount; ++i)
            if (rt::UCase(g_aryPlans[i].Name) == wanted) return i;
        if (!g_aryPlans.empty()) name = g_aryPlans[0].Name;
        return 0;
    }
    const std::string list = rt::UCase(g_strProductTypeList);
    // The commas around the name keep "UL" from matching inside "UL Plus".
    const rt::Long at = rt::InStr(list, rt::UCase("," + rt::LTrim(name) + ","));
    if (at == 0) {
        if (g_intProductTypeCount > 0) name = g_aryProductTypes(1, 0);
        return 1;
    }
    // The number of commas up to and including the match is the type's position. In ",UL,UL PLUS,"
    // the name UL PLUS matches at 4, with commas at 1 and 4, so the result is 2.
    rt::Integer commas = 0;
    for (rt::Long i = 1; i <= at; ++i)
        if (list[i - 1] == ',') ++commas;
    return commas;
}

std::vector<std::string> plan_product_names(rt::Integer plan) {
    std::vector<std::string> names;
    if (g_blnPlanFile) {
        if (plan >= 0 && plan < rt::Integer(g_aryPlans.size()))
            for (const ProductEntry& p : g_aryPlans[std::size_t(plan)].Products) names.push_back(p.Name);
        return names;
    }
    // The .CNT read appended one group per product type after the groups already loaded.
    const rt::Long group = rt::Long(g_intListCount) - g_intProductTypeCount + plan;
    if (group < 1 || group > g_intListCount) return names;
    for (rt::Long t = g_aryListFirst(group); t <= g_aryListLast(group); ++t)
        if (t >= g_aryListTexts.lbound() && t <= g_aryListTexts.ubound()) names.push_back(g_aryListTexts(t));
    return names;
}

std::vector<std::string> client_plan_products() {
    std::string plan = g_aryData(cf::PlanType);
    const rt::Integer p = PlanIndex(plan);
    g_aryData(cf::PlanType) = plan;
    return plan_product_names(p);
}

rt::Integer ConceptIndex(std::string& name) {
    for (rt::Integer i = 0; i < g_intConceptCount; ++i)
        if (g_aryConcepts[i].Name == name) return i;
    if (!g_aryConcepts.empty()) name = g_aryConcepts[0].Name;
    return 0;
}

rt::Integer ConceptPlanIndex(std::string& concept_name, std::string& plan) {
    const rt::Integer c = ConceptIndex(concept_name);
    // ConceptIndex returns 0 for an empty table too, and this test keeps that 0 from being used as
    // an index.
    if (c < static_cast<rt::Integer>(g_aryConcepts.size())) {
        const ConceptRecord& rec = g_aryConcepts[c];
        for (rt::Integer i = 0; i < rec.PlanCount; ++i)
            if (rec.Plans[i].Plan == plan) return i;
    }
    if (!g_aryConcepts.empty() && !g_aryConcepts[0].Plans.empty())
        plan = g_aryConcepts[0].Plans[0].Plan;
    return 0;
}

// With plan records, table and column are not looked at, and the first product of that name in
// plan order gives the text. Otherwise the name is sought in column 0 with blanks trimmed, and
// column picks the text returned. An unknown name gives empty text.
std::string GetGenInfo(const std::string& name, const rt::Array2<std::string>& table,
                       rt::Integer column, bool keep_case) {
    std::string text;
    if (g_blnPlanFile) {
        const std::string wanted = rt::UCase(name);
        for (const PlanRecord& plan : g_aryPlans) {
            for (const ProductEntry& p : plan.Products) {
                if (rt::UCase(p.Name) == wanted) {
                    text = p.Text;
                    return keep_case ? text : rt::UCase(text);
                }
            }
        }
        return {};
    }
    if (!table.allocated()) return {};
    const std::string wanted = rt::UCase(rt::Trim(name));
    for (rt::Long r = 1; r <= table.ubound(1); ++r) {
        if (rt::UCase(rt::Trim(table(r, 0))) == wanted) {
            text = table(r, column);
            return keep_case ? text : rt::UCase(text);
        }
    }
    return {};
}

// Puts the tables back to their state before a read. The groups and texts that the .CNT read added
// to the shared list tables are not touched here.
void reset_product_lists() {
    g_aryPlans.clear();
    g_intPlanCount = 0;
    g_aryConcepts.clear();
    g_intConceptCount = 0;
    g_blnPlanFile = false;
    g_blnScreen2001 = false;
    g_intProductTypeCount = 0;
    g_aryProductTypes.erase();
    g_aryProducts.erase();
    g_strProductTypeList.clear();
}

}  // namespace desk
