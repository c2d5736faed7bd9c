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
constexpr rt::Long kErrFileNotFound = 53, kErrBadDocument = 31037, kErrNotWritten = 75;

[[noreturn]] void fail(rt::Long number, const std::string& description) {
    throw rt::Error(number, kTransformSource, description);
}

struct Freed {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
    void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
    void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};

// The folder a template and whatever it includes or reads must stay below.
std::string g_templateFolder;

bool below_template_folder(const std::string& path) {
    std::error_code ec;
    const std::string full = std::filesystem::weakly_canonical(path, ec).string();
    return !ec && full.size() > g_templateFolder.size() && full.starts_with(g_templateFolder) &&
           full[g_templateFolder.size()] == '/';
}

int read_below_template_folder(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* path) {
    return path != nullptr && below_template_folder(path) ? 1 : 0;
}

// A template only transforms: it writes no file, makes no folder, reaches no network and
// reads nothing from outside the program folder.
std::unique_ptr<xsltSecurityPrefs, Freed> template_security() {
    std::unique_ptr<xsltSecurityPrefs, Freed> prefs(xsltNewSecurityPrefs());
    for (xsltSecurityOption denied : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), denied, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_FILE, read_below_template_folder);
    return prefs;
}

// The template's full path when it lies below the program folder.
std::string contained_template(const std::string& template_path) {
    std::error_code ec;
    g_templateFolder = std::filesystem::weakly_canonical(rt::resolve_path(ProgDir), ec).string();
    const std::string path = rt::resolve_path(template_path);
    if (ec || !below_template_folder(path))
        fail(kErrNotWritten, "The template is not in the program folder: " + shown_path(template_path));
    if (!rt::file_exists(path)) fail(kErrFileNotFound, "File not found: " + shown_path(template_path));
    return path;
}

// The template applied to the document, the result written in one step.
void transform_to_file(const std::string& document, const std::string& template_path, const std::string& result) {
    const std::string path = contained_template(template_path);
    const std::unique_ptr<xsltSecurityPrefs, Freed> prefs = template_security();
    // Includes and imports are read while the template is parsed, under the default preferences.
    xsltSetDefaultSecurityPrefs(prefs.get());
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, Freed> style_doc(msxml::read_guarded(rt::read_file(path), path, options));
    std::unique_ptr<xsltStylesheet, Freed> style(style_doc ? xsltParseStylesheetDoc(style_doc.get()) : nullptr);
    xsltSetDefaultSecurityPrefs(nullptr);
    if (!style) fail(kErrBadDocument, "The template is not a stylesheet: " + shown_path(template_path));
    style_doc.release();  // the stylesheet owns it now
    std::unique_ptr<xmlDoc, Freed> doc(msxml::read_guarded(document, {}, options));
    if (!doc) fail(kErrBadDocument, "The document is not well-formed XML");
    std::unique_ptr<xsltTransformContext, Freed> context(xsltNewTransformContext(style.get(), doc.get()));
    if (!context || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        fail(kErrBadDocument, "The transform failed");
    std::unique_ptr<xmlDoc, Freed> out(xsltApplyStylesheetUser(style.get(), doc.get(), nullptr, nullptr, nullptr,
                                                               context.get()));
    // A step the preferences refused stops the transform: nothing of it is written.
    const bool refused = context->state != XSLT_STATE_OK;
    xmlChar* bytes = nullptr;
    int size = 0;
    if (!out || refused || xsltSaveResultToString(&bytes, &size, out.get(), style.get()) < 0)
        fail(kErrBadDocument, "The transform failed");
    const std::string text(bytes ? reinterpret_cast<const char*>(bytes) : "", size_t(size));
    xmlFree(bytes);
    try {
        rt::replace_file(result, text);
    } catch (const rt::Error& e) {
        fail(kErrNotWritten, "The result cannot be written: " + shown_path(result) + " (" + e.description + ")");
    }
}

std::string or_default(rt::Long slot, const std::string& fallback) {
    return ControlText.ubound() >= slot && !ControlText(slot).empty() ? ControlText(slot) : fallback;
}

// The template the control file names, else the program folder's default; a run that names
// none on an installation without the default says so rather than "File not found".
std::string template_path() {
    const std::string fallback = ProgDir + "\\Template1.xsl";
    const std::string path = or_default(ctl_text::XmlExportTemplate, fallback);
    if (path == fallback && !rt::file_exists(path))
        fail(kErrFileNotFound, "No XML template was named (XMLTEMPLATE), and the default template is missing: " +
                                   shown_path(path));
    return path;
}

void write_test_copy(const std::string& document) {
    if (rt::InStr(rt::UCase(g_strCommandLine), "DIFFERENCE") == 0 || g_intRunKind == 94) return;
    rt::replace_file(UserDir + "\\" + g_strSession + ".Test.xml", document + "\r\n");
}

}  // namespace

void ExportCalcDataXml() {
    const std::string document = CalcDataXml();
    write_test_copy(document);
    try {
        ControlText(ctl_text::XmlExportFailure) = "";
        transform_to_file(document, template_path(),
                          or_default(ctl_text::XmlExportOutput, UserDir + "\\" + g_strSession + ".xml"));
    } catch (const rt::Error& e) {
        ControlText(ctl_text::XmlExportFailure) = rt::CStr(e.number) + " " + e.description + " in '" + e.source + "'";
        WriteControlFile(UserDir + "\\" + g_strSession + ".txt");
    }
}

}  // namespace engine
