#pragma once
// Plays the named sequences of a layout file: keyframes of position, scale, rotation, opacity
// and visibility on the file's nodes, linear or eased. The delegate hears the name of every
// sequence that completes; it may start another one from that call.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class SequenceDelegate {
  public:
    virtual ~SequenceDelegate() = default;
    virtual void onSequenceCompleted(const std::string& name) = 0;
};

enum class KeyEasing { Linear, EaseIn, EaseOut, EaseInOut, BackOut, BackIn, BounceOut, Instant };

struct Keyframe {
    double time = 0;
    // Position and scale use x and y; rotation and opacity use x; visibility: x != 0.
    Vec2 value;
    // The curve from the previous keyframe to this one.
    KeyEasing easing = KeyEasing::Linear;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible };

struct Track {
    // Nodes below the root are held; the root itself is not (it holds the player).
    RefPtr<Node> heldNode;
    Node* node = nullptr;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time
};

struct TimelineSequence {
    std::string name;
    double duration = 0;
    std::vector<Track> tracks;
    std::string next;  // played when this one completes, if set
};

class TimelinePlayer : public Ref {
  public:
    ~TimelinePlayer() override;
    void addSequence(TimelineSequence sequence);
    bool hasSequence(const std::string& name) const;
    std::vector<std::string> sequenceNames() const;
    void setAutoplaySequence(const std::string& name) { autoplay_ = name; }
    const std::string& getAutoplaySequence() const { return autoplay_; }

    // Starts `name` from its beginning, replacing the one that runs. Unknown names are logged
    // and ignored. The player steps on a per-frame timer of its own (not one of the root's, so
    // the root may unschedule all of its timers); a sequence advances only while the root is in
    // the running scene and waits while it is outside.
    void runSequence(const std::string& name);
    void stop();
    const std::string& getRunningSequenceName() const { return running_; }
    bool isRunning() const { return !running_.empty(); }

    // Not owned; the game's screen that holds the player.
    void setDelegate(SequenceDelegate* delegate) { delegate_ = delegate; }
    SequenceDelegate* getDelegate() const { return delegate_; }
    void setRootNode(Node* root) { root_ = root; }
    Node* getRootNode() const { return root_; }

    // Advances the running sequence; called by the player's timer once per frame.
    void advance(float dt);
    // Curve value for 0..1.
    static float ease(KeyEasing easing, float t);

  private:
    void apply(const TimelineSequence& seq, double time);
    const TimelineSequence* find(const std::string& name) const;

    std::vector<TimelineSequence> sequences_;
    std::string autoplay_;
    std::string running_;
    double elapsed_ = 0;
    SequenceDelegate* delegate_ = nullptr;
    Node* root_ = nullptr;
};

}  // namespace engine
