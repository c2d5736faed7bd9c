#pragma once
// A concept folder written byte by byte for the concept readers' tests: a track file
// with named concepts and their page chains, and a Frames.pik whose frames carry only
// their layout codes.
#include <map>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace KestBSKRead::testing {

class ConceptFolder {
public:
    explicit ConceptFolder(std::string dir) : dir_(std::move(dir)) {}
    // Adds a concept whose pages are these frames, linked in order.
    ConceptFolder& add(const std::string& name, std::vector<rt::Integer> frames);
    // Overrides the header's track count (written as the number of concepts otherwise).
    ConceptFolder& track_count(rt::Integer n);
    ConceptFolder& max_concepts(rt::Integer n);
    // Makes the last link of concept n point back to its first.
    ConceptFolder& loop_concept(int n);
    ConceptFolder& layout(rt::Integer frame, rt::Integer code);

    // Writes SALESTRK.CNT and, when layouts were given, Frames.pik; returns the folder.
    std::string write() const;
    std::string track_bytes() const;
    std::string frames_bytes() const;
    const std::string& dir() const { return dir_; }

private:
    struct Concept {
        std::string name;
        std::vector<rt::Integer> frames;
        bool loops = false;
    };
    std::string dir_;
    std::vector<Concept> concepts_;
    rt::Integer track_count_ = -32768;
    rt::Integer max_concepts_ = 100;
    std::map<rt::Integer, rt::Integer> layouts_;
};

}  // namespace KestBSKRead::testing
