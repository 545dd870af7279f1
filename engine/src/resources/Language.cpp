#include "engine/resources/Language.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine::device {
namespace {

constexpr std::array<std::pair<std::string_view, Language>, 16> kLanguages{{
    {"en", Language::English},
    {"zh", Language::Chinese},
    {"fr", Language::French},
    {"it", Language::Italian},
    {"de", Language::German},
    {"es", Language::Spanish},
    {"nl", Language::Dutch},
    {"ru", Language::Russian},
    {"ko", Language::Korean},
    {"ja", Language::Japanese},
    {"pt", Language::Portuguese},
    {"ar", Language::Arabic},
    {"th", Language::Thai},
    {"tr", Language::Turkish},
    {"vi", Language::Vietnamese},
    {"ms", Language::Malay},
}};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Set by setLanguageCode; nullopt means "ask the environment".
std::optional<std::string>& overriddenCode() {
    static std::optional<std::string> code;
    return code;
}

// What the host reported (an Android activity's locale); empty: not reported.
std::string& reportedCode() {
    static std::string code;
    return code;
}

// The platform's answer, read at first use and again after setLanguageCode("").
std::optional<std::string>& platformCode() {
    static std::optional<std::string> code;
    return code;
}

}  // namespace

std::string languageCodeFromLocale(std::string_view locale) {
    // Without a separator the whole name is taken. "pt_BR.UTF-8" gives "pt", while "C" and "POSIX"
    // fail the length test and give "en".
    std::string_view lang = locale.substr(0, locale.find_first_of("_-.@"));
    // ISO 639 codes are two letters, three for languages without a two-letter code.
    if (lang.size() < 2 || lang.size() > 3)
        return "en";
    std::string code;
    for (char c : lang) {
        if (!isAsciiLetter(c))
            return "en";
        // Setting bit 0x20 lowers an ASCII letter, 'F' (0x46) to 'f' (0x66); it holds for letters
        // only, hence the test above.
        code += static_cast<char>(c | 0x20);
    }
    return code;
}

std::string languageCodeFromPlatform() {
    // SDL asks the system: the user's language list on Linux (LANG, then LANGUAGE), the
    // configuration on Android, the browser's languages on the web.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales && locales[0].language)
        code = languageCodeFromLocale(locales[0].language);
    SDL_free(locales);
    return code.empty() ? languageCodeFromEnvironment() : code;
}

std::string languageCodeFromEnvironment() {
    // In order of priority; an unset or empty variable passes the turn to the next.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        std::string_view list = value ? value : "";
        // LANGUAGE is a priority list such as "fr_CA:fr:en"; the others hold one name.
        while (!list.empty()) {
            std::string_view first = list.substr(0, list.find(':'));
            if (!first.empty())
                return languageCodeFromLocale(first);
            // Reached only when the list starts with ':', so this skips one empty entry: ":fr"
            // gives "fr".
            list.remove_prefix(1);
        }
    }
    return "en";
}

// The match is exact, so the code must already be in lower case.
Language languageFromCode(std::string_view code) {
    for (const auto& [c, language] : kLanguages) {
        if (c == code)
            return language;
    }
    return Language::Other;
}

std::string languageCode() {
    if (const auto& code = overriddenCode())
        return *code;
    if (!reportedCode().empty())
        return reportedCode();
    auto& platform = platformCode();
    if (!platform)
        platform = languageCodeFromPlatform();
    return *platform;
}

Language language() {
    return languageFromCode(languageCode());
}

void setLanguageCode(std::string code) {
    if (code.empty()) {
        overriddenCode().reset();
        platformCode().reset();
    } else {
        overriddenCode() = languageCodeFromLocale(code);
    }
}

void setReportedLocale(std::string locale) {
    reportedCode() = locale.empty() ? std::string() : languageCodeFromLocale(locale);
}

}  // namespace engine::device
