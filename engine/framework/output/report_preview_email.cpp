#include "engine/framework/output/report_preview_email.h"

#include <chrono>

#include "platform/process.h"
#include "runtime/convert.h"
#include "runtime/cp1252.h"
#include "runtime/format.h"
#include "runtime/paths.h"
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

std::string item(const std::vector<std::string>& data, std::size_t index) {
    return index < data.size() ? rt::Trim(data[index]) : std::string();
}

void add_line(std::string& body, const std::string& line) {
    if (!line.empty()) body += line + "\n";
}

// The client's name, class, state, plan and product; the benefit; the agent.
std::string message_body(const std::vector<std::string>& client, const std::vector<std::string>& agent,
                         const EmailOptions& o) {
    std::string body;
    add_line(body, o.Intro);
    if (o.HideMessageBody) {
        add_line(body, o.Conclusion);
        return body;
    }
    add_line(body, "Client: " + item(client, 1));
    if (!o.HideAddress) add_line(body, item(client, 3));
    if (!o.HideClass) add_line(body, "Plan: " + item(client, 7));
    if (!o.BenefitName.empty()) add_line(body, o.BenefitName + " " + rt::Format(o.BenefitAmount, "$#,##0.00"));
    add_line(body, "Agent: " + item(agent, 1));
    if (!o.HideAgency) add_line(body, item(agent, 2));
    if (!o.HidePhone) add_line(body, item(agent, 5));
    add_line(body, o.Conclusion);
    return body;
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

namespace KestUIDMSEmail {

std::string clsEmail::mail_program = "xdg-email";

std::vector<std::string> clsEmail::mail_arguments(const std::vector<std::string>& client_data,
                                                  const std::vector<std::string>& agent_data,
                                                  const std::string& attachment, const EmailOptions& options) {
    const std::string subject = options.Subject.empty() ? "Illustration for " + item(client_data, 1) : options.Subject;
    return {"--utf8", "--subject", subject, "--body", message_body(client_data, agent_data, options), "--attach",
            attachment};
}

void clsEmail::MAPIEmail(const std::vector<std::string>& client_data, const std::vector<std::string>& agent_data,
                         const std::string& attachment, const EmailOptions& options) {
    const std::string file = rt::resolve_path(attachment);
    if (!rt::file_exists(file)) rt::raise(53, "KestUIDMSEmail.clsEmail", "File not found");
    std::vector<std::string> args = mail_arguments(client_data, agent_data, file, options);
    for (std::string& a : args) a = rt::cp1252_to_utf8(a);
    plat::ChildProcess mailer;
    if (!mailer.start(mail_program, args)) rt::raise(429, "KestUIDMSEmail.clsEmail", mailer.error_message());
    // xdg-email hands the message to the mail program and returns.
    mailer.wait(std::chrono::seconds(30));
    if (mailer.exit_code() != 0) rt::raise(429, "KestUIDMSEmail.clsEmail", "No mail program took the message");
}

void RegisterClasses() { plat::RegisterClassOf<clsEmail>("KestUIDMSEmail.clsEmail"); }

}  // namespace KestUIDMSEmail

}  // namespace engine
