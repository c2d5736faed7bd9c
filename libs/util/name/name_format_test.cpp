#include "libs/util/name/name_format.h"

#include <gtest/gtest.h>

#include <string>

namespace KestBMSName {
namespace {

struct NameParts {
    std::string prefix, first, middle, last, suffix, notes;
    bool operator==(const NameParts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const NameParts& p) {
    return os << "[" << p.prefix << "|" << p.first << "|" << p.middle << "|" << p.last << "|"
              << p.suffix << "|" << p.notes << "]";
}

NameParts split(const std::string& full) {
    NameParts p{"x", "x", "x", "x", "x", "x"};
    EXPECT_TRUE(clsFormat().Split(full, p.prefix, p.first, p.middle, p.last, p.suffix, p.notes));
    return p;
}

struct SplitCase {
    const char* full;
    NameParts expected;
};

TEST(NameSplit, DocumentedForms) {
    const SplitCase cases[] = {
        {"   ", {}},
        {"Smith Jr., Mr. John A. >> met 2004", {"Mr.", "John", "A.", "Smith", "Jr.", " met 2004"}},
        {"Smith, Dr. John", {"Dr.", "John", "", "Smith", "", ""}},
        {"Smith, John Adam Quincy", {"John", "Adam", "Quincy", "Smith", "", ""}},
        {"Van Der Berg, John", {"", "John", "", "Van Der", "Berg", ""}},
        {"Mr. Smith", {"", "Mr.", "", "Smith", "", ""}},
        {"Mr. John Smith", {"Mr.", "John", "", "Smith", "", ""}},
        {"John Smith Jr.", {"", "John", "", "Smith", "Jr.", ""}},
        {"Mr. Smith Jr.", {"Mr.", "", "", "Smith", "Jr.", ""}},
        {"John A. Smith III", {"", "John", "A.", "Smith", "III", ""}},
        {"a b c d e f g", {"", "a b c d e f g", "", "", "", ""}},
        // Further counts of spaces and the comma form's other branches.
        {"Cher", {"", "Cher", "", "", "", ""}},
        {"Dr. John Adam Smith", {"Dr.", "John", "Adam", "Smith", "", ""}},
        {"Dr. John Adam Smith Esq.", {"Dr.", "John", "Adam", "Smith", "Esq.", ""}},
        {"Dr. John Adam de Vries PhD", {"Dr.", "John", "Adam", "de Vries", "PhD", ""}},
        {"Smith , John", {"", "John", "", "Smith", "", ""}},
        {"Smith, John Adam", {"", "John", "Adam", "Smith", "", ""}},
        {"Smith, Mrs Jane", {"Mrs", "Jane", "", "Smith", "", ""}},
        {"Smith, A B C D", {"", "A B C D", "", "Smith", "", ""}},
        {"John Smith>>", {"", "John", "", "Smith", "", ""}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(split(c.full), c.expected) << c.full;
}

TEST(NameSplit, DoubleSpaceCountsAsTwoWords) {
    // Two spaces make three words, the middle one empty; the last is the surname.
    EXPECT_EQ(split("Ann  Lee"), (NameParts{"", "Ann", "", "Lee", "", ""}));
}

struct JoinCase {
    const char *prefix, *first, *middle, *last, *suffix, *notes;
    int order;
    const char* expected;
};

TEST(NameJoin, EveryOrder) {
    const JoinCase cases[] = {
        {"Mr.", "John", "A", "Smith", "Jr.", "", 1, "Smith Jr., Mr. John A."},
        {"Mr.", "John", "A", "Smith", "Jr.", "", 2, "Mr. John A. Smith Jr."},
        {"Mr.", "John", "A", "Smith", "Jr.", "", 0, "Mr. John A. Smith Jr."},
        {"Mr.", "John", "A", "Smith", "Jr.", "", 3, "Jr. Smith A. John Mr."},
        {"", "John", "A", "", "", "", 1, "A., John"},
        {"", "John", "Adam", "", "", "", 1, "Adam, John"},
        {"", "John", "", "", "Jr.", "", 1, "Jr., John"},
        {"Mr.", "John", "Adam", "Smith", "", "", 3, "Smith Adam John Mr."},
        {"Mr.", "John", "A.", "Smith", "Jr.", "", 2, "Mr. John A. Smith Jr."},
        {"Mr.", "John", "A.", "Smith", "Jr.", "", 0, "Mr. John A. Smith Jr."},
        {"", "", "", "Smith", "", "", 1, "Smith, "},
        {"Mr.", "John", "A", "Smith", "Jr.", "", 4, ""},
        {"Mr.", "John", "A", "Smith", "Jr.", "x", 4, " >>x"},
        {"", "John", "", "", "", "x", 1, "John >>x"},
        {"Dr.", "John", "Adam", "", "III", "", 1, "Adam III, Dr. John"},
        {"Dr.", "Ann", "", "", "", "", 1, "Dr. Ann"},
        {"  Mr. ", " John ", " ", " Smith ", "Jr.", "  note ", 2, "Mr. John Smith Jr. >>note"},
        // The first name keeps its place even when it is empty.
        {"", "", "", "Smith", "Jr.", "", 2, " Smith Jr."},
        {"Mr.", "", "", "Smith", "", "", 3, "Smith  Mr."},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(clsFormat().Join(c.prefix, c.first, c.middle, c.last, c.suffix, c.notes, c.order),
                  c.expected)
            << c.prefix << "|" << c.first << "|" << c.middle << "|" << c.last << "|" << c.order;
}

TEST(NameJoin, DefaultOrderIsLastFirstMiddle) {
    EXPECT_EQ(clsFormat().Join("", "John", "", "Smith", "", ""), "Smith, John");
}

TEST(NameProperCase, SpecialForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"o'brien", "O'Brien"},       {"d'angelo", "D'Angelo"},     {"mcdonald", "McDonald"},
        {"de la cruz", "De La cruz"}, {"mcdonald smith", "Mcdonald Smith"},
        {"SMITH", "Smith"},           {"  jones ", "Jones"},        {"o'", "O'"},
        {"\xE9lise", "\xC9lise"},
    };
    clsFormat f;
    for (const auto& [in, out] : cases) {
        std::string prefix, first, middle, suffix;
        std::string last = in;
        EXPECT_TRUE(f.ProperCase(prefix, first, middle, last, suffix));
        EXPECT_EQ(last, out) << in;
    }
}

TEST(NameProperCase, SuffixesAndEveryPart) {
    std::string prefix = "dr.", first = "JOHN", middle = "a.", last = "smith", suffix = "iii";
    EXPECT_TRUE(clsFormat().ProperCase(prefix, first, middle, last, suffix));
    EXPECT_EQ(prefix + "|" + first + "|" + middle + "|" + last + "|" + suffix,
              "Dr.|John|A.|Smith|III");
    for (const auto& [in, out] : {std::pair{"md", "MD"}, {"jr.", "Jr."}, {"iv", "IV"}, {"v", "V"}}) {
        std::string p, f, m, l, s = in;
        clsFormat().ProperCase(p, f, m, l, s);
        EXPECT_EQ(s, out) << in;
    }
}

TEST(NameFormat, SplitProperCaseJoinNormalisesAnImportedName) {
    clsFormat f;
    std::string prefix, first, middle, last, suffix, notes;
    ASSERT_TRUE(f.Split("mr. john a. o'brien iii", prefix, first, middle, last, suffix, notes));
    ASSERT_TRUE(f.ProperCase(prefix, first, middle, last, suffix));
    EXPECT_EQ(f.Join(prefix, first, middle, last, suffix, notes, formatLastFirstMiddle),
              "O'Brien III, Mr. John A.");
}

TEST(NameFormat, CreatedByName) {
    RegisterClasses();
    auto f = plat::CreateObjectAs<clsFormat>("KestBMSName.clsFormat");
    EXPECT_EQ(f->Join("", "Ann", "", "Lee", "", "", formatFirstMiddleLast), "Ann Lee");
}

}  // namespace
}  // namespace KestBMSName
