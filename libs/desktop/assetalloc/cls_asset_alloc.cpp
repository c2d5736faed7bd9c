/*
 * Connects outside callers of the asset allocation object to the functions that do the work. A
 * public call passes its body as a lambda to KestError::guarded, along with the object's shared
 * m_objError and the routine's full name, and returns what guarded returns. Grading works on
 * arrays the caller already holds. The reading calls fill such arrays: the portfolio file must be
 * read first, because the two listing calls take the portfolio and time horizon arrays it
 * produces.
 */
#include "libs/desktop/assetalloc/cls_asset_alloc.h"

#include "libs/desktop/assetalloc/portfolio_files.h"
#include "libs/desktop/assetalloc/risk_grading.h"

namespace KestBMSAssetAlloc {

namespace {

// Builds the name that errors carry: routine("ReadPortfolioINIFile") gives
// "KestBALRoutines.clsAssetAlloc.ReadPortfolioINIFile()". The prefix differs from kClassName, the
// name the class is registered under.
std::string routine(const char* method) { return std::string("KestBALRoutines.clsAssetAlloc.") + method + "()"; }

}  // namespace

bool clsAssetAlloc::GradeRiskProfileQuestions(const std::string& p_strCompanyID, rt::Integer p_intTotalQuestions,
                                              rt::Variant& p_astrData, rt::Variant& p_asngAnswerScores,
                                              rt::Variant& /*p_astrTimeHorizons*/,
                                              rt::Variant& /*p_astrPortfolios*/, rt::Variant& p_intRiskPoints,
                                              rt::Variant& p_strModelCode, rt::Variant& p_strModelName) {
    return KestError::guarded(
        m_objError, routine("GradeRiskProfileQuestions"),
        [&] {
            // The results are blanked before the arrays are touched, so if a later step raises,
            // the caller does not find values left from an earlier call.
            p_strModelCode = "";
            p_strModelName = "";
            p_intRiskPoints = rt::Integer{0};
            const rt::VarArray& data = p_astrData.array();
            const rt::VarArray& scores = p_asngAnswerScores.array();
            // The grader sees no arrays, just two lookups. Question 1 reads its answer from field
            // 535 + 1 = 536, and answer 3 to it takes its points from scores(1, 3). Question 25 is
            // the last whose field, 560, lies below the model name's field 561.
            const RiskGrade grade = grade_risk_profile(
                p_strCompanyID, p_intTotalQuestions,
                [&](rt::Integer q) { return answer_number(data(kAnswerField + q).text()); },
                [&](rt::Integer q, rt::Integer a) { return scores(q, a).number(); });
            p_intRiskPoints = grade.RiskPoints;
            p_strModelCode = grade.ModelCode;
            p_strModelName = grade.ModelName;
            // Written into the caller's own array after grading has read the answers, so that
            // array must reach at least index 561.
            p_astrData.array().set({kModelNameField}, grade.ModelName);
            return true;
        },
        "");
}

bool clsAssetAlloc::ReadAllRiskProfileQuestions(const std::string& p_strQuestionControlFileName,
                                                rt::Variant& p_intTotalQuestions, rt::Variant& p_astrQuestions,
                                                rt::Variant& p_astrQuestionPictureFiles,
                                                rt::Variant& p_asngAnswerScores, rt::Variant& p_astrQuestionAnswers) {
    const std::string name = routine("ReadAllRiskProfileQuestions");
    return KestError::guarded(
        m_objError, name,
        [&] {
            // The braces fill the argument struct by position. The arguments are all Variants, so
            // two swapped ones would still compile and put results in the wrong place.
            read_questionnaire(name, p_strQuestionControlFileName,
                               {p_intTotalQuestions, p_astrQuestions, p_astrQuestionPictureFiles, p_asngAnswerScores,
                                p_astrQuestionAnswers});
            return true;
        },
        "");
}

bool clsAssetAlloc::ReadPortfolioINIFile(const std::string& p_strPortfolioINIFileName,
                                         rt::Variant& p_intTotalPortfolios, rt::Variant& p_astrPortfolios,
                                         rt::Variant& p_intTotalAssetTypes, rt::Variant& p_astrAssetTypes,
                                         rt::Variant& p_intTotalTimeHorizons, rt::Variant& p_astrTimeHorizons) {
    const std::string name = routine("ReadPortfolioINIFile");
    return KestError::guarded(
        m_objError, name,
        [&] {
            // Position decides here too: each count stands directly before the array it belongs
            // to.
            read_portfolio_file(name, p_strPortfolioINIFileName,
                                {p_intTotalPortfolios, p_astrPortfolios, p_intTotalAssetTypes, p_astrAssetTypes,
                                 p_intTotalTimeHorizons, p_astrTimeHorizons});
            return true;
        },
        "");
}

bool clsAssetAlloc::ListAssetTypesForPortfolio(rt::Integer p_intPortfolioNumber, rt::Variant& p_astrPortfolios,
                                               rt::Variant& p_intTotalAssetTypes, rt::Variant& p_astrAssetTypes) {
    const std::string name = routine("ListAssetTypesForPortfolio");
    return KestError::guarded(
        m_objError, name,
        [&] {
            // The name goes to the helper as well as to guarded, so an error about the array's
            // shape names this public method.
            list_asset_types(name, p_intPortfolioNumber, p_astrPortfolios, p_intTotalAssetTypes, p_astrAssetTypes);
            return true;
        },
        "");
}

bool clsAssetAlloc::ListRiskPointRangesForTimeHorizon(rt::Integer p_intTimeHorizonNumber,
                                                      rt::Variant& p_astrTimeHorizons,
                                                      rt::Variant& p_intTotalRiskPointRanges,
                                                      rt::Variant& p_astrRiskPointRanges) {
    const std::string name = routine("ListRiskPointRangesForTimeHorizon");
    return KestError::guarded(
        m_objError, name,
        [&] {
            list_risk_point_ranges(name, p_intTimeHorizonNumber, p_astrTimeHorizons, p_intTotalRiskPointRanges,
                                   p_astrRiskPointRanges);
            return true;
        },
        "");
}

// Must run before anyone creates the class by name through the class factory; code that constructs
// clsAssetAlloc directly does not go through this registration.
void RegisterClasses() { plat::RegisterClassOf<clsAssetAlloc>(kClassName); }

}  // namespace KestBMSAssetAlloc
