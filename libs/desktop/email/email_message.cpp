/*
 * Builds the subject and body of the illustration mail and judges the browser version that decides
 * whether it may be sent. mail_fields turns a text array into the variant form the mail methods
 * take, long enough for mail_body to read its fixed positions.
 */
#include "libs/desktop/email/email_message.h"

#include <algorithm>

#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace KestUIDMSEmail {

namespace {

const std::string kBreak = "\r\n";

std::string element(const rt::VarArray& a, rt::Long i) { return a(i).text(); }

}  // namespace

// The result starts at 0 and reaches at least `last`: data from 1 to 4 with a `last` of 8 gives 0
// to 8, the places not filled staying empty. Elements below 0 are left out.
rt::Variant mail_fields(const rt::Array<std::string>& data, rt::Long last) {
    const rt::Long top = data.allocated() ? std::max(data.ubound(), last) : last;
    rt::VarArray out(rt::VarType::String, {{0, top}});
    if (data.allocated())
        for (rt::Long i = std::max<rt::Long>(data.lbound(), 0); i <= data.ubound(); ++i) out.set({i}, data(i));
    return rt::Variant(std::move(out));
}

std::string mail_subject(const std::string& subject) { return subject.empty() ? "Alma Illustration" : rt::Trim(subject); }

std::string mail_body(const rt::VarArray& client, const rt::VarArray& agent, const MailOptions& o) {
    if (o.HideMessageBody) return " ";
    std::string b;
    if (!o.Intro.empty())
        b += o.Intro + kBreak + kBreak;
    else
        b += "Your Alma Illustration for the following client has been attached to this e-mail message." + kBreak +
             "If you have any questions concerning it, please feel free to contact me." + kBreak + kBreak;
    b += "Client's Name: " + element(client, 1) + kBreak;
    if (!o.HideClass) b += "Class: " + element(client, 4) + kBreak;
    b += "State: " + element(client, 5) + kBreak;
    b += "Plan: " + element(client, 7) + kBreak;
    b += "Product: " + element(client, 8) + kBreak;
    const double premium = o.Premium.number();
    // A premium of zero counts as not given, and the client's own benefit is shown.
    const double amount = premium == 0 ? rt::Val(element(client, 6)) : premium;
    b += (o.BenefitName.empty() ? std::string("Benefit") : o.BenefitName) + ": " + rt::Format(amount, "$#,##0.00") +
         kBreak + kBreak;
    if (!o.Conclusion.empty()) b += o.Conclusion + kBreak + kBreak;
    b += "Agent's Name: " + element(agent, 1) + kBreak;
    if (!o.HideAgency) b += "Agency: " + element(agent, 3) + kBreak;
    if (!o.HideAddress) {
        b += "Address: " + kBreak + "     " + element(agent, 4);
        // Breaks are put before the optional lines here and below, so the body ends without one
        // when they are missing.
        if (!element(agent, 5).empty()) b += kBreak + "     " + element(agent, 5);
    }
    if (!o.HidePhone && !element(agent, 6).empty()) b += kBreak + "Phone: " + element(agent, 6);
    return b;
}

std::string browser_version(const std::string& text) {
    if (text.empty()) rt::raise(rt::err::subscript, "browser_version", "Subscript out of range");  // no first part
    const std::vector<std::string> parts = rt::Split(text, ".");
    if (parts.size() <= 1) return text;
    // "4.72.3110.0" becomes "4.72", which can be read as one number.
    return parts[0] + "." + parts[1];
}

// A version that is not a number, the empty one included, is not refused.
bool browser_too_old(const std::string& version) { return rt::IsNumeric(version) && rt::Val(version) < 5; }

}  // namespace KestUIDMSEmail
