// layout-preview: renders a layout file headless to PNG, in one language or in all of them, so a
// screen can be looked at without the game around it. See docs/assets.md, "Reviewing a screen".
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PreviewOptions.h"
#include "PreviewSession.h"
#include "engine/base/Log.h"

namespace {

// The reader's line for a class that has no loader here (it builds the node as its kind).
const char* const kNoLoaderLine = "no loader registered for class";

const char* levelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug:
            return "debug";
        case engine::LogLevel::Info:
            return "info";
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
    }
    return "?";
}

// With --quiet-classes the log is captured instead of echoed; this prints what was captured
// except the lines about classes built as their kind.
void printCapturedLog() {
    for (const engine::LogRecord& record : engine::logRecords()) {
        if (record.text.find(kNoLoaderLine) != std::string::npos)
            continue;
        std::fprintf(stderr, "[%s] %s\n", levelName(record.level), record.text.c_str());
    }
    engine::clearLogRecords();
}

std::string stem(const std::string& layout) {
    return std::filesystem::path(layout).stem().string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = preview::parsePreviewOptions({argv + 1, argv + argc}, &error);
    if (!options) {
        std::fprintf(stderr, "layout-preview: %s\n%s", error.c_str(), preview::previewUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(preview::previewUsage(), stdout);
        return 0;
    }
    if (options->quietClasses)
        engine::setLogEcho(false);

    std::vector<std::pair<std::string, std::string>> jobs;  // language, PNG path
    if (options->allLanguagesDir.empty()) {
        jobs.emplace_back(options->language, options->out);
    } else {
        std::error_code ec;
        std::filesystem::create_directories(options->allLanguagesDir, ec);
        if (ec) {
            std::fprintf(stderr, "layout-preview: cannot make the folder \"%s\": %s\n",
                         options->allLanguagesDir.c_str(), ec.message().c_str());
            return 1;
        }
        for (const std::string& code : preview::shippedLanguages()) {
            const auto png = std::filesystem::path(options->allLanguagesDir) /
                             (stem(options->layout) + "-" + code + ".png");
            jobs.emplace_back(code, png.string());
        }
    }

    int failures = 0;
    for (const auto& [language, png] : jobs) {
        const bool ok = preview::renderLayout(*options, language, png);
        if (options->quietClasses)
            printCapturedLog();
        if (ok) {
            std::printf("%s\n", png.c_str());
        } else {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
