/*
 * Maps a source folder to the kit's output files and back, holding the result in memory as
 * relative path to contents. Two tables drive the files with fixed names; artwork, the concept
 * library and the graph definitions follow in steps of their own. Writing is left to the caller,
 * so a failed read or compile throws before the caller has received any file to write. Both
 * directions must agree on names, or a dumped kit no longer compiles.
 */
#include "tools/presentation_kit.h"

#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tools/artwork_source.h"
#include "tools/frames_source.h"
#include "tools/graph_source.h"
#include "tools/presentation_kit_source.h"

namespace tools {
namespace {

// Files copied as they are: their source form is the file itself.
struct Copied {
    const char* source;
    const char* output;
};
constexpr Copied kCopied[] = {{"Colors.Dat", "Colors.Dat"}, {"drive.gra", "Drive.gra"}, {"bridge.txt", "Bridge."}};

// Here dump receives the file's contents. dump_graph_file has the same signature but is called
// with a path, so it would compile in this table and then be given the wrong thing.
struct Compiled {
    const char* source;
    const char* output;
    std::string (*compile)(std::string_view);
    std::string (*dump)(const std::string&);
};
constexpr Compiled kCompiled[] = {
    {"colstat.txt", "Colstat.gra", compile_colstat_source, dump_colstat_file},
    {"typeface.txt", "TypeFace.Cnt", compile_typeface_source, dump_typeface_file},
    {"describe.txt", "DESCRIBE.TXT", compile_describe_source, dump_describe_file},
};

std::string library(const std::string& name) { return std::string(kKitLibrary) + "/" + name; }

// The graph definitions of the library: report<n>.txt becomes Report<n>.GRA.
std::vector<std::string> graph_sources(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& n : rt::dir_list(dir + "/report*.txt")) names.push_back(n);
    return names;
}

// Mid counts from 1, so position 7 follows "report", and the 10 taken off is that prefix plus
// ".txt": report12.txt yields 12 and becomes Report12.GRA.
std::string graph_output(const std::string& source_name) {
    return "Report" + rt::Mid(source_name, 7, rt::Len(source_name) - 10) + ".GRA";
}

}  // namespace

std::map<std::string, std::string> compile_presentation_kit(const std::string& src) {
    std::map<std::string, std::string> out;
    for (const Copied& c : kCopied) out[c.output] = rt::read_file(src + "/" + c.source);
    for (const Compiled& c : kCompiled) out[c.output] = c.compile(rt::read_file(src + "/" + c.source));
    for (auto& [name, bytes] : compile_artwork_source(rt::read_file(src + "/artwork.txt"))) out[name] = bytes;
    out[library("Frames.pik")] = compile_frames_source(rt::read_file(src + "/library/frames.txt"));
    const ConceptFiles concepts = compile_concepts_source(rt::read_file(src + "/library/concepts.txt"));
    out[library("report.cnt")] = concepts.report_cnt;
    out[library("SALESTRK.CNT")] = concepts.salestrk_cnt;
    for (const std::string& g : graph_sources(src + "/library"))
        out[library(graph_output(g))] = compile_graph_source(rt::read_file(src + "/library/" + g));
    return out;
}

std::map<std::string, std::string> dump_presentation_kit(const std::string& prog) {
    std::map<std::string, std::string> out;
    for (const Copied& c : kCopied) out[c.source] = rt::read_file(prog + "/" + c.output);
    for (const Compiled& c : kCompiled) out[c.source] = c.dump(rt::read_file(prog + "/" + c.output));
    std::string artwork;
    for (const char* symbols : {"Symbol1.Int", "Symbol2.Int"})
        artwork += dump_artwork_file(symbols, rt::read_file(prog + "/" + symbols)) + "\n";
    // The extension test ignores case and passes over other files in the folder, such as a .bmp,
    // which get no entry in artwork.txt.
    for (const std::string& n : rt::dir_list(prog + "/artwork/*.*"))
        if (rt::LCase(rt::Right(n, 4)) == ".img" || rt::LCase(rt::Right(n, 4)) == ".art")
            artwork += dump_artwork_file("artwork/" + n, rt::read_file(prog + "/artwork/" + n)) + "\n";
    out["artwork.txt"] = artwork;
    const std::string lib = prog + "/" + kKitLibrary;
    out["library/frames.txt"] = dump_frames_file(lib + "/Frames.pik");
    out["library/concepts.txt"] =
        dump_concepts_files({rt::read_file(lib + "/report.cnt"), rt::read_file(lib + "/SALESTRK.CNT")});
    // The same 7 and 10 serve here, because "Report" and ".GRA" are as long as "report" and
    // ".txt".
    for (const std::string& n : rt::dir_list(lib + "/Report*.GRA"))
        out["library/report" + rt::Mid(n, 7, rt::Len(n) - 10) + ".txt"] = dump_graph_file(lib + "/" + n);
    return out;
}

}  // namespace tools
