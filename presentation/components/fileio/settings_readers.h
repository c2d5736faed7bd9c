#pragma once
// KestBSKFileIO's readers of a presentation's settings for outside programs: the status
// file's four settings with the language text file and the abort message built from it
// (clsColStatGra into a clsGlobalVars), the presentation folder of Drive.gra, and the
// report count of REPORT.CNT. A missing file is reported (53), never made empty.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKFileIO {

using rt::Integer;

class clsGlobalVars : public plat::ComObject {
public:
    std::string m_strT;
    Integer m_intSetBk = 0;
    bool m_blnShowVariable = false;
    Integer m_intZ = 0;
    Integer m_intE = 0;
    Integer m_intUsePageNum = 0;
    Integer m_intNoDialog = 0;
    Integer m_intUsePrintDialog = 0;
    Integer m_intUserPrintAll = 0;
    bool m_blnUserLang = false;
    std::string m_strFile;
    std::string m_strProgDir;
    std::string m_strExt;
    Integer m_intnSections = 0;
    std::string m_strAbortMsg;
    std::string m_strNL;
    std::string m_strNL2;
    std::string m_strA;
    Integer m_intB = 0;

    // An index outside an array, or an array never assigned, raises 9.
    bool SetProgText(Integer p_intIndex, const std::string& p_strValue);
    bool SetSectionTitle(Integer p_intIndex, const std::string& p_strValue);
    bool SetBSection(Integer p_intIndex, Integer p_intValue);
    std::string GetSectionTitle(Integer p_intIndex);
    Integer GetBSection(Integer p_intIndex);
    std::string GetProgText(Integer p_intIndex);
    // Copies of the caller's arrays, with their bounds.
    bool AssignSectionTitle(const rt::Array<std::string>& p_val);
    bool AssignBSection(const rt::Array<Integer>& p_val);
    bool AssignProgText(const rt::Array<std::string>& p_val);
    Integer GetUBoundProgText();
    // Always 20, the room the presentation program has for sections.
    Integer GetUBoundBSection();
    Integer GetUBoundSectionTitle();

    const KestError::clsError& error_object() const { return m_objError; }

private:
    template <class F>
    auto guarded(const char* method, F&& body);

    rt::Array<std::string> m_astrProgText;
    rt::Array<std::string> m_astrSectionTitle;
    rt::Array<Integer> m_aintBSection;
    KestError::clsError m_objError;
};

class clsColStatGra : public plat::ComObject {
public:
    // Fills the settings from Colstat.gra and the texts from <m_strProgDir>\InputScr.<m_strExt>
    // when that file exists, and builds the abort message.
    bool Read(const std::string& p_strFileName, clsGlobalVars* p_objGlobalVars);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

class clsDriveGra : public plat::ComObject {
public:
    // The first item of Drive.gra: the presentation folder.
    bool Read(const std::string& p_strFileName, std::string& p_strReadString);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

class clsReportCnt : public plat::ComObject {
public:
    // The count of report records (the Integer at the start of record 1).
    bool Read(const std::string& p_strFileName, Integer& p_intReadInteger);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

}  // namespace KestBSKFileIO
