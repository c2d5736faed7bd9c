#pragma once
// The reader library's classes as outside callers create them by name: the page reader
// (frames, colour tables, artwork images), the artwork names, the status file's age
// offset and the graph definitions. The bridge and concept classes have headers of their
// own.
#include <string>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "presentation/components/read/colour_tables.h"
#include "presentation/components/read/frames_file.h"
#include "presentation/components/read/graph_definition.h"

namespace KestBSKRead {

class clsPage : public plat::ComObject {
public:
    bool GetColorInfo(rt::Array<Long>& p_alngColor, rt::Array<Integer>& p_aintSolidColor,
                      rt::Array<Integer>& p_aintDOSColor, rt::Array<Long>& p_alngPattern,
                      rt::Array<Long>& p_alngGraphPattern);
    bool ReadFrame(const std::string& p_strFileName, Integer p_intFrameNumber, FrameProperties& p_colFrameProperties,
                   std::vector<clsPageItem>& p_colFrameObjects);
    bool GetPageSizeInches(const std::string& p_strFileName, Integer p_intFrameNumber, rt::Single& p_sngPageWidth,
                           rt::Single& p_sngPageHeight);
    // The artwork image file (index 0) or a symbol file's entry; False with the single
    // element 0 when the file is missing.
    bool LoadSkyloomImage(const std::string& p_strFileName, rt::Array<Integer>& p_aintImageData,
                          Integer p_intSimpleArtIndex = 0);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

class clsArtwork : public plat::ComObject {
public:
    bool SetArtworkName(std::string& p_strResultArtworkName, const std::string& p_strArtworkDirectory,
                        const std::string& p_strBaseArtworkName = {}, const std::string& p_strVariableArtworkName = {},
                        Integer p_intSimpleArtIndex = 0, const std::string& p_strSimpleArtFile = {});
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

class clsColstat : public plat::ComObject {
public:
    bool SetShowAge(Integer& p_intShowAgeOffset, const std::string& p_strFileName, const std::string& p_strState = {});
};

class clsGraph : public plat::ComObject {
public:
    bool ReadGraphFile(const std::string& p_strGraphTemplateFile, rt::Array<std::string>& p_astrGraphFields,
                       rt::Array<Integer>& p_aintColumnNumbers, Integer& p_intNumElements, Integer& p_intNumFields);
    bool ReadGraphTemplate(const std::string& p_strGraphTemplateFile, rt::Array<std::string>& p_astrGraphFields,
                           rt::Array<Integer>& p_aintColumnNumbers, Integer& p_intNumElements,
                           Integer& p_intNumFields);
    bool ReadDefaultColumnNames(const std::string& p_strFileName, rt::Array<std::string>& p_astrColumnName,
                                Integer p_intNumElements, const rt::Array<Integer>& p_aintColumnNumber,
                                const std::string& p_strProgramDir = {}, const std::string& p_strGraphDir = {});
    bool ReadGraphLabels(const std::string& p_strFileName, rt::Array<std::string>& p_astrFileLabel);
};

// Registers every class of the library: KestBSKRead.clsPage, clsArtwork, clsColstat,
// clsGraph, clsBridge, clsConcept and clsConceptNew.
void RegisterClasses();

}  // namespace KestBSKRead
