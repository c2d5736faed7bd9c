/*
 * Builds the calculation document, keeps an untransformed copy when asked, then runs the document
 * through an XSL template with libxslt and writes the result. ExportCalcDataXml drives this: the
 * template and output paths come from the control texts or their defaults, and transform_to_file
 * parses, transforms and serializes in memory, so the result file is replaced only after those
 * steps have succeeded. Its helpers report failure by throwing rt::Error, which ends up as a
 * control text in a rewritten control file. The control texts, command line, run kind, session and
 * folders must be set before the call.
 */
#include "engine/allprint/xml_export.h"

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>

#include <filesystem>
#include <memory>

#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/output/testing_option_fields.h"
#include "platform/xml/parse_guard.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr const char* kTransformSource = "KestBMSTransformXML.clsTransformXML";
// The number opens the failure text in the control file, as in "53 File not found: ...", so
// changing one changes what is written there.
constexpr rt::Long kErrFileNotFound = 53, kErrBadDocument = 31037, kErrNotWritten = 75;

[[noreturn]] void fail(rt::Long number, const std::string& description) {
    throw rt::Error(number, kTransformSource, description);
}

// One deleter for the four library handle types, so that a throw from fail releases whatever was
// parsed so far.
struct Freed {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
    void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
    void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};

// fault: the template is a file the control file names: a stylesheet's extension elements
// could write files, make folders or reach the network wherever the engine may, so those
// steps are refused; reading and transforming work as for any template.
std::unique_ptr<xsltSecurityPrefs, Freed> template_security() {
    std::unique_ptr<xsltSecurityPrefs, Freed> prefs(xsltNewSecurityPrefs());
    // Reading local files is not in the list, so includes and document() on disk keep working.
    for (xsltSecurityOption denied : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), denied, xsltSecurityForbid);
    return prefs;
}

std::string readable_template(const std::string& template_path) {
    const std::string path = rt::resolve_path(template_path);
    if (!rt::file_exists(path)) fail(kErrFileNotFound, "File not found: " + shown_path(template_path));
    return path;
}

// The template applied to the document, the result written in one step.
void transform_to_file(const std::string& document, const std::string& template_path, const std::string& result) {
    const std::string path = readable_template(template_path);
    // Declared before the context and so destroyed after it: libxslt keeps only a pointer to the
    // preferences.
    const std::unique_ptr<xsltSecurityPrefs, Freed> prefs = template_security();
    // Includes and imports are read while the template is parsed, under the default preferences.
    xsltSetDefaultSecurityPrefs(prefs.get());
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, Freed> style_doc(msxml::read_guarded(rt::read_file(path), path, options));
    std::unique_ptr<xsltStylesheet, Freed> style(style_doc ? xsltParseStylesheetDoc(style_doc.get()) : nullptr);
    // The default is global to libxslt. With it cleared, a new context starts without preferences,
    // which is why they are set on the context below.
    xsltSetDefaultSecurityPrefs(nullptr);
    if (!style) fail(kErrBadDocument, "The template is not a stylesheet: " + shown_path(template_path));
    style_doc.release();  // the stylesheet owns it now
    std::unique_ptr<xmlDoc, Freed> doc(msxml::read_guarded(document, {}, options));
    if (!doc) fail(kErrBadDocument, "The document is not well-formed XML");
    std::unique_ptr<xsltTransformContext, Freed> context(xsltNewTransformContext(style.get(), doc.get()));
    if (!context || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        fail(kErrBadDocument, "The transform failed");
    // The context is made here and passed in, because its state has to be read after the
    // transform.
    std::unique_ptr<xmlDoc, Freed> out(xsltApplyStylesheetUser(style.get(), doc.get(), nullptr, nullptr, nullptr,
                                                               context.get()));
    // A step the preferences refused stops the transform: nothing of it is written.
    const bool refused = context->state != XSLT_STATE_OK;
    xmlChar* bytes = nullptr;
    int size = 0;
    if (!out || refused || xsltSaveResultToString(&bytes, &size, out.get(), style.get()) < 0)
        fail(kErrBadDocument, "The transform failed");
    // A transform that yields no nodes can leave bytes null and size 0; that gives an empty file,
    // not a failure.
    const std::string text(bytes ? reinterpret_cast<const char*>(bytes) : "", size_t(size));
    xmlFree(bytes);
    try {
        rt::replace_file(result, text);
    } catch (const rt::Error& e) {
        fail(kErrNotWritten, "The result cannot be written: " + shown_path(result) + " (" + e.description + ")");
    }
}

// The bound is tested first because the array may end before the slot; a missing slot and an empty
// text both give the fallback.
std::string or_default(rt::Long slot, const std::string& fallback) {
    return ControlText.ubound() >= slot && !ControlText(slot).empty() ? ControlText(slot) : fallback;
}

// The template the control file names, else the program folder's default.
std::string template_path() { return or_default(ctl_text::XmlExportTemplate, ProgDir + "\\Template1.xsl"); }

void write_test_copy(const std::string& document) {
    if (rt::InStr(rt::UCase(g_strCommandLine), "DIFFERENCE") == 0 || g_intRunKind == 94) return;
    rt::replace_file(UserDir + "\\" + g_strSession + ".Test.xml", document + "\r\n");
}

}  // namespace

void ExportCalcDataXml() {
    const std::string document = CalcDataXml();
    // Stands outside the try: an error while writing the copy goes to the caller and is not
    // recorded as a failed transform.
    write_test_copy(document);
    try {
        // Cleared first, so that after a success no reason from an earlier export remains.
        ControlText(ctl_text::XmlExportFailure) = "";
        transform_to_file(document, template_path(),
                          or_default(ctl_text::XmlExportOutput, UserDir + "\\" + g_strSession + ".xml"));
    } catch (const rt::Error& e) {
        ControlText(ctl_text::XmlExportFailure) = rt::CStr(e.number) + " " + e.description + " in '" + e.source + "'";
        WriteControlFile(UserDir + "\\" + g_strSession + ".txt");
    }
}

}  // namespace engine
