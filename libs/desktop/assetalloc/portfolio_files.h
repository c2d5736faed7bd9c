#pragma once
// The risk questionnaire file and the model portfolio INI file as clsAssetAlloc reads them for
// outside callers: every result lands in a variant the caller passes, so each routine takes
// the caller's arguments and the routine name its errors carry.
#include <string>

#include "runtime/variant.h"

namespace KestBMSAssetAlloc {

struct QuestionnaireArgs {
    rt::Variant& total_questions;
    rt::Variant& questions;
    rt::Variant& picture_files;
    rt::Variant& answer_scores;
    rt::Variant& answers;
};

struct PortfolioArgs {
    rt::Variant& total_portfolios;
    rt::Variant& portfolios;
    rt::Variant& total_asset_types;
    rt::Variant& asset_types;
    rt::Variant& total_time_horizons;
    rt::Variant& time_horizons;
};

void read_questionnaire(const std::string& routine, const std::string& file_name, QuestionnaireArgs out);
void read_portfolio_file(const std::string& routine, const std::string& file_name, PortfolioArgs out);
void list_asset_types(const std::string& routine, rt::Integer portfolio, const rt::Variant& portfolios,
                      rt::Variant& total, rt::Variant& asset_types);
void list_risk_point_ranges(const std::string& routine, rt::Integer horizon, const rt::Variant& horizons,
                            rt::Variant& total, rt::Variant& ranges);

}  // namespace KestBMSAssetAlloc
