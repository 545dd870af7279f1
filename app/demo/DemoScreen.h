#pragma once
// The engine's demo screen: a layout with a sprite from a sheet, a bitmap-font title, a
// system-font status line and a push button; the button plays a sound, runs the "Bounce"
// sequence and bursts a particle effect; the status line names every finished sequence.
#include <string>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace demo {

class DemoScreen : public engine::Layer,
                   public engine::MemberBinder,
                   public engine::SelectorResolver,
                   public engine::LoadListener,
                   public engine::SequenceDelegate {
  public:
    // A scene holding the screen read from "DemoScene.ccbi"; null when the file is missing.
    static engine::RefPtr<engine::Scene> scene();

    bool bindMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    engine::ControlHandler resolveControlSelector(engine::Ref* target,
                                                  const std::string& name) override;
    void onLayoutLoaded(engine::Node* node, engine::LayoutReader& reader) override;
    void onSequenceCompleted(const std::string& name) override;

    const std::string& lastCompletedSequence() const { return lastCompleted_; }
    int completedCount() const { return completed_; }

  private:
    void onPlay(engine::Node* sender);

    engine::RefPtr<engine::Sprite> tile_;
    engine::RefPtr<engine::Label> status_;
    engine::RefPtr<engine::PushButton> play_;
    engine::TimelinePlayer* player_ = nullptr;  // owned by the layout's root (this screen)
    std::string lastCompleted_;
    int completed_ = 0;
};

}  // namespace demo
