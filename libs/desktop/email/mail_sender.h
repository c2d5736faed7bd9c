#pragma once
// The SMTP mail component the e-mail form creates by name ("Persits.MailSender"): the members
// the form sets, and Send, which raises when the message could not be handed over.
#include <string>

#include "platform/class_factory.h"
#include "platform/http/smtp_mail.h"

namespace KestUIDMSEmail {

inline constexpr const char* kMailSenderClass = "Persits.MailSender";

class MailSender : public plat::ComObject {
public:
    std::string Host, From, FromName, Subject, Body;
    void AddAddress(const std::string& address, const std::string& name = {}) {
        message_.to = address;
        message_.to_name = name;
    }
    void AddAttachment(const std::string& path) { message_.attachment = path; }
    void Send();

private:
    plat::smtp::Message message_;
};

}  // namespace KestUIDMSEmail
