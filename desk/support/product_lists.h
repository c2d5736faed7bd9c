#pragma once
// The company's plans, products and sales concepts: from its INI file, or from the older
// .CNT file of product types and products.
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

struct ProductEntry {
    std::string Name;
    std::string Text;  // the general text (the edits' generic name)
};
struct PlanRecord {
    std::string Name;
    rt::Integer ProductCount = 0;
    std::vector<ProductEntry> Products;
    std::string CalcEngine;
};
struct ConceptPlan {
    std::string Plan;
    rt::Integer ScreenCount = 0;
    std::vector<rt::Integer> Screens;
};
struct ConceptRecord {
    std::string Name;
    rt::Integer PlanCount = 0;
    std::vector<ConceptPlan> Plans;
    std::string WeftworkTopicName;
    rt::Integer InfoId = 0;
};

extern std::vector<PlanRecord> g_aryPlans;  // 0 to g_intPlanCount - 1
extern rt::Integer g_intPlanCount;
extern std::vector<ConceptRecord> g_aryConcepts;
extern rt::Integer g_intConceptCount;
extern bool g_blnPlanFile;  // plans and concepts came from the INI file
extern bool g_blnScreen2001;

// From the .CNT file.
extern rt::Integer g_intProductTypeCount;
extern rt::Array2<std::string> g_aryProductTypes;  // 1..T by 0..C
extern rt::Array2<std::string> g_aryProducts;      // 1..products by 0..P
extern std::string g_strProductTypeList;           // ",type1,type2,"

// Reads the INI file (or the .CNT file without one). Failures go to the set-up error
// globals; -1 there is fatal for the start-up.
bool ReadProductsCnt();
bool ReadPlansAndConcepts(const std::string& file);

rt::Integer PlanIndex(std::string& name);
// The product names of the plan at `plan` (as PlanIndex gives it), in order: the plan table's,
// or without it the range of the plan's product type in the plan-name list.
std::vector<std::string> plan_product_names(rt::Integer plan);
// The product names of the client's plan (field 7); an unknown plan is first replaced in
// field 7 by the company's first plan, as PlanIndex names it.
std::vector<std::string> client_plan_products();
rt::Integer ConceptIndex(std::string& name);
rt::Integer ConceptPlanIndex(std::string& concept_name, std::string& plan);
// A product's general text; upper case unless `keep_case`.
std::string GetGenInfo(const std::string& name, const rt::Array2<std::string>& table,
                       rt::Integer column, bool keep_case = false);

void reset_product_lists();

}  // namespace desk
