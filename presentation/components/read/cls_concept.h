#pragma once
// KestBSKRead.clsConcept: the older concept class, which hands its page and print lists
// back in the caller's collections (appended to, never cleared). The viewer controls
// list concepts and pages through it. Nothing is kept between calls.
#include <string>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "presentation/components/read/job_file.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;

class clsConcept : public plat::ComObject {
public:
    // Names of the listed concepts (elements 1 on; a number below 1 leaves its element
    // empty). False for a track file without concepts.
    bool GetConceptNames(const std::string& p_strConceptDirectory, const rt::Array<rt::Double>& p_aintConceptsToRead,
                         rt::Array<std::string>& p_astrConceptNames);
    bool WriteChprintFile(const std::string& p_strOutputFile, Integer p_intViewCommand, Integer p_intActionCode,
                          const std::string& p_strConceptDirectory, const std::string& p_strBridgeFile = {},
                          rt::Double* p_intFrameNumber = nullptr, rt::Double p_intNumConcepts = 0,
                          const rt::Array<rt::Double>* p_aintConceptList = nullptr,
                          const rt::Array<rt::Double>* p_aintMultipleBridgeFiles = nullptr);
    bool GetConceptName(const std::string& p_strConceptDirectory, Integer p_intConceptIndex,
                        std::string& p_strConceptName);
    bool GetConceptPages(const std::string& p_strConceptDirectory, const std::string& p_strConceptName,
                         std::vector<Integer>* p_colConceptPages);
    // False, and nothing added, when the folder has no track file.
    bool GetConceptPagesByNum(const std::string& p_strConceptDirectory, Integer p_intConceptIndex,
                              std::vector<Integer>* p_colConceptPages);
    bool GetConcepts(const std::string& p_strConceptDirectory, std::vector<std::string>* p_colConceptList,
                     rt::Array<std::string>* p_astrConceptList = nullptr);
    bool GetNumberOfConcepts(const std::string& p_strConceptDirectory, Integer& p_intNumItems);
    // Appends each page of the listed concepts, and per page its concept's name and bridge
    // number when asked for; then the layout codes and the printed sheets of all view pages.
    bool GetPrintPageInfo(const std::string& p_strConceptDirectory, const std::vector<rt::Double>& p_colConceptNumbers,
                          std::vector<Integer>& p_colViewPage, std::vector<Integer>& p_colPageSize,
                          Integer& p_intNumPrintPages, std::vector<std::string>* p_colConceptName = nullptr,
                          bool p_blnUseMultipleBridgeInfo = false,
                          const rt::Array<rt::Double>* p_aintConceptBridgeNumbers = nullptr,
                          std::vector<rt::Double>* p_colPageBridgeNumber = nullptr);
    // As GetPrintPageInfo, with each page's position in the concept list in place of
    // bridge numbers.
    bool GetWayfarnPrintPageInfo(const std::string& p_strConceptDirectory,
                                 const std::vector<rt::Double>& p_colConceptNumbers,
                                 std::vector<Integer>& p_colViewPage, std::vector<Integer>& p_colPageSize,
                                 Integer& p_intNumPrintPages, std::vector<std::string>* p_colConceptName = nullptr,
                                 std::vector<Integer>* p_colConceptIndex = nullptr);
    bool ReadChprintFile(const std::string& p_strFile, rt::Array<rt::Double>& p_aintConceptNumbers,
                         std::string* p_strConceptDirectory = nullptr, std::string* p_strBridgeFile = nullptr,
                         rt::Array<rt::Double>* p_aintBridgeNumbers = nullptr,
                         bool* p_blnUseMultipleBridgeFiles = nullptr);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    struct PageRequest;
    void list_pages(const PageRequest& request);
    template <class F>
    bool guarded(const char* method, F&& body);

    KestError::clsError m_objError;
};

}  // namespace KestBSKRead
