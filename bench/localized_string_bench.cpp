// The cost of a text lookup once the table is loaded, and of the first lookup, which reads and
// parses a 200-line text file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "services/LocalizedString.h"
#include "services/LocalizedStringGrammar.h"

namespace {

constexpr int kLines = 200;

// A text file of kLines entries in the usual form, some with a line break, some commented.
std::string textFile() {
    std::string text = "// Bench texts\n\n";
    for (int i = 0; i < kLines; ++i) {
        text += "\"key_" + std::to_string(i) + "\" = \"Text number " + std::to_string(i) +
                (i % 3 == 0 ? " with a line break\\nand %d coins" : " of a usual length") + "\";\n";
    }
    return text;
}

// A resource root in the temporary folder holding the file; removed at the end.
class TextFolder {
  public:
    TextFolder() {
        root_ = std::filesystem::temp_directory_path() / "localized_string_bench";
        std::filesystem::create_directories(root_ / "share/Localized_en");
        std::ofstream(root_ / "share/Localized_en/LocalizedStr.strings", std::ios::binary)
            << textFile();
        auto& resources = engine::Resources::instance();
        resources.setRoots({root_.string()});
        resources.setSearchPaths({"share/Localized_other_font", "share/Localized_en", "./"});
        resources.setLookupDictionary({{"LocalizedStr", "LocalizedStr.strings"}});
        PurgeLocalizedStringCache();
    }
    ~TextFolder() {
        PurgeLocalizedStringCache();
        engine::Resources::instance().reset();
        std::filesystem::remove_all(root_);
    }

  private:
    std::filesystem::path root_;
};

void BM_LookupPresentKey(benchmark::State& state) {
    TextFolder folder;
    LocalizedString("key_0", nullptr);  // loads the table
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizedString("key_123", nullptr));
}
BENCHMARK(BM_LookupPresentKey);

void BM_LookupMissingKey(benchmark::State& state) {
    TextFolder folder;
    LocalizedString("key_0", nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizedString("no_such_key", nullptr));
}
BENCHMARK(BM_LookupMissingKey);

// Resolving "LocalizedStr", reading the file, parsing it and one lookup.
void BM_FirstLookupLoads200Lines(benchmark::State& state) {
    TextFolder folder;
    for (auto _ : state) {
        PurgeLocalizedStringCache();
        benchmark::DoNotOptimize(LocalizedString("key_0", nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FirstLookupLoads200Lines)->Unit(benchmark::kMicrosecond);

// The grammar alone, over bytes already in memory.
void BM_Parse200Lines(benchmark::State& state) {
    const std::string bytes = textFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseLocalizedStrings(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Parse200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
