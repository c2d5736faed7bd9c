#include "presentation/gallery/shell/concept_lists.h"

#include <algorithm>

#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace gallery {

Integer PageCount = 0;
Integer FrameCount = 0;
rt::Array<Integer> PageEntry(0, kPositionLimit);
rt::Array<Integer> PageSlideTime(0, kPositionLimit);
rt::Array<Integer> PageEffect(0, kPositionLimit);
rt::Array<Integer> PageBridge(0, kJobEntryLimit);
rt::Array<std::string> JumpNames(0, kPositionLimit);
rt::Array<Integer> JumpPositions(0, kPositionLimit);
std::string GraphDir;
std::string FramesFile;

namespace {

constexpr rt::Long kTrackName = 34;
constexpr Integer kPageKindSize = 5000;

struct ConceptList {
    std::string graph_folder;
    Integer concepts = 0;
    Integer slots = 0;
    BinaryFields file{std::string()};
};

ConceptList read_concept_list(const std::string& dir) {
    ConceptList list;
    const std::string path = dir + "\\SALESTRK.CNT";
    if (!CheckFileExists(path)) return list;
    list.file = BinaryFields::of_file(path);
    list.graph_folder = list.file.text_at(1, 32);
    list.concepts = list.file.integer_at(33);
    list.slots = list.file.integer_at(39);
    return list;
}

// The frame count of report.cnt: the first Integer of its first record.
Integer read_frame_count(const std::string& path) { return BinaryFields::of_file(path).integer_at(1); }

std::string first_item(const std::string& path) {
    if (!CheckFileExists(path)) AbortMissingFile(path);
    try {
        rt::SeqInput in(path);
        return in.input_string();
    } catch (const rt::Error& e) {
        AbortDamagedFile(path, e.description);
    }
}

// fault: a page kind of 7 or more (or below -6) gives an entry past 16 bits, which as an
// Integer product overflows and fails the run; the file says so and names itself.
Integer page_entry(Integer kind, Integer frame, const std::string& path) {
    const rt::Long entry = rt::Long{kind} * kPageKindSize + frame;
    if (entry < -32768 || entry > 32767) AbortDamagedFile(path, "A page link names a page kind past 6.");
    return static_cast<Integer>(entry);
}

// Follows the chain of concept t from position j + 1 on; returns the last position filled.
Integer follow_chain(const ConceptList& list, Integer concept_number, Integer bridge, Integer j,
                     const std::string& path) {
    Integer link = list.file.integer_at(track_position(concept_number) + kTrackName);
    while (link > 0 && j < kPageListLimit) {
        const rt::Long at = link_position(list.slots, link);
        auto word = [&](int k) { return list.file.integer_at(at + 2 * (k - 1)); };
        link = word(2);
        ++j;
        PageSlideTime(j) = word(4);
        PageEffect(j) = word(5);
        PageEntry(j) = page_entry(word(6), word(3), path);
        PageBridge(j) = bridge;
    }
    return j;
}

void build_chains(const ConceptList& list, const std::string& path) {
    Integer j = 0;
    for (Integer i = 1; i <= ConceptCount; ++i) {
        const Integer t = JobEntries(i);
        JumpNames(i) = shown_concept_name(list.file.text_at(track_position(t), kTrackName));
        JumpPositions(i) = static_cast<Integer>(j + 1);
        // Concept 0 reads the list's header as its track, whose chain begins at its word 35.
        // fault: a concept number below 0 would read its track before the file's start, a read
        // that fails the run; such an entry has no pages.
        if (t >= 0) j = follow_chain(list, t, JobBridgeNumbers(i), j, path);
    }
    PageCount = j;
}

std::string frames_file_of(const std::string& dir) {
    if (CheckFileExists(dir + "\\Frames.pik")) return dir + "\\Frames.pik";
    if (CheckFileExists(dir + "\\Charts.pik")) return dir + "\\Charts.pik";
    return dir + "\\Chart";
}

}  // namespace

rt::Long track_position(Integer concept_number) { return 40 * rt::Long{concept_number} + 1; }

rt::Long link_position(Integer slots, Integer link) {
    return 40 * rt::Long{std::max<Integer>(slots, 100)} + 241 + 20 * (rt::Long{link} - 1);
}

std::string shown_concept_name(const std::string& name) {
    const rt::Long at = rt::InStr(name, ">>");
    return at > 0 ? rt::Left(name, at - 1) : name;
}

void BuildPageList() {
    if (JobAction >= 0) ConceptDir = ResolvePath(first_item(DataDir + "\\Drive.gra"));
    ReadBridgeData();
    InsuredAge = BridgeAge(1);
    const std::string report = ConceptDir + "\\report.cnt";
    if (!CheckFileExists(report)) AbortMissingFile(report);
    PageCount = FrameCount = read_frame_count(report);
    FramesFile = frames_file_of(ConceptDir);
    const std::string tracks = ConceptDir + "\\SALESTRK.CNT";
    const ConceptList list = read_concept_list(ConceptDir);
    if (RunMode == 6) {
        RunMode = 5;
        ConceptCount = std::clamp<Integer>(list.concepts, 0, kJobEntryLimit);
        for (Integer i = 1; i <= ConceptCount; ++i) JobEntries(i) = i;
    }
    if (RunMode == 2 || RunMode == 5)
        build_chains(list, tracks);
    else
        ReadReportNames(ConceptDir);
    if (StartPosition == 0 || StartPosition > PageCount) StartPosition = 1;
    const std::string folder = rt::Trim(list.graph_folder);
    GraphDir = folder.empty() ? ConceptDir : ResolvePath(folder);
}

void ReadReportNames(const std::string& dir) {
    PageCount = 0;
    const std::string path = dir + "\\REPORT.CNT";
    if (!CheckFileExists(path)) return;
    const BinaryFields f = BinaryFields::of_file(path);
    PageCount = read_frame_count(path);
    // fault: the Go To list holds 1500 names; a count past it would name frames past the
    // list's end, a write that fails the run.
    if (PageCount > kPositionLimit) AbortDamagedFile(path, "The frame count lies past 1500.");
    for (Integer i = 1; i <= PageCount; ++i) {
        JumpNames(i) = rt::RTrim(f.text_at(40 * rt::Long{i} + 6, 35));
        JumpPositions(i) = i;
    }
}

void ReadConceptNames(const std::string& dir, std::vector<std::string>& names, Integer& count) {
    count = -1;
    names.clear();
    if (!CheckFileExists(dir + "\\SALESTRK.CNT")) return;
    const ConceptList list = read_concept_list(dir);
    count = std::max<Integer>(list.concepts, 0);
    names.assign(static_cast<std::size_t>(count) + 1, std::string());
    for (Integer t = 1; t <= count; ++t) names[static_cast<std::size_t>(t)] = list.file.text_at(track_position(t), kTrackName);
}

void reset_concept_lists_state() {
    PageCount = 0;
    FrameCount = 0;
    PageEntry.clear();
    PageSlideTime.clear();
    PageEffect.clear();
    PageBridge.clear();
    JumpNames.clear();
    JumpPositions.clear();
    GraphDir.clear();
    FramesFile.clear();
}

}  // namespace gallery
