#pragma once
// The message an illustration goes out with: its subject and the body written from the
// client's and the agent's data.
#include <string>

#include "runtime/bounded_array.h"
#include "runtime/variant.h"

namespace KestUIDMSEmail {

// The optional arguments of MAPIEmail after the attachment, with their defaults.
struct MailOptions {
    bool HideAddress = false, HideAgency = false, HideClass = false, HidePhone = false;
    std::string BenefitName;
    rt::Variant Premium = rt::Integer{0};
    bool HideMessageBody = false;
    std::string Subject, Intro, Conclusion;
};

// A caller's client or agent fields as MAPIEmail takes them: an array from 0, at least to
// `last`, so that the elements the message reads are there even for a short array.
rt::Variant mail_fields(const rt::Array<std::string>& data, rt::Long last);

// The trimmed subject when one is given (blanks trim to ""), else "Alma Illustration".
std::string mail_subject(const std::string& subject);

// The note text: one blank when the body is hidden, else the introduction, the client lines,
// the benefit, the conclusion and the agent lines, with CR LF line breaks.
std::string mail_body(const rt::VarArray& client, const rt::VarArray& agent, const MailOptions& o);

// The browser version "major.minor" of a dotted version text; the compose refuses 4.x and below.
std::string browser_version(const std::string& text);
bool browser_too_old(const std::string& version);

}  // namespace KestUIDMSEmail
