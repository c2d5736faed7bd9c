#include "engine/framework/output/report_preview_email.h"

#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

namespace {

// The value after `key` up to the next ":", in the case it was written; none without ":".
bool key_value(const std::string& options, const std::string& upper, const std::string& key, std::string& value) {
    const std::size_t at = upper.find(key);
    if (at == std::string::npos) return false;
    const std::size_t from = at + key.size();
    const std::size_t end = upper.find(':', from);
    if (end == std::string::npos) return false;
    value = options.substr(from, end - from);
    return true;
}

}  // namespace

EmailOptions read_email_options(const std::string& options, double benefit_amount, const std::string& company,
                                const std::string& plan_name) {
    const std::string upper = rt::UCase(options);
    EmailOptions o;
    auto flag = [&upper](const char* key) { return upper.find(key) != std::string::npos; };
    o.HideAddress = flag("HIDEADDRESS");
    o.HideAgency = flag("HIDEAGENCY");
    o.HideClass = flag("HIDECLASS");
    o.HidePhone = flag("HIDEPHONE");
    o.HideMessageBody = flag("HIDEMESSAGEBODY");
    key_value(options, upper, ":BENNAME=", o.BenefitName);
    o.BenefitAmount = benefit_amount;
    if (std::string amount; key_value(options, upper, ":BENAMT=", amount) && rt::IsNumeric(amount))
        o.BenefitAmount = rt::Val(amount);
    key_value(options, upper, ":SUBJECT=", o.Subject);
    if (flag("BELMORAND")) o.Subject = "Belmorand Illustration";
    key_value(options, upper, ":INTRO=", o.Intro);
    key_value(options, upper, ":CONCLUSION=", o.Conclusion);
    if (rt::UCase(company) == "BELTRANO") o.HideClass = rt::UCase(plan_name).find("ANNUITY") != std::string::npos;
    return o;
}

KestUIDMSEmail::MailOptions mail_options(const EmailOptions& o) {
    KestUIDMSEmail::MailOptions m;
    m.HideAddress = o.HideAddress;
    m.HideAgency = o.HideAgency;
    m.HideClass = o.HideClass;
    m.HidePhone = o.HidePhone;
    m.BenefitName = o.BenefitName;
    m.Premium = o.BenefitAmount;
    m.HideMessageBody = o.HideMessageBody;
    m.Subject = o.Subject;
    m.Intro = o.Intro;
    m.Conclusion = o.Conclusion;
    return m;
}

}  // namespace engine
