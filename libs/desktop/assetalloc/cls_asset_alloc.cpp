#include "libs/desktop/assetalloc/cls_asset_alloc.h"

#include "libs/desktop/assetalloc/risk_grading.h"

namespace KestBMSAssetAlloc {

namespace {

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
            p_strModelCode = "";
            p_strModelName = "";
            p_intRiskPoints = rt::Integer{0};
            const rt::VarArray& data = p_astrData.array();
            const rt::VarArray& scores = p_asngAnswerScores.array();
            const RiskGrade grade = grade_risk_profile(
                p_strCompanyID, p_intTotalQuestions,
                [&](rt::Integer q) { return answer_number(data(kAnswerField + q).text()); },
                [&](rt::Integer q, rt::Integer a) { return scores(q, a).number(); });
            p_intRiskPoints = grade.RiskPoints;
            p_strModelCode = grade.ModelCode;
            p_strModelName = grade.ModelName;
            p_astrData.array().set({kModelNameField}, grade.ModelName);
            return true;
        },
        "");
}

void RegisterClasses() { plat::RegisterClassOf<clsAssetAlloc>(kClassName); }

}  // namespace KestBMSAssetAlloc
