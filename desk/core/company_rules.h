#pragma once
// The carrier rules of the workbench that belong to no product's edit or calculation:
// feature switches, the development-folder redirect, the display form of coded client
// fields, and the rider abbreviations of the calculation line.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// Feature switches set at start-up.
struct CompanyFeatures {
    bool internal_edit = false;
    bool keep_typed_case = false;
    bool state_approval_menu = false;
    bool help_search_menu = false;
    bool compare_menu_hidden = false;
    bool premiums_view = false;
    bool print_without_options = false;
    bool agent_database = false;
    bool email = false;
    bool plan_type_choice = false;
    bool calc_line_detail = false;
    bool guideline_test = false;
    bool upper_case_comparison = false;
    bool occupations_menu = false;
    bool partner_links = false;
};
extern CompanyFeatures g_features;

extern std::string g_strToolbarOrder;  // ",11,01,02,..." two-digit button numbers

// Partner programs of the program-link command, slots 1 to 6.
extern rt::Array<std::string> g_aryPartnerCaption;
extern rt::Array<std::string> g_aryPartnerCommand;

// Interest-rate files by slot 0 to 6: shown name and file name in the company folder.
extern rt::Array<std::string> g_aryRateFileName;
extern rt::Array<std::string> g_aryRateFileFile;

// The current product's catalogue name as the schedule grid last looked it up.
extern std::string g_strCatalogProduct;

void SetCompanyFeatures();
void RedirectDevelopmentFolder();
// Rewrites coded client fields into their display texts and stamps field 247.
void NormalizeClassNames();
// "Riders WP ADB " or "No Riders" for the plan kind letter (first letter of field 7).
void RiderNames(const std::string& plan_kind, const std::string& product, std::string& result);
rt::Integer IsULPlanType();
void CompanySetupHook();
void CompanyMenuCommand(std::string& argument);
void CompanyLinkHook(std::string& a, std::string& b, std::string& c, std::string& d);

void reset_company_rules();

}  // namespace desk
