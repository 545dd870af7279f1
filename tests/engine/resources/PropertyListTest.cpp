/*
 * Checks that property list XML is parsed into a Value tree or refused with a line and a reason,
 * that trees are written as XML, and that files are loaded by name or path. Two tables drive the
 * parser tests: good input is compared through the text form valueText gives, bad input through a
 * part of its error text. Most writer checks parse the written XML again, so a fault in the parser
 * can fail them too. The file tests count log lines and set resource roots, both shared by the
 * whole process, so their fixture resets them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "CaseName.h"
#include "ValueText.h"
#include "engine/base/Log.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"

using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using resources_test::valueText;

namespace {

// Repeats `open`, puts `inner` in the deepest level, then repeats `close`: nested("[", "]", 2)
// gives "[[]]". An empty `close` gives a document whose elements are never closed.
std::string nested(const std::string& open, const std::string& close, int levels,
                   const std::string& inner = "") {
    std::string out;
    for (int i = 0; i < levels; ++i)
        out += open;
    out += inner;
    for (int i = 0; i < levels; ++i)
        out += close;
    return out;
}

std::string inPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>";
}

// `expected` is written in valueText's notation: {key:value} for a dict, [a,b] for an array,
// quotes around strings, and an "r" after a real, which tells 3r from the integer 3. Quotes inside
// a string are not escaped.
struct GoodCase {
    const char* what;
    std::string xml;
    std::string expected;
};

class PropertyListGoodInput : public testing::TestWithParam<GoodCase> {};

TEST_P(PropertyListGoodInput, ParsesToTheExpectedTree) {
    std::string error;
    std::optional<Value> v = PropertyList::parse(GetParam().xml, &error);
    // Stops the test here on failure, because the next line reads the value.
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(valueText(*v), GetParam().expected);
}

// Space is kept inside <string> but trimmed around integers, dates and data, and dropped between
// elements. The <plist> wrapper is optional, and empty it stands for null. 9223372036854775807 is
// the largest 64-bit signed integer. The 256 arrays of the last case sit inside a <plist>, which
// therefore does not count towards the nesting limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListGoodInput,
    testing::Values(
        GoodCase{"empty plist", "<plist version=\"1.0\"/>", "null"},
        GoodCase{"empty dict", inPlist("<dict/>"), "{}"},
        GoodCase{"bare root value", "<array><integer>1</integer></array>", "[1]"},
        GoodCase{"nested dicts and arrays",
                 inPlist("<dict><key>a</key><array><dict><key>b</key><true/></dict><array/>"
                         "<false/></array><key>c</key><dict><key>d</key><real>0.5</real>"
                         "</dict></dict>"),
                 "{a:[{b:true},[],false],c:{d:0.5r}}"},
        GoodCase{"indentation between elements is not data",
                 inPlist("\n\t<array>\n\t\t<string>x</string>\n\t</array>\n"), "[\"x\"]"},
        GoodCase{"entities and character references",
                 inPlist("<string>a &amp; b &lt;c&gt; &quot;q&quot; &apos;s&apos; "
                         "&#65;&#x42;&#x4E2D;</string>"),
                 "\"a & b <c> \"q\" 's' AB\xE4\xB8\xAD\""},
        GoodCase{"CDATA joined with text", inPlist("<string><![CDATA[x<y]]> tail</string>"),
                 "\"x<y tail\""},
        GoodCase{"whitespace-only string is kept", inPlist("<string> </string>"), "\" \""},
        GoodCase{"string edges are kept", inPlist("<string>  a b\n</string>"), "\"  a b\n\""},
        GoodCase{"empty string forms", inPlist("<array><string/><string></string></array>"),
                 "[\"\",\"\"]"},
        GoodCase{"integers with spaces and signs",
                 inPlist("<array><integer> -42 </integer><integer>+7</integer>"
                         "<integer>9223372036854775807</integer></array>"),
                 "[-42,7,9223372036854775807]"},
        GoodCase{"reals",
                 inPlist("<array><real>1e-3</real><real>3</real><real>-2.25</real>"
                         "</array>"),
                 "[0.001r,3r,-2.25r]"},
        GoodCase{"date and data stay trimmed text",
                 inPlist("<array><date> 2024-05-01T10:00:00Z </date><data>\n\tAAEC\n</data>"
                         "</array>"),
                 "[\"2024-05-01T10:00:00Z\",\"AAEC\"]"},
        GoodCase{"a repeated key keeps the last value",
                 inPlist("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer>"
                         "</dict>"),
                 "{k:2}"},
        GoodCase{"declaration, doctype and comments are skipped",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"plist.dtd\">\n<!-- c -->\n"
                 "<plist version=\"1.0\"><!-- inside --><dict><!-- x --><key>a</key>"
                 "<!-- y --><integer>1</integer></dict></plist>",
                 "{a:1}"},
        GoodCase{"nesting at the limit", inPlist(nested("<array>", "</array>", 256)),
                 nested("[", "]", 256)}),
    testing_support::NameFromWhat());

// `errorPart` is only a fragment, so the rest of the message may change without breaking the case.
struct BadCase {
    const char* what;
    std::string xml;
    std::string errorPart;  // expected inside the error text
};

class PropertyListBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(PropertyListBadInput, IsRefusedWithAReason) {
    std::string error;
    std::optional<Value> v = PropertyList::parse(GetParam().xml, &error);
    // The message after << is built only when the check fails, that is when `v` holds a value, so
    // reading *v there is valid.
    EXPECT_FALSE(v) << valueText(*v);
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    // rfind with position 0 can match only at the start, so this demands that the error begins
    // with "line ".
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    // The error argument is optional.
    EXPECT_FALSE(PropertyList::parse(GetParam().xml));
}

// These rows fix both the limits and which error wins. 9223372036854775808 is one past the largest
// integer, and 257 arrays are one past the nesting limit. A hundred thousand closed levels are
// refused for their depth, but the same number unclosed as not well-formed, so broken XML is
// reported ahead of depth. The text with a leading NUL is given an explicit length, since a plain
// C string would be empty there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListBadInput,
    testing::Values(
        BadCase{"empty", "", "empty document"},
        BadCase{"only whitespace", " \n\t", "empty document"},
        BadCase{"not XML", "this is not xml", "not well-formed"},
        BadCase{"NUL bytes and junk", std::string("\0<plist>\xff\xfe<", 12), "line 1"},
        BadCase{"unclosed tags", inPlist("<dict><key>a</key><string>x"), "not well-formed"},
        BadCase{"mismatched end tag", "<plist><dict></array></plist>", "not well-formed"},
        BadCase{"two root elements", "<plist/><plist/>", "more than one root element"},
        BadCase{"two values in plist", inPlist("<true/><false/>"), "more than one value"},
        BadCase{"text in plist", inPlist("hello"), "text directly inside <plist>"},
        BadCase{"text in array", inPlist("<array>x<true/></array>"), "inside <array>"},
        BadCase{"key without value", inPlist("<dict><key>a</key></dict>"),
                "<key> \"a\" has no value"},
        BadCase{"key followed by key", inPlist("<dict><key>a</key><key>b</key><true/></dict>"),
                "<key> \"a\" has no value"},
        BadCase{"value without key", inPlist("<dict><string>x</string></dict>"),
                "where a <key> was expected"},
        BadCase{"key outside dict", inPlist("<array><key>a</key></array>"), "outside a <dict>"},
        BadCase{"unknown element", inPlist("<dict><key>a</key><float>1</float></dict>"),
                "unknown element <float>"},
        BadCase{"element inside string", inPlist("<string>a<b/></string>"),
                "element <b> inside <string>"},
        BadCase{"integer with junk", inPlist("<integer>12x</integer>"), "bad <integer> \"12x\""},
        BadCase{"empty integer", inPlist("<integer/>"), "bad <integer>"},
        BadCase{"integer out of range", inPlist("<integer>9223372036854775808</integer>"),
                "bad <integer>"},
        BadCase{"real that is no number", inPlist("<real>abc</real>"), "bad <real>"},
        BadCase{"nesting past the limit", inPlist(nested("<array>", "</array>", 257)),
                "deeper than 256"},
        BadCase{"deep dict nesting",
                inPlist(nested("<dict><key>k</key>", "</dict>", 300, "<true/>")),
                "deeper than 256"},
        BadCase{"a hundred thousand closed levels", inPlist(nested("<array>", "</array>", 100000)),
                "deeper than 256"},
        BadCase{"a hundred thousand unclosed levels", inPlist(nested("<array>", "", 100000)),
                "not well-formed"}),
    testing_support::NameFromWhat());

TEST(PropertyListErrors, NameTheLineOfTheFault) {
    std::string error;
    EXPECT_FALSE(PropertyList::parse("<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", &error));
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    EXPECT_FALSE(PropertyList::parse("<plist>\n<dict>\n\n</array>\n</plist>", &error));
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
}

// The keys come out sorted, not in the order given: empty, name, size. <plist> adds no
// indentation, each level below the dict adds one tab, and an empty container becomes a single
// closed tag.
TEST(PropertyListWriter, WritesTheDocumentForm) {
    ValueMap sheet{{"name", "a&b"}, {"size", ValueVector{2, 0.5}}, {"empty", ValueMap{}}};
    EXPECT_EQ(PropertyList::toXml(Value(sheet)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>empty</key>\n"
              "\t<dict/>\n"
              "\t<key>name</key>\n"
              "\t<string>a&amp;b</string>\n"
              "\t<key>size</key>\n"
              "\t<array>\n"
              "\t\t<integer>2</integer>\n"
              "\t\t<real>0.5</real>\n"
              "\t</array>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyListWriter, OutputReadsBackToTheSameTree) {
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    // The smallest value has a magnitude one greater than the largest, so a parser that read the
    // digits as a signed number and negated them afterwards would overflow.
    const std::int64_t small = std::numeric_limits<std::int64_t>::min();
    // An XML parser turns "\r\n" and a lone "\r" into "\n", so carriage returns survive only if
    // the writer escapes them. The empty key, the single space and the empty string must also stay
    // distinct.
    ValueMap inner{{"<&>\"'", "\r\n line\rbreaks \t"}, {"", " "}, {"blank", ""}};
    // The reals need enough digits to read back exactly, and 1.0 has to return as a real:
    // valueText would show an integer without the "r".
    ValueVector leaves{true,
                       false,
                       0,
                       big,
                       small,
                       0.1,
                       -2.5e-300,
                       1e300,
                       1.0,
                       "\xE4\xB8\xAD",
                       Value(inner),
                       ValueVector{},
                       ValueMap{},
                       ValueVector{ValueVector{ValueVector{1}}}};
    // Written unescaped, these marks would be taken for CDATA syntax, or make the document
    // malformed.
    Value original(ValueMap{{"leaves", Value(leaves)}, {"k e y", "]]> and <![CDATA["}});

    std::string error;
    std::optional<Value> back = PropertyList::parse(PropertyList::toXml(original), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(valueText(*back), valueText(original));
}

// A null at the top is written as an empty plist and reads back as null. Inside an array it turns
// into an empty string, so that null is lost on the way; this is why the round-trip test above
// holds none.
TEST(PropertyListWriter, NullBecomesEmptyPlistOrEmptyString) {
    std::optional<Value> top = PropertyList::parse(PropertyList::toXml(Value()));
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->isNull());
    std::optional<Value> inArray = PropertyList::parse(PropertyList::toXml(ValueVector{Value()}));
    ASSERT_TRUE(inArray);
    EXPECT_EQ(valueText(*inArray), "[\"\"]");
}

// Gives each test an empty log and rootA as the only root. The log and the Resources instance are
// global: records left from before would upset the counts, and roots left behind would change the
// lookups of later tests.
class PropertyListFiles : public testing::Test {
  protected:
    void SetUp() override {
        engine::clearLogRecords();
        engine::setLogEcho(false);
        engine::Resources::instance().reset();
        engine::Resources::instance().setRoots({TEST_DATA_DIR "/resources/rootA"});
    }
    void TearDown() override {
        engine::Resources::instance().reset();
        engine::setLogEcho(true);
    }
    // Matches plain substrings and returns copies of whole lines, so a test can count the matches
    // and then look further into one.
    static std::vector<std::string> logLinesWith(const std::string& part) {
        std::vector<std::string> lines;
        for (const auto& r : engine::logRecords()) {
            if (r.text.find(part) != std::string::npos)
                lines.push_back(r.text);
        }
        return lines;
    }
};

TEST_F(PropertyListFiles, LoadsThroughTheResourceLookup) {
    std::optional<Value> sheet = PropertyList::loadFile("data/sample.plist");
    ASSERT_TRUE(sheet);
    const Value& star = (*sheet)["frames"]["star.png"];
    EXPECT_EQ(valueText(star["rect"]), "[0,64,32.5r,-1000r]");
    // The default is true, so a false result shows that the entry was found and holds false; a
    // missing one would give true.
    EXPECT_FALSE(star["rotated"].asBool(true));
    EXPECT_TRUE(star["trimmed"].asBool());
    EXPECT_EQ((*sheet)["name"].asString(), "Tom & Jerry <3 \xE4\xB8\xAD");
    EXPECT_EQ((*sheet)["made"].asString(), "2024-05-01T10:00:00Z");
    // Data stays the text in the file; it is not decoded into bytes.
    EXPECT_EQ((*sheet)["blob"].asString(), "AAEC");
    // A load that succeeds writes nothing at all to the log.
    EXPECT_TRUE(engine::logRecords().empty());
}

// Three kinds of failure, each met twice and logged once: a file that does not parse, a name that
// matches no file, and a name that climbs out of the root. The last is refused for the name
// itself, with a message other than "no such file".
TEST_F(PropertyListFiles, BadOrMissingFilesAreLoggedOnceByName) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(PropertyList::loadFile("data/broken.plist"));
        EXPECT_FALSE(PropertyList::loadFile("data/none.plist"));
        EXPECT_FALSE(PropertyList::loadFile("../rootB/both.txt"));
    }
    std::vector<std::string> broken = logLinesWith("data/broken.plist");
    // Has to stop the test on failure, because broken[0] is read next.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].find("line 8: not well-formed"), std::string::npos) << broken[0];
    EXPECT_EQ(logLinesWith("\"data/none.plist\": no such file").size(), 1u);
    EXPECT_EQ(logLinesWith("refused resource name \"../rootB/both.txt\"").size(), 1u);
}

TEST_F(PropertyListFiles, TrustedPathsSkipTheLookup) {
    EXPECT_TRUE(PropertyList::loadFileAtPath(TEST_DATA_DIR "/resources/rootA/data/sample.plist"));
    // The path names a folder. It must fail as unreadable, not pass for an empty document, and the
    // log line names the path that was given.
    EXPECT_FALSE(PropertyList::loadFileAtPath(TEST_DATA_DIR "/resources/rootA/data"));
    EXPECT_EQ(logLinesWith("rootA/data: cannot read").size(), 1u);
}

}  // namespace
