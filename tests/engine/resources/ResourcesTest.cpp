/*
 * Checks how the Resources singleton turns a resource name into a file below its roots: the order
 * of search paths and roots, the lookup dictionary, the cache, reading, and the refusal of names
 * that climb out. Resources and the log records are shared by the whole process, so the fixture
 * resets the one and clears the other before each test, then sets two roots of checked-in data.
 * Tests change the roots, paths or dictionary from there and compare full path strings, file
 * contents and counts of log records. Plain resolution rules sit in a table of cases; rules that
 * need several steps have a test each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "CaseName.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"

using engine::Resources;
namespace fs = std::filesystem;

namespace {

// TEST_DATA_DIR has to be a string literal, since it is joined to the next one at compile time.
const std::string kData = TEST_DATA_DIR "/resources";
const std::string kRootA = kData + "/rootA";
const std::string kRootB = kData + "/rootB";

// The path below tests/data/resources that fullPathFor should return, or the name itself.
std::string fixture(const std::string& relative) {
    // Normalising works on the text alone and never touches the disk. The expected path must be
    // spelled exactly as Resources spells it, because the tests compare strings, not files.
    return fs::path(kData + "/" + relative).lexically_normal().string();
}

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        // Tests count log lines from zero, so records left by an earlier test have to go first.
        engine::clearLogRecords();
        engine::setLogEcho(false);
        res().reset();
        res().setRoots({kRootA, kRootB});
    }
    // Leaves no roots, paths or dictionary behind for other tests in the same process.
    void TearDown() override {
        res().reset();
        engine::setLogEcho(true);
    }
    static Resources& res() { return Resources::instance(); }
    // Counts records, not occurrences: the comparison adds 0 or 1, so a record holding the text
    // twice still counts once.
    static int logLinesWith(const std::string& part) {
        int n = 0;
        for (const auto& r : engine::logRecords())
            n += r.text.find(part) != std::string::npos;
        return n;
    }
};

struct ResolutionCase {
    const char* what;
    std::vector<std::string> roots;  // below tests/data/resources
    std::vector<std::string> searchPaths;
    std::string name;
    std::string expected;  // below tests/data/resources, or "=" for the name as given
};

// Deriving from ResourcesTest gives each case the same reset as the other tests; the second base
// supplies GetParam.
class Resolution : public ResourcesTest, public testing::WithParamInterface<ResolutionCase> {};

TEST_P(Resolution, FindsTheExpectedFile) {
    const ResolutionCase& c = GetParam();
    std::vector<std::string> roots;
    for (const auto& r : c.roots)
        roots.push_back(kData + "/" + r);
    // Replaces the two roots that SetUp installed, so a case with an empty list really runs
    // without roots.
    res().setRoots(roots);
    res().setSearchPaths(c.searchPaths);
    std::string expected = c.expected == "=" ? c.name : fixture(c.expected);
    EXPECT_EQ(res().fullPathFor(c.name), expected);
    // A miss hands back the name as given, so the returned string alone does not say whether a
    // file was found; exists must agree with the table.
    EXPECT_EQ(res().exists(c.name), c.expected != "=");
    // A second call comes from the cache and must agree.
    EXPECT_EQ(res().fullPathFor(c.name), expected);
}

// The roots themselves are searched only because "./" is listed, and last: common.txt is reached
// there after the two folders before it have missed.
const std::vector<std::string> kGamePaths{"share/Localized_zh", "rtl", "./"};
const std::vector<std::string> kBoth{"rootA", "rootB"};

// The cases for both.txt fix the nesting of the search: for each search path, each root in turn.
// With the game paths the copy in rootB/share/Localized_zh wins although rootA/both.txt exists,
// because "./" comes later. With no paths at all, root order decides and rootA/both.txt is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolution,
    testing::Values(
        ResolutionCase{"first search path wins", kBoth, kGamePaths, "hello.txt",
                       "rootA/share/Localized_zh/hello.txt"},
        ResolutionCase{"search path order beats root order", kBoth, kGamePaths, "both.txt",
                       "rootB/share/Localized_zh/both.txt"},
        ResolutionCase{"later search path", kBoth, kGamePaths, "only_rtl.txt",
                       "rootA/rtl/only_rtl.txt"},
        ResolutionCase{"root itself through ./", kBoth, kGamePaths, "common.txt",
                       "rootA/common.txt"},
        ResolutionCase{"second root", kBoth, kGamePaths, "only_b.txt", "rootB/only_b.txt"},
        ResolutionCase{"folders are skipped", kBoth, kGamePaths, "folder.txt", "rootB/folder.txt"},
        ResolutionCase{"name with a folder", kBoth, kGamePaths, "rtl/hello.txt",
                       "rootA/rtl/hello.txt"},
        ResolutionCase{"leading ./ in the name", kBoth, kGamePaths, "./common.txt",
                       "rootA/common.txt"},
        ResolutionCase{"dots inside a component are fine", kBoth, kGamePaths, "sub/..hidden.txt",
                       "rootA/sub/..hidden.txt"},
        ResolutionCase{"not found gives the name as given", kBoth, kGamePaths, "missing.txt", "="},
        ResolutionCase{"empty list searches the roots", kBoth, {}, "both.txt", "rootA/both.txt"},
        ResolutionCase{"empty list does not enter folders", kBoth, {}, "hello.txt", "="},
        ResolutionCase{"no implicit root search", kBoth, {"rtl"}, "common.txt", "="},
        ResolutionCase{
            "root order within one path", {"rootB", "rootA"}, {""}, "both.txt", "rootB/both.txt"},
        ResolutionCase{"no roots finds nothing", {}, kGamePaths, "common.txt", "="}),
    testing_support::NameFromWhat());

TEST_F(ResourcesTest, LookupNameIsSearchedBeforeTheNameItself) {
    res().setSearchPaths({"share/Localized_zh", ""});
    // One entry for each outcome: a target found, a target that wins over an existing file of the
    // original name, and a target found nowhere.
    res().setLookupDictionary({{"logo.txt", "images/logo_zh.txt"},
                               {"common.txt", "both.txt"},
                               {"only_b.txt", "nowhere.txt"}});
    EXPECT_EQ(res().fullPathFor("logo.txt"), fixture("rootA/images/logo_zh.txt"));
    // Mapped even though common.txt exists.
    EXPECT_EQ(res().fullPathFor("common.txt"), fixture("rootB/share/Localized_zh/both.txt"));
    // A mapped name that does not exist falls back to the name itself.
    EXPECT_EQ(res().fullPathFor("only_b.txt"), fixture("rootB/only_b.txt"));
    EXPECT_EQ(res().fullPathFor("unmapped.txt"), "unmapped.txt");
}

TEST_F(ResourcesTest, LookupDictionaryFileKeepsOnlySafeStringEntries) {
    res().setSearchPaths({"share/Localized_zh", ""});
    // The load succeeds even though some entries are dropped; the two log checks below show that
    // each dropped entry is reported by its key.
    ASSERT_TRUE(res().loadLookupDictionary("lookup.plist"));
    std::map<std::string, std::string> expected{{"greeting.txt", "hello.txt"},
                                                {"images/logo.txt", "images/logo_zh.txt"}};
    EXPECT_EQ(res().lookupDictionary(), expected);
    EXPECT_EQ(res().fullPathFor("greeting.txt"), fixture("rootA/share/Localized_zh/hello.txt"));
    EXPECT_EQ(logLinesWith("refused lookup target of \"escape.txt\""), 1);
    EXPECT_EQ(logLinesWith("entry \"number.txt\" is not a string"), 1);
}

TEST_F(ResourcesTest, LookupDictionaryMayBeAFlatDict) {
    ASSERT_TRUE(res().loadLookupDictionary("flat_lookup.plist"));
    EXPECT_EQ(res().fullPathFor("greeting.txt"), fixture("rootA/common.txt"));
}

TEST_F(ResourcesTest, MissingLookupDictionaryLeavesNamesUnmappedAndLogsOnce) {
    // A mapping is in place beforehand to show that a failed load empties the dictionary instead
    // of keeping the old one.
    res().setLookupDictionary({{"greeting.txt", "common.txt"}});
    EXPECT_FALSE(res().loadLookupDictionary("none.plist"));
    EXPECT_FALSE(res().loadLookupDictionary("none.plist"));
    EXPECT_TRUE(res().lookupDictionary().empty());
    EXPECT_EQ(res().fullPathFor("greeting.txt"), "greeting.txt");
    // Two failed loads of the same file leave one record.
    EXPECT_EQ(logLinesWith("lookup dictionary \"none.plist\" not used"), 1);
    // A file that is there but is not a dict of names.
    EXPECT_FALSE(res().loadLookupDictionary("data/broken.plist"));
    EXPECT_FALSE(res().loadLookupDictionary("common.txt"));
}

// Asks for the same name after each change, so a stale cached path would show. The answer moves
// from rootA/both.txt to the localized copy in rootB, then to rootB/both.txt, and at last to
// rootB/only_b.txt through the dictionary.
TEST_F(ResourcesTest, ChangesClearTheCache) {
    res().setSearchPaths({""});
    EXPECT_EQ(res().fullPathFor("both.txt"), fixture("rootA/both.txt"));
    res().addSearchPath("share/Localized_zh", /*front=*/true);
    EXPECT_EQ(res().fullPathFor("both.txt"), fixture("rootB/share/Localized_zh/both.txt"));
    res().setRoots({kRootB});
    res().setSearchPaths({""});
    EXPECT_EQ(res().fullPathFor("both.txt"), fixture("rootB/both.txt"));
    res().setLookupDictionary({{"both.txt", "only_b.txt"}});
    EXPECT_EQ(res().fullPathFor("both.txt"), fixture("rootB/only_b.txt"));
}

TEST_F(ResourcesTest, FileAddedAfterAMissIsFound) {
    testing_support::TempDir dir;
    res().setRoots({dir.path().string()});
    // This miss must not be remembered: the same name is asked for again once the file exists,
    // with no setter called in between to clear the cache.
    EXPECT_EQ(res().fullPathFor("late.txt"), "late.txt");
    std::string path = dir.write("late.txt", "here");
    EXPECT_EQ(res().fullPathFor("late.txt"), path);
}

TEST_F(ResourcesTest, ReadsWholeFilesAsBytes) {
    testing_support::TempDir dir;
    // The length is given because the text holds a zero byte, where a plain literal would end
    // after "a". The six bytes are a, 0, b, CR, LF and 0xff; the line ending would show any
    // translation by a text-mode read.
    const std::string bytes("a\0b\r\n\xff", 6);
    dir.write("bin/raw.dat", bytes);
    res().setRoots({dir.path().string(), kRootA, kRootB});
    EXPECT_EQ(res().readFile("bin/raw.dat"), bytes);
    EXPECT_EQ(res().readFile("both.txt"), "A/both");
    EXPECT_EQ(res().readFile("missing.txt"), std::nullopt);
    EXPECT_EQ(Resources::readFileAtPath(dir.file("bin/raw.dat")), bytes);
    // A folder gives nullopt, not an empty string, so it cannot be mistaken for an empty file.
    EXPECT_EQ(Resources::readFileAtPath(dir.file("bin")), std::nullopt);
    EXPECT_EQ(Resources::readFileAtPath(dir.file("nothing")), std::nullopt);
    // A name that is not below any root is not read from the current directory either.
    res().setRoots({kRootA});
    EXPECT_EQ(res().readFile("folder.txt"), std::nullopt);
    EXPECT_FALSE(res().exists("folder.txt"));
    // Missing files are for the caller to report.
    EXPECT_TRUE(engine::logRecords().empty());
}

TEST_F(ResourcesTest, RootsAreMadeAbsolute) {
    res().setRoots({"relative/root", "", kRootA});
    // The empty root is dropped, while the relative one is kept and joined to the current
    // directory without having to exist.
    std::vector<std::string> expected{(fs::current_path() / "relative/root").string(),
                                      fixture("rootA")};
    EXPECT_EQ(res().roots(), expected);
}

TEST_F(ResourcesTest, DefaultRootsIncludeResourcesInTheCurrentDirectory) {
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "Resources");
    // The current directory belongs to the whole process, so it is put back before the checks and
    // before the temporary folder goes out of scope.
    fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    std::vector<std::string> roots = Resources::defaultRoots();
    // Taken from current_path after the change, not from dir.path, since the system may spell the
    // same folder differently, for example when a symbolic link leads to it.
    std::string expected = (fs::current_path() / "Resources").string();
    fs::current_path(previous);
    EXPECT_NE(std::find(roots.begin(), roots.end(), expected), roots.end());
    for (const auto& r : roots)
        EXPECT_TRUE(fs::is_directory(r)) << r;
}

// Names that would climb out of the roots. "../rootB/both.txt" and "share/../../rootB/both.txt"
// name real files next to rootA, so they are found unless they are refused.
const std::vector<std::string> kRefusedNames{
    "a/../../etc/passwd",
    "/etc/passwd",
    "..",
    "../rootB/both.txt",
    "share/../../rootB/both.txt",
    "rtl/..",
    "..\\rootB\\both.txt",
    "\\etc\\passwd",
    std::string("common.txt\0.png", 15),
};

TEST_F(ResourcesTest, NamesThatLeaveTheRootsAreRefused) {
    // With rootA as the only root, the files in rootB lie outside and must stay out of reach.
    res().setRoots({kRootA});
    res().setSearchPaths({"share/Localized_zh", ""});
    for (const std::string& name : kRefusedNames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::isSafeName(name));
        // Cleared for each name, so the count below belongs to that name alone: six calls in two
        // rounds leave one record.
        engine::clearLogRecords();
        for (int i = 0; i < 2; ++i) {
            // A refused name gives an empty string, unlike a missing one, which comes back as
            // given; a caller that opens the result therefore never gets the refused path.
            EXPECT_EQ(res().fullPathFor(name), "");
            EXPECT_EQ(res().readFile(name), std::nullopt);
            EXPECT_FALSE(res().exists(name));
        }
        EXPECT_EQ(logLinesWith("refused resource name \""), 1);
    }
}

TEST_F(ResourcesTest, DotsThatAreNotAWholeComponentAreAllowed) {
    // Only a component that is exactly two dots is refused; three dots, or dots next to other
    // characters, are ordinary file names. The empty name passes the check too.
    for (const std::string name : {"sub/..hidden.txt", "...", "a..b/c..", "./x", ".hidden", ""}) {
        EXPECT_TRUE(Resources::isSafeName(name)) << name;
    }
    EXPECT_EQ(res().readFile("sub/..hidden.txt"), "A/sub/..hidden");
    EXPECT_EQ(logLinesWith("refused"), 0);
}

TEST_F(ResourcesTest, UnsafeSearchPathsAreDroppedAndLogged) {
    res().setRoots({kRootA});
    res().setSearchPaths({"../rootB", "/etc", "share/../..", "rtl", "./", ""});
    // The empty path means the roots themselves, as "./" already does, so it is not listed a
    // second time.
    EXPECT_EQ(res().searchPaths(), (std::vector<std::string>{"rtl", "./"}));
    EXPECT_EQ(logLinesWith("refused search path \"../rootB\""), 1);
    EXPECT_EQ(logLinesWith("refused search path \"/etc\""), 1);
    EXPECT_EQ(logLinesWith("refused search path \"share/../..\""), 1);
    EXPECT_EQ(res().fullPathFor("only_b.txt"), "only_b.txt");

    res().addSearchPath("..");
    // Names the same folder as "rtl", so the list does not grow.
    res().addSearchPath("rtl/");
    res().addSearchPath("share/Localized_zh", /*front=*/true);
    EXPECT_EQ(res().searchPaths(), (std::vector<std::string>{"share/Localized_zh", "rtl", "./"}));
    EXPECT_EQ(logLinesWith("refused search path \"..\""), 1);
}

TEST_F(ResourcesTest, UnsafeLookupTargetsAreDropped) {
    res().setRoots({kRootA});
    res().setLookupDictionary({{"x.txt", "../rootB/both.txt"}, {"y.txt", "/etc/passwd"}});
    EXPECT_TRUE(res().lookupDictionary().empty());
    // The name itself passes the check and only its target was refused, so this is an ordinary
    // miss: the name comes back, not an empty string.
    EXPECT_EQ(res().fullPathFor("x.txt"), "x.txt");
    EXPECT_EQ(res().fullPathFor("y.txt"), "y.txt");
}

}  // namespace
