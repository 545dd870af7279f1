/*
 * Renders one layout to one PNG per call on engine singletons that the whole process shares. Each
 * call clears them before and after its work, so a run over several languages starts every picture
 * afresh. In between, the order matters: language and search paths, platform and resolution,
 * reading the layout, texts and sequence, then the scene, its frames and the screenshot.
 */
#include "PreviewSession.h"

#include <cstdio>

#include "LayoutTexts.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "headless/HeadlessPlatform.h"
#include "screens/ScreenRegistry.h"
#include "services/LocalizedString.h"
#include "services/ResourcePaths.h"

namespace preview {
namespace {

using namespace engine;

// Pictures hold 2 pixels per design unit.
constexpr float kContentScale = 2.0f;
const char* const kLookupFile = "fileLookup.plist";

// Empties the caches first, because pictures and texts of the previous language could otherwise be
// found under the same names. The language code must be set before the search paths, which are
// worked out from it, and the lookup dictionary is loaded last, once roots and paths are in place.
void useLanguage(const PreviewOptions& options, const std::string& language) {
    FrameCatalog::instance().removeAll();
    TextureCache::instance().removeAll();
    PurgeLocalizedStringCache();
    auto& resources = Resources::instance();
    resources.reset();
    resources.setRoots({options.resources.empty() ? defaultResourcesRoot() : options.resources});
    device::setLanguageCode(language);
    resources.setSearchPaths(resourceSearchPaths(device::languageCode(),
                                                 device::language() == engine::Language::Arabic));
    resources.loadLookupDictionary(kLookupFile);
}

// Centred on the screen below the layout, as the screen a dialog opens over.
void addBackdrop(Scene& scene, const std::string& picture) {
    RefPtr<Sprite> backdrop = Sprite::create(picture);  // a missing picture is logged
    const Size size = scene.getContentSize();
    // Order -1 puts the picture under the layout, which renderLayout adds without an order of its
    // own.
    backdrop->setPosition({size.width / 2, size.height / 2});
    scene.addChild(backdrop, -1);
}

// Joins names for messages: "a" and "b" give "a, b", and an empty list gives "none".
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

}  // namespace

// The list is built once and lives as long as the process, so callers may keep the reference.
const std::vector<std::string>& shippedLanguages() {
    static const std::vector<std::string> codes = {"en", "zh", "pt", "es", "de", "it", "fr", "ru",
                                                   "vi", "ar", "th", "tr", "ms", "ja", "ko"};
    return codes;
}

std::string defaultResourcesRoot() {
    return PREVIEW_RESOURCES_DIR;
}

// The language comes from the parameter, not from options.language, because a run over all
// languages passes the same options each time. Failures only clear `ok`, so they still reach the
// cleanup at the end.
bool renderLayout(const PreviewOptions& options, const std::string& language,
                  const std::string& pngPath) {
    auto& runtime = Runtime::instance();
    runtime.reset();
    useLanguage(options, language);
    // Declared at function level so that it outlives the scene and the cache clearing below.
    HeadlessPlatform platform(options.pixelWidth, options.pixelHeight);
    // The frame is in pixels, the design resolution in units: 640x1136 pixels at a fixed width of
    // 320 units make a scale of 2 and a height of 568 units.
    runtime.setFrameSize(
        {static_cast<float>(options.pixelWidth), static_cast<float>(options.pixelHeight)});
    runtime.setDesignResolution(
        static_cast<float>(options.designWidth), static_cast<float>(options.designHeight),
        options.showAll ? ResolutionPolicy::ShowAll : ResolutionPolicy::FixedWidth);
    runtime.setContentScaleFactor(kContentScale);

    // The game's own registry, so every game class is built as the game builds it.
    RefPtr<LoaderLibrary> library =
        options.gameClasses ? gameLoaderLibrary() : LoaderLibrary::create();
    bool ok = true;
    {
        // The block drops the local references to reader, layout and scene before the final reset.
        LayoutReader reader(library);
        RefPtr<Node> root = reader.readFile(options.layout, nullptr);
        if (!root) {
            std::fprintf(
                stderr,
                "layout-preview: cannot read the layout \"%s\" below %s (the log says why)\n",
                options.layout.c_str(), joined(Resources::instance().roots()).c_str());
            ok = false;
        } else {
            if (options.localize)
                localizeTree(*root, gameTexts());
            TimelinePlayer* player = reader.getTimelinePlayer();
            if (!options.sequence.empty()) {
                // The player can be null, and then a requested sequence counts as unknown and the
                // message lists "none".
                if (player && player->hasSequence(options.sequence)) {
                    player->runSequence(options.sequence);
                } else {
                    std::fprintf(
                        stderr, "layout-preview: \"%s\" has no sequence \"%s\"; it has: %s\n",
                        options.layout.c_str(), options.sequence.c_str(),
                        joined(player ? player->sequenceNames() : std::vector<std::string>{})
                            .c_str());
                    ok = false;
                }
            }
            // An unknown sequence stops here, so no PNG is written for it.
            if (ok) {
                auto scene = Scene::create();
                if (!options.backdrop.empty())
                    addBackdrop(*scene, options.backdrop);
                scene->addChild(root);
                runtime.runWithScene(scene);
                // The scene must be running before the frames are stepped; the default of 60
                // frames covers one second of the sequence.
                platform.stepFrames(options.frames);
                ok = platform.saveScreenshot(pngPath);
                if (!ok) {
                    std::fprintf(stderr, "layout-preview: cannot write \"%s\"\n", pngPath.c_str());
                }
            }
        }
    }
    // The scene and its textures go before the renderer that holds their device copies.
    runtime.reset();
    FrameCatalog::instance().removeAll();
    TextureCache::instance().removeAll();
    return ok;
}

}  // namespace preview
