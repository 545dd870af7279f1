#pragma once
// The device's language, as the game chooses texts and fonts by it.
#include <string>
#include <string_view>

namespace engine {

enum class Language {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Portuguese,
    Arabic,
    Thai,
    Turkish,
    Vietnamese,
    Malay,
    Other,
};

namespace device {

// Two-letter lowercase code ("en", "zh", ...): the one set with setLanguageCode, else the one the
// host reported, else the platform's (languageCodeFromPlatform, read at first use).
std::string languageCode();
Language language();
// Overrides the device language (tests, the command line). Accepts a code or a locale name
// ("zh_CN.UTF-8" sets "zh"); an empty string goes back to the host's or platform's language,
// which is then read again.
void setLanguageCode(std::string code);
// The locale the host reports ("ar-EG", "zh_CN"; an Android activity's configuration); it wins
// over the platform's answer, not over setLanguageCode. Empty forgets it.
void setReportedLocale(std::string locale);

// The first of the user's preferred locales as SDL reports them (SDL_GetPreferredLocales);
// languageCodeFromEnvironment when SDL reports none.
std::string languageCodeFromPlatform();

// The language part of a locale name, lowercased: "zh_CN.UTF-8" -> "zh", "pt-BR" -> "pt".
// "C", "POSIX", empty or malformed names give "en".
std::string languageCodeFromLocale(std::string_view locale);
// From LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG: the first one that is set and
// not empty decides.
std::string languageCodeFromEnvironment();
// Other for codes outside the enum.
Language languageFromCode(std::string_view code);

}  // namespace device
}  // namespace engine
