// The chart-print job file: the lines the writers form, and what the readers of both
// concept classes take back from them.
#include "presentation/components/read/job_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "presentation/components/read/cls_concept.h"
#include "presentation/components/read/concept_new.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

// The values go in from index 1, as the job functions count them; index 0 stays unused, so two
// values need bounds 0 to 2.
rt::Array<rt::Double> numbers(std::vector<rt::Double> v) {
    rt::Array<rt::Double> a(0, static_cast<Long>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<Long>(i + 1)) = v[i];
    return a;
}

// The reverse of numbers(): index 0 is skipped, and an array bounded 0 to 0 gives an empty vector.
std::vector<rt::Double> elements(const rt::Array<rt::Double>& a) {
    std::vector<rt::Double> v;
    for (Long i = 1; i <= a.ubound(); ++i) v.push_back(a(i));
    return v;
}

TEST(JobFile, WrittenForms) {
    clsConceptNew c;
    // Any frame other than 0 would do here; it shows that view 2 changes both the line and the
    // caller's variable.
    rt::Double frame = 7;
    EXPECT_TRUE(c.WriteChprintFile("a.txt", 2, -30, "C:\\Kit", "C:\\Data\\Bridge.1", &frame));
    EXPECT_EQ(rt::read_file("a.txt"), " 2 , 0 ,\"\",-30 ,\"C:\\Data\\Bridge.1\",\"C:\\Kit\",0\r\n");
    EXPECT_EQ(frame, 0);  // views 2 and 5 always start at frame 0

    frame = 3;
    const rt::Array<rt::Double> list = numbers({4, 7});
    // View 1 keeps the caller's frame, so 3 is written.
    EXPECT_TRUE(c.WriteChprintFile("b.txt", 1, -5, "Kit", "", &frame, 2, &list));
    EXPECT_EQ(rt::read_file("b.txt"), " 1 , 3 ,\"\",-5 ,\"\",\"Kit\",2,4,7\r\n");

    const rt::Array<rt::Double> bridges = numbers({1, 2});
    // With no frame given 0 is written, and each concept is followed by its bridge number: 4,1
    // then 7,2.
    EXPECT_TRUE(clsConcept().WriteChprintFile("c.txt", 5, -10, "Kit", "Data", nullptr, 2, &list, &bridges));
    EXPECT_EQ(rt::read_file("c.txt"), " 5 , 0 ,\"\",-10 ,\"Data\",\"Kit\",2,4,1,7,2\r\n");

    // The count of 3 asks for a third element of a list that ends at 2, which raises 9 under the
    // name of the class method.
    const rt::Error short_list = rt::testing::error_of([&] { c.WriteChprintFile("d.txt", 1, -5, "Kit", "", nullptr, 3, &list); });
    EXPECT_EQ(short_list.number, 9);
    EXPECT_EQ(short_list.source, "KestBSKRead.clsConceptNew.WriteChprintFile()");
}

// Each writer opens the job file for output before it forms the line: a new job replaces
// the old one, and one that fails leaves the file empty rather than the old job in place.
TEST(JobFile, ANewJobReplacesTheOldAndAFailedOneLeavesTheFileEmpty) {
    clsConceptNew c;
    ASSERT_TRUE(c.WriteChprintFile("job.txt", 1, -5, "Kit", "", nullptr));
    ASSERT_TRUE(c.WriteChprintFile("job.txt", 2, -30, "Other kit", "Bridge.2", nullptr));
    EXPECT_EQ(rt::read_file("job.txt"), " 2 , 0 ,\"\",-30 ,\"Bridge.2\",\"Other kit\",0\r\n");
    const rt::Array<rt::Double> list = numbers({4, 7});
    // Both classes run through the same checks, and the name tells which one failed.
    const struct {
        const char* name;
        std::function<void()> write;
    } failing[] = {
        {"clsConceptNew", [&] { c.WriteChprintFile("job.txt", 1, -5, "Kit", "", nullptr, 3, &list); }},
        {"clsConcept", [&] { clsConcept().WriteChprintFile("job.txt", 1, -5, "Kit", "", nullptr, 3, &list); }},
    };
    for (const auto& f : failing) {
        // The old job is put back for each writer, so an empty file is the work of the writer
        // under test and not left over from the one before.
        rt::write_file("job.txt", "OLD JOB\r\n");
        EXPECT_EQ(rt::testing::error_of(f.write).number, 9) << f.name;
        EXPECT_EQ(rt::read_file("job.txt"), "") << f.name;
    }
}

TEST(JobFile, ReadBackByBothClasses) {
    const rt::Array<rt::Double> list = numbers({4, 7});
    const rt::Array<rt::Double> bridges = numbers({1, 2});
    // The comma in the directory name lies inside quotes and must not split the item, or the count
    // and the list would shift by one place.
    clsConceptNew().WriteChprintFile("pairs.txt", 5, -10, "Kit dir, one", "Data", nullptr, 2, &list, &bridges);
    clsConceptNew().WriteChprintFile("list.txt", 1, -5, "Kit", "Bridge.1", nullptr, 2, &list);
    for (const bool older : {false, true}) {
        rt::Array<rt::Double> concepts, bridge_numbers;
        // The bridge file starts as "x" so that the empty string expected for pairs can only come
        // from the reader.
        std::string dir, bridge_file = "x";
        bool multiple = false;
        // The lambda holds the outputs by reference, so both files are read into the same
        // variables, the second over the results of the first.
        auto read = [&](const std::string& file) {
            return older ? clsConcept().ReadChprintFile(file, concepts, &dir, &bridge_file, &bridge_numbers, &multiple)
                         : clsConceptNew().ReadChprintFile(file, concepts, &dir, &bridge_file, &bridge_numbers,
                                                           &multiple);
        };
        EXPECT_TRUE(read("pairs.txt"));
        EXPECT_EQ(elements(concepts), (std::vector<rt::Double>{4, 7}));
        EXPECT_EQ(elements(bridge_numbers), (std::vector<rt::Double>{1, 2}));
        EXPECT_EQ(dir, "Kit dir, one");
        // The line does hold "Data" as its bridge file, but a job of pairs gives back an empty
        // name and sets the flag instead.
        EXPECT_EQ(bridge_file, "");
        EXPECT_TRUE(multiple);

        // ReadJobFile only ever sets this flag to true, so it is cleared before a file that should
        // leave it alone.
        multiple = false;
        EXPECT_TRUE(read("list.txt"));
        EXPECT_EQ(elements(concepts), (std::vector<rt::Double>{4, 7}));
        EXPECT_EQ(bridge_file, "Bridge.1");
        EXPECT_FALSE(multiple);
    }
}

TEST(JobFile, ReadingLimitsAndOtherActions) {
    // The line has 607 items, within the splitter's 1000, so it is the list limit that cuts 600
    // concepts to 500. Concept 500 is item 507, whose value is 500.
    std::string line = "5,0,\"\",-5,\"b\",\"d\",600";
    for (int i = 1; i <= 600; ++i) line += "," + std::to_string(i);
    rt::write_file("long.txt", line + "\r\n");
    rt::Array<rt::Double> concepts;
    EXPECT_TRUE(clsConceptNew().ReadChprintFile("long.txt", concepts));
    EXPECT_EQ(concepts.ubound(), 500);
    EXPECT_EQ(concepts(500), 500);

    // The first line ends at the first carriage return: a lone line feed stays in it, so
    // the list after it is still read.
    rt::write_file("lf.txt", "1,0,\"\",-5,\"b\",\"d\",2\n,4,7\r\n9");
    // Item 7 is a 2 followed by the line feed and still reads as the number 2. The 9 after the
    // carriage return belongs to the next line and is not read.
    EXPECT_TRUE(clsConceptNew().ReadChprintFile("lf.txt", concepts));
    EXPECT_EQ(elements(concepts), (std::vector<rt::Double>{4, 7}));

    // The print engine's own line: no line end, blanks around its last numbers.
    rt::write_file("engine.txt", "2,0,\"\",-30,\"c:\\a\\Bridge.grf\",\"c:\\a\\Library\", 0 , 0 ");
    std::string dir;
    EXPECT_TRUE(clsConcept().ReadChprintFile("engine.txt", concepts, &dir));
    // The count " 0 " reads as 0 despite its blanks, which leaves the array at bounds 0 to 0; the
    // last item is not looked at.
    EXPECT_EQ(concepts.ubound(), 0);
    EXPECT_EQ(dir, "c:\\a\\Library");

    rt::write_file("other.txt", " 1 , 0 ,\"\", 0 ,\"b\",\"d\",1,9\r\n");
    // The line looks like a list of one concept, but action 0 carries none, so the bounds and the
    // directory must stay as set here.
    rt::Array<rt::Double> untouched(0, 2);
    dir = "kept";
    EXPECT_TRUE(clsConceptNew().ReadChprintFile("other.txt", untouched, &dir));
    EXPECT_EQ(untouched.ubound(), 2);
    EXPECT_EQ(dir, "kept");

    std::string pairs = "2,0,\"\",-10,\"b\",\"d\",497";
    // Seven items and 497 pairs make 7 + 994 = 1001 items. The splitter refuses the last one,
    // although 497 is below the list limit of 500.
    for (int i = 1; i <= 497; ++i) pairs += "," + std::to_string(i) + ",1";
    rt::write_file("pairs.txt", pairs);
    EXPECT_BASIC_ERROR(9, clsConceptNew().ReadChprintFile("pairs.txt", concepts));
    // A count of -1 passes the upper limit and fails when the array is given the bounds 0 to -1.
    rt::write_file("negative.txt", "2,0,\"\",-5,\"b\",\"d\",-1");
    EXPECT_BASIC_ERROR(9, clsConcept().ReadChprintFile("negative.txt", concepts));
    // An empty file has no first line, so the read itself fails as input past the end.
    rt::write_file("empty.txt", "");
    EXPECT_BASIC_ERROR(62, clsConceptNew().ReadChprintFile("empty.txt", concepts));
}

// The two classes word the same failure differently, though the number is 50001 in both and the
// path is the resolved one. Writing into a folder that does not exist raises 76 instead, path not
// found.
TEST(JobFile, MissingFileMessages) {
    rt::Array<rt::Double> concepts;
    const rt::Error newer = rt::testing::error_of([&] { clsConceptNew().ReadChprintFile("no\\Chprint.txt", concepts); });
    EXPECT_EQ(newer.number, 50001);
    EXPECT_EQ(newer.description, "The file '" + rt::resolve_path("no\\Chprint.txt") + "' was not found.");
    EXPECT_EQ(newer.source, "KestBSKRead.clsConceptNew.ReadChprintFile()");
    const rt::Error older = rt::testing::error_of([&] { clsConcept().ReadChprintFile("no\\Chprint.txt", concepts); });
    EXPECT_EQ(older.number, 50001);
    EXPECT_EQ(older.description, "File not found: " + rt::resolve_path("no\\Chprint.txt"));
    EXPECT_EQ(older.source, "KestBSKRead.clsConcept.ReadChprintFile()");
    EXPECT_BASIC_ERROR(76, clsConcept().WriteChprintFile("no\\such\\Chprint.txt", 1, -5, "Kit"));
}

}  // namespace
}  // namespace KestBSKRead
