#pragma once
// The one pattern for every class built from a layout file (docs/screens.md).
//
// A screen names its class, layout file and source string, and lists its members and selectors
// once, in a table:
//
//   class AlertLayout : public BaseLayer, public Screen<AlertLayout> {
//     public:
//       static constexpr const char* kClassName = "AlertLayout";
//       static constexpr const char* kLayoutFile = "AlertLayout.ccbi";
//       static constexpr const char* kSource = "Classes/AlertLayout";
//       static const ScreenTable<AlertLayout>& screenTable();
//       ...
//   };
//
//   const ScreenTable<AlertLayout>& AlertLayout::screenTable() {
//       static const ScreenTable<AlertLayout> table{
//           .members = {member("btnConfirm", &AlertLayout::btnConfirm_),
//                       member("lbContent", &AlertLayout::lbContent_)},
//           .selectors = {button("onButtonClicked", &AlertLayout::onButtonClicked)}};
//       return table;
//   }
//
// From that table come the binding of the members aimed at the screen itself, the report of a
// node of the wrong kind (through the assertion log, under kSource; the member stays empty), the
// report of every member the file never names, and the selectors. `readScreen<T>()` reads the
// layout through the game's registry of classes (screens/ScreenRegistry.h), so a layout that
// nests another game class gets that class. When loading has ended the screen hears
// onScreenLoaded, where it styles, translates and starts what the layout alone cannot.
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/ScreenRegistry.h"

// How reports name the kind a member must have.
template <typename T>
constexpr const char* memberKindName() {
    if constexpr (requires { T::kClassName; })
        return T::kClassName;
    else if constexpr (std::is_same_v<T, engine::PushButton>)
        return "push button";
    else if constexpr (std::is_same_v<T, engine::Label>)
        return "label";
    else if constexpr (std::is_same_v<T, engine::Sprite>)
        return "sprite";
    else if constexpr (std::is_same_v<T, engine::Menu>)
        return "menu";
    else if constexpr (std::is_base_of_v<engine::MenuItem, T>)
        return "menu item";
    else if constexpr (std::is_same_v<T, engine::ParticleSystem>)
        return "particle system";
    else if constexpr (std::is_same_v<T, engine::ColorLayer>)
        return "colour layer";
    else if constexpr (std::is_same_v<T, engine::Layer>)
        return "layer";
    else
        return "node";
}

// One member: the layout's member name, the kind it must have, and how it is stored.
template <typename Self>
struct ScreenMember {
    const char* name;
    const char* kind;
    // Stores `node` (null when it is of the wrong kind); false when it was of the wrong kind.
    std::function<bool(Self& self, engine::Node* node)> store;
};

// One selector: a push-button handler or a menu-item handler, by its layout name.
template <typename Self>
struct ScreenSelector {
    const char* name;
    void (Self::*onControl)(engine::Node* sender, engine::ControlEvent event) = nullptr;
    void (Self::*onMenu)(engine::MenuItem* item) = nullptr;
};

template <typename Self>
struct ScreenTable {
    std::vector<ScreenMember<Self>> members;
    std::vector<ScreenSelector<Self>> selectors;
};

// What a member field points to: a counted pointer (the screen keeps the node alive) or a plain
// pointer (the tree keeps it alive; the screen is an ancestor of the node).
template <typename Field>
struct MemberPointee;
template <typename T>
struct MemberPointee<engine::RefPtr<T>> {
    using type = T;
};
template <typename T>
struct MemberPointee<T*> {
    using type = T;
};

template <typename Self, typename Field>
ScreenMember<Self> member(const char* name, Field Self::*field) {
    using T = typename MemberPointee<Field>::type;
    return {name, memberKindName<T>(), [field](Self& self, engine::Node* node) {
                self.*field = dynamic_cast<T*>(node);
                return node == nullptr || self.*field != nullptr;
            }};
}

template <typename Self>
ScreenSelector<Self> button(const char* name,
                            void (Self::*handler)(engine::Node*, engine::ControlEvent)) {
    return {name, handler, nullptr};
}

template <typename Self>
ScreenSelector<Self> menuItem(const char* name, void (Self::*handler)(engine::MenuItem*)) {
    return {name, nullptr, handler};
}

namespace screen_reports {
void wrongKind(const char* source, const char* file, const std::string& name,
               const engine::Node* node, const char* kindWanted);
void missing(const char* source, const char* file, const char* name);
void noRoot(const char* source, const char* file, const char* className);
}  // namespace screen_reports

template <typename T>
engine::RefPtr<T> readScreen(engine::Ref* owner = nullptr);

template <typename Self>
class Screen : public engine::MemberBinder,
               public engine::SelectorResolver,
               public engine::LoadListener {
  public:
    // A new screen read from its layout file, not yet shown (see readScreen).
    static engine::RefPtr<Self> getLayer() { return readScreen<Self>(); }

    bool bindMember(engine::Ref* target, const std::string& name, engine::Node* node) override {
        if (target != selfRef())
            return false;
        for (const auto& m : Self::screenTable().members) {
            if (name != m.name)
                continue;
            offered_.insert(name);
            if (!m.store(*self(), node))
                screen_reports::wrongKind(Self::kSource, Self::kLayoutFile, name, node, m.kind);
            return true;
        }
        return false;
    }

    engine::ControlHandler resolveControlSelector(engine::Ref* target,
                                                  const std::string& name) override {
        if (target != selfRef())
            return {};
        for (const auto& s : Self::screenTable().selectors) {
            if (s.onControl && name == s.name) {
                return [this, handler = s.onControl](engine::Node* sender,
                                                     engine::ControlEvent event) {
                    (self()->*handler)(sender, event);
                };
            }
        }
        return {};
    }

    engine::MenuHandler resolveMenuSelector(engine::Ref* target, const std::string& name) override {
        if (target != selfRef())
            return {};
        for (const auto& s : Self::screenTable().selectors) {
            if (s.onMenu && name == s.name)
                return [this, handler = s.onMenu](engine::MenuItem* item) {
                    (self()->*handler)(item);
                };
        }
        return {};
    }

    void onLayoutLoaded(engine::Node* node, engine::LayoutReader& reader) override {
        if (node == self())
            finishLoading(&reader);
    }

    // Reports the members the file never named, then lets the screen finish. `reader` is the
    // layout's reader (its timeline player lives as long as the root), or null for a screen
    // built without its file.
    void finishLoading(engine::LayoutReader* reader) {
        for (const auto& m : Self::screenTable().members) {
            if (!offered_.count(m.name))
                screen_reports::missing(Self::kSource, Self::kLayoutFile, m.name);
        }
        onScreenLoaded(reader);
    }

  protected:
    virtual void onScreenLoaded(engine::LayoutReader* reader) { (void)reader; }

  private:
    Self* self() { return static_cast<Self*>(this); }
    engine::Ref* selfRef() { return static_cast<engine::Ref*>(self()); }

    std::set<std::string> offered_;
};

// Reads T's layout file through the game's registry of classes, with `owner` as the file's
// "owner" target. When the file is missing or its root is not a T, that is reported under
// T::kSource and an empty T stands in (its members all reported missing), so callers always get
// a screen to add.
template <typename T>
engine::RefPtr<T> readScreen(engine::Ref* owner) {
    engine::LayoutReader reader(gameLoaderLibrary());
    engine::RefPtr<engine::Node> root = reader.readFile(T::kLayoutFile, owner);
    engine::RefPtr<T> screen(dynamic_cast<T*>(root.get()));
    if (!screen) {
        screen_reports::noRoot(T::kSource, T::kLayoutFile, T::kClassName);
        screen = engine::makeRef<T>();
        screen->finishLoading(nullptr);
    }
    return screen;
}
