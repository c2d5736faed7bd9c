#include "libs/pdf/merge/cls_merge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <memory>

#include "libs/util/fileio/find.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSMergePDF {
namespace {

constexpr const char* kRoutine = "KestBMSMergePDF.clsMerge.Merge()";

// What the error handler reports of the call's progress.
struct MergeProgress {
    rt::Long count = 0;
    rt::Integer index = 0;
    std::string entry;

    std::string detail() const {
        return "l_lngCount=" + std::to_string(count) + " l_intIndex=" + std::to_string(index) +
               " l_strFieldName= l_varFieldValue= l_strPDFFileName=" + entry;
    }
};

// The entries to merge, trimmed; raises 60002 for a missing file (when checked) or none.
std::vector<std::string> usable_entries(const std::vector<std::string>& files, bool check_existence,
                                        MergeProgress& progress) {
    std::unique_ptr<KestBMSFileIO::clsFind> find;
    if (check_existence) find = std::make_unique<KestBMSFileIO::clsFind>();
    std::vector<std::string> usable;
    for (std::size_t i = 0; i < files.size(); ++i) {
        progress.index = rt::Integer(i);
        progress.entry = rt::Trim(files[i]);
        if (progress.entry.empty()) continue;
        if (find && !find->FileExists(progress.entry))
            rt::raise(kErrNoFiles, kRoutine, "The PDF file '" + progress.entry + "' was not found.");
        usable.push_back(progress.entry);
        ++progress.count;
    }
    if (usable.empty())
        rt::raise(kErrNoFiles, kRoutine,
                  "There were no PDF files found to merge. Either you passed in an empty array or the files were "
                  "not found.");
    return usable;
}

// Form fields become plain page content, as the output keeps no form.
void flatten_form_fields(QPDF& input) {
    QPDFAcroFormDocumentHelper form(input);
    if (!form.hasAcroForm()) return;
    form.generateAppearancesIfNeeded();
    QPDFPageDocumentHelper(input).flattenAnnotations(an_print);
}

// Writes beside the output and renames, so a failed merge never leaves half a file.
void write_whole(QPDF& output, const std::string& name) {
    const std::string path = rt::resolve_path(name);
    const std::string work = path + ".part~";
    try {
        QPDFWriter writer(output, work.c_str());
        writer.write();
    } catch (...) {
        std::remove(work.c_str());
        throw;
    }
    if (std::rename(work.c_str(), path.c_str()) != 0) {
        std::remove(work.c_str());
        rt::raise(rt::err::path_file_access, kRoutine, "The merged PDF cannot be written: '" + name + "'");
    }
}

}  // namespace

bool clsMerge::Merge(std::vector<std::string>& p_astrPDFFilesToMerge, const std::string& p_strOutputPDFFileName,
                     const NameValues* p_colNameValues, bool p_blnAbendOnFileNotFound) {
    (void)p_colNameValues;  // form values are filled by the form library; plain merges carry none
    MergeProgress progress;
    try {
        const std::vector<std::string> entries =
            usable_entries(p_astrPDFFilesToMerge, p_blnAbendOnFileNotFound, progress);
        QPDF output;
        output.emptyPDF();
        QPDFPageDocumentHelper output_pages(output);
        // Copied pages refer to their source until the output is written.
        std::vector<std::unique_ptr<QPDF>> inputs;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            progress.index = rt::Integer(i);
            progress.entry = entries[i];
            auto input = std::make_unique<QPDF>();
            input->processFile(rt::resolve_path(entries[i]).c_str());
            flatten_form_fields(*input);
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*input).getAllPages())
                output_pages.addPage(page, false);
            inputs.push_back(std::move(input));
        }
        write_whole(output, p_strOutputPDFFileName);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kRoutine, {}, progress.detail());
    }
}

void RegisterClasses() { plat::RegisterClassOf<clsMerge>("KestBMSMergePDF.clsMerge"); }

}  // namespace KestBMSMergePDF
