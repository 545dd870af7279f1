/*
 * Checks how the device language is settled: a locale name is cut down to a code, the code maps to
 * a Language, and the current code comes from the first source that has one. The override and the
 * reported locale outlive a test, so the tests that set them clear them again with an empty
 * string. Tests that change the locale variables hold a LocaleEnvironment, which puts the old
 * values back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/resources/Language.h"

using engine::Language;
namespace device = engine::device;

namespace {

// The language part ends at "_", "-", "." or "@" and comes out in lower case, so "de_DE@euro"
// gives "de" and "FR" gives "fr". Two or three letters pass; one letter, a longer word, digits or
// nothing fall back to "en".
TEST(LanguageTest, LocaleNamesGiveTheirLanguagePart) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"zh_CN.UTF-8", "zh"},
        {"zh_TW", "zh"},
        {"en_US", "en"},
        {"pt-BR", "pt"},
        {"de_DE@euro", "de"},
        {"sr@latin", "sr"},
        {"FR", "fr"},
        {"fil_PH", "fil"},
        {"ar", "ar"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"12", "en"},
        {"x", "en"},
        {"english", "en"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(device::languageCodeFromLocale(locale), code) << locale;
    }
}

// Codes without a value of their own give Other, the empty code too. The fallback to "en" belongs
// to the reading of locale names, not to this mapping.
TEST(LanguageTest, CodesMapToLanguages) {
    const std::vector<std::pair<std::string, Language>> cases{
        {"en", Language::English},  {"zh", Language::Chinese},    {"fr", Language::French},
        {"it", Language::Italian},  {"de", Language::German},     {"es", Language::Spanish},
        {"nl", Language::Dutch},    {"ru", Language::Russian},    {"ko", Language::Korean},
        {"ja", Language::Japanese}, {"pt", Language::Portuguese}, {"ar", Language::Arabic},
        {"th", Language::Thai},     {"tr", Language::Turkish},    {"vi", Language::Vietnamese},
        {"ms", Language::Malay},    {"fil", Language::Other},     {"pl", Language::Other},
        {"", Language::Other},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(device::languageFromCode(code), language) << code;
    }
}

// Sets the locale variables for one test and puts the previous ones back.
class LocaleEnvironment {
  public:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // The text is copied before unsetenv, which may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, apart from one set to an empty text.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                // The 1 means overwrite: without it, a value the test set would stay.
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                // The variable was not set before, so a value from the test has to go altogether.
                unsetenv(kNames[i]);
            }
        }
    }

  private:
    // One entry for each of kNames, in the same order; the destructor pairs them by index.
    std::vector<std::optional<std::string>> saved_;
};

// LANGUAGE comes before LC_ALL, then LC_MESSAGES, then LANG. An empty variable passes the choice
// on, but "C" does not: LC_ALL=C gives "en" although LANG names Chinese. LANGUAGE is a list split
// at colons whose first filled entry counts, so ":es_ES:en" gives "es".
TEST(LanguageTest, EnvironmentVariablesAreReadInPriorityOrder) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> set;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{}, "en"},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}}, "fr"},
        {{{"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja"},
        {{{"LC_ALL", "ja_JP"}, {"LANGUAGE", "ko:en"}}, "ko"},
        {{{"LANGUAGE", ":es_ES:en"}}, "es"},
        {{{"LANGUAGE", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that variables set by one case do not reach the next.
        LocaleEnvironment scope;
        std::string shown;
        for (const auto& [name, value] : c.set) {
            setenv(name, value, 1);
            shown += std::string(name) + "=" + value + " ";
        }
        EXPECT_EQ(device::languageCodeFromEnvironment(), c.expected) << shown;
    }
}

TEST(LanguageTest, OverrideWinsUntilCleared) {
    std::string fromEnvironment = device::languageCode();
    device::setLanguageCode("zh_TW.UTF-8");
    EXPECT_EQ(device::languageCode(), "zh");
    EXPECT_EQ(device::language(), Language::Chinese);
    device::setLanguageCode("AR");
    EXPECT_EQ(device::language(), Language::Arabic);
    // A code without a Language of its own is still kept as the code.
    device::setLanguageCode("pl");
    EXPECT_EQ(device::languageCode(), "pl");
    EXPECT_EQ(device::language(), Language::Other);
    // An empty text clears the override; it does not choose "en" as an empty locale name would.
    device::setLanguageCode("");
    EXPECT_EQ(device::languageCode(), fromEnvironment);
}

TEST(LanguageTest, ThePlatformsLocaleIsTheDefaultUnderTheHostsAndTheOverride) {
    LocaleEnvironment scope;
    // SDL reads LANG on Linux; the locale it reports is the device language.
    setenv("LANG", "ar_EG.UTF-8", 1);
    // Clearing also forgets a language read earlier, so the next query sees the LANG set above.
    device::setLanguageCode("");
    EXPECT_EQ(device::languageCodeFromPlatform(), "ar");
    EXPECT_EQ(device::language(), Language::Arabic);
    // Read at first use and kept until the override is cleared again.
    setenv("LANG", "th_TH.UTF-8", 1);
    EXPECT_EQ(device::languageCode(), "ar");
    device::setLanguageCode("");
    EXPECT_EQ(device::languageCode(), "th");

    // The reported locale counts at once, ahead of the platform's "th". The override still beats
    // it, and clearing the override brings "zh" back.
    device::setReportedLocale("zh-CN");
    EXPECT_EQ(device::languageCode(), "zh");
    device::setLanguageCode("fr");
    EXPECT_EQ(device::languageCode(), "fr");
    device::setLanguageCode("");
    EXPECT_EQ(device::languageCode(), "zh");
    device::setReportedLocale("");
    EXPECT_EQ(device::languageCode(), "th");

    // Nothing from SDL ("C" names no language): the environment's rules decide.
    unsetenv("LANG");
    setenv("LC_ALL", "ko_KR", 1);
    device::setLanguageCode("");
    EXPECT_EQ(device::languageCode(), "ko");
    // Forgets "ko" before the variables are restored, so that later tests read the real
    // environment.
    device::setLanguageCode("");
}

}  // namespace
