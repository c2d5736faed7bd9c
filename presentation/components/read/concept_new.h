#pragma once
// KestBSKRead.clsConceptNew: a concept folder's concepts, their pages, and the pages a
// choice of concepts prints, from the folder's SALESTRK.CNT and Frames.pik. Nothing is
// kept between calls.
#include <optional>
#include <string>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "presentation/components/read/job_file.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;

// What a print page list says of one concept: its number, its name as GetConceptName
// gives it, and its page count.
struct ConceptInfo {
    Integer number = 0;
    std::string name;
    Integer pages = 0;
    friend bool operator==(const ConceptInfo&, const ConceptInfo&) = default;
};
using ConceptInfoArray = rt::Array<std::optional<ConceptInfo>>;

class clsConceptNew : public plat::ComObject {
public:
    // Appends the view pages and their layout codes of the listed concepts (elements 1
    // on) and counts the printed sheets over all view pages, those the caller's list
    // held before included. 50001 when the track file or Frames.pik is missing.
    bool GetPrintPageInfo(const std::string& p_strConceptDirectory, const rt::Array<rt::Double>& p_aintConceptNumbers,
                          std::vector<Integer>& p_colViewPage, std::vector<Integer>& p_colPageSize,
                          Integer& p_intNumberOfPrintedPages, ConceptInfoArray* p_astrConceptNames = nullptr,
                          bool p_blnUseMultipleBridgeInfo = false,
                          const rt::Array<rt::Double>* p_aintMultipleBridgeFiles = nullptr,
                          std::vector<rt::Double>* p_colPageBridgeNumber = nullptr);
    // Replaces the job file with one job line (views 2 and 5 start at frame 0).
    bool WriteChprintFile(const std::string& p_strOutputFile, Integer p_intViewCommand, Integer p_intActionCode,
                          const std::string& p_strConceptDirectory, const std::string& p_strBridgeFile = {},
                          rt::Double* p_intFrameNumber = nullptr, Integer p_intNumConcepts = 0,
                          const rt::Array<rt::Double>* p_aintConceptList = nullptr,
                          const rt::Array<rt::Double>* p_aintMultipleBridgeFiles = nullptr);
    bool GetConceptName(const std::string& p_strConceptDirectory, Integer p_intConceptIndex,
                        std::string& p_strConceptName);
    bool GetConceptPages(const std::string& p_strConceptDirectory, const std::string& p_strConceptName,
                         rt::Array<Integer>& p_colConceptPages);
    bool GetConceptPagesByNum(const std::string& p_strConceptDirectory, Integer p_intConceptIndex,
                              rt::Array<Integer>& p_aintConceptPages);
    bool GetConcepts(const std::string& p_strConceptDirectory, std::vector<std::string>* p_colConceptList,
                     rt::Array<std::string>* p_astrConceptList = nullptr);
    bool GetNumberOfConcepts(const std::string& p_strConceptDirectory, Integer& p_intNumItems);
    // As GetPrintPageInfo; the concept infos of concepts with pages stand without gaps.
    bool GetPrintPageInfoWeb(const std::string& p_strConceptDirectory,
                             const rt::Array<rt::Double>& p_aintConceptNumbers, std::vector<Integer>& p_colViewPage,
                             std::vector<Integer>& p_colPageSize, Integer& p_intNumberOfPrintedPages,
                             ConceptInfoArray* p_astrConceptNames = nullptr, bool p_blnUseMultipleBridgeInfo = false,
                             const rt::Array<rt::Double>* p_aintMultipleBridgeFiles = nullptr,
                             std::vector<rt::Double>* p_colPageBridgeNumber = nullptr);
    // As GetPrintPageInfo; the concept infos keep what the caller's array held.
    bool GetWayfarnPrintPageInfo(const std::string& p_strConceptDirectory,
                                 const rt::Array<rt::Double>& p_aintConceptNumbers,
                                 std::vector<Integer>& p_colViewPage, std::vector<Integer>& p_colPageSize,
                                 Integer& p_intNumberOfPrintedPages, ConceptInfoArray* p_astrConceptNames = nullptr,
                                 bool p_blnUseMultipleBridgeInfo = false,
                                 const rt::Array<rt::Double>* p_aintMultipleBridgeFiles = nullptr,
                                 std::vector<rt::Double>* p_colPageBridgeNumber = nullptr);

    // The concept numbers (and with action -10 the bridge numbers) of a job file, at most
    // 500; actions other than -5, -10 and -30 change nothing.
    bool ReadChprintFile(const std::string& p_strFile, rt::Array<rt::Double>& p_aintConceptNumbers,
                         std::string* p_strConceptDirectory = nullptr, std::string* p_strBridgeFile = nullptr,
                         rt::Array<rt::Double>* p_aintBridgeNumbers = nullptr,
                         bool* p_blnUseMultipleBridgeFiles = nullptr);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    enum class InfoStyle { by_position, without_gaps, kept };
    struct PrintRequest;
    bool print_page_info(const char* method, InfoStyle style, const PrintRequest& request);
    void list_concept_pages(const PrintRequest& request, InfoStyle style);
    template <class F>
    bool guarded(const char* method, F&& body);

    KestError::clsError m_objError;
};

}  // namespace KestBSKRead
