#pragma once
// KestBMSAssetAlloc.clsAssetAlloc: grades the risk questionnaire into a suggested model
// portfolio, and reads the questionnaire and model portfolio files for outside callers.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestBMSAssetAlloc {

inline constexpr const char* kClassName = "KestBMSAssetAlloc.clsAssetAlloc";
inline constexpr rt::Long kAnswerField = 535;  // field 535 + q holds the answer of question q
inline constexpr rt::Long kModelNameField = 561;

class clsAssetAlloc : public plat::ComObject {
public:
    // Risk points, model code and name from the answers in fields 536 on of `p_astrData` and
    // the points table (question, answer); the model name is also written to field 561.
    bool GradeRiskProfileQuestions(const std::string& p_strCompanyID, rt::Integer p_intTotalQuestions,
                                   rt::Variant& p_astrData, rt::Variant& p_asngAnswerScores,
                                   rt::Variant& p_astrTimeHorizons, rt::Variant& p_astrPortfolios,
                                   rt::Variant& p_intRiskPoints, rt::Variant& p_strModelCode,
                                   rt::Variant& p_strModelName);

    // The questionnaire: questions, their picture files, and each answer's points and text.
    bool ReadAllRiskProfileQuestions(const std::string& p_strQuestionControlFileName, rt::Variant& p_intTotalQuestions,
                                     rt::Variant& p_astrQuestions, rt::Variant& p_astrQuestionPictureFiles,
                                     rt::Variant& p_asngAnswerScores, rt::Variant& p_astrQuestionAnswers);
    // The model portfolios, asset types and time horizons of the portfolio INI file.
    bool ReadPortfolioINIFile(const std::string& p_strPortfolioINIFileName, rt::Variant& p_intTotalPortfolios,
                              rt::Variant& p_astrPortfolios, rt::Variant& p_intTotalAssetTypes,
                              rt::Variant& p_astrAssetTypes, rt::Variant& p_intTotalTimeHorizons,
                              rt::Variant& p_astrTimeHorizons);
    // One portfolio's mix as (asset type index, percent) number pairs.
    bool ListAssetTypesForPortfolio(rt::Integer p_intPortfolioNumber, rt::Variant& p_astrPortfolios,
                                    rt::Variant& p_intTotalAssetTypes, rt::Variant& p_astrAssetTypes);
    // One time horizon's ranges as (min, max, portfolio index) number triples.
    bool ListRiskPointRangesForTimeHorizon(rt::Integer p_intTimeHorizonNumber, rt::Variant& p_astrTimeHorizons,
                                           rt::Variant& p_intTotalRiskPointRanges, rt::Variant& p_astrRiskPointRanges);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

void RegisterClasses();

}  // namespace KestBMSAssetAlloc
