/*
 * Plays named keyframe sequences on nodes. addSequence sorts and stores them, runSequence applies
 * time 0 and schedules a timer, and each tick goes through advance, which adds to the elapsed time
 * and has apply set the node properties. At the end the timer is stopped, the delegate is told,
 * and a chained sequence may start. The running sequence is kept by name and looked up on each
 * tick; an empty name means that nothing plays.
 */
#include "engine/layout/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Easing.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {
constexpr const char* kScheduleKey = "__timeline";
// Absorbs rounding in the summed frame times, so a key at 0.5 s counts as reached at 0.4999995 s.
constexpr double kEpsilon = 1e-6;

// t may leave 0 to 1, as the back easings overshoot; the result then goes past a or b.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

float TimelinePlayer::ease(KeyEasing kind, float t) {
    switch (kind) {
        case KeyEasing::Linear:
            return t;
        case KeyEasing::EaseIn:
            return static_cast<float>(easing::quadIn(t));
        case KeyEasing::EaseOut:
            return static_cast<float>(easing::quadOut(t));
        case KeyEasing::EaseInOut:
            return static_cast<float>(easing::sineInOut(t));
        case KeyEasing::BackIn:
            return static_cast<float>(easing::backIn(t));
        case KeyEasing::BackOut:
            return static_cast<float>(easing::backOut(t));
        case KeyEasing::BounceOut:
            return static_cast<float>(easing::bounceOut(t));
        // Holds the earlier value for the whole segment and jumps when the later key is reached.
        case KeyEasing::Instant:
            return t >= 1 ? 1.0f : 0.0f;
    }
    return t;
}

void TimelinePlayer::addSequence(TimelineSequence sequence) {
    for (auto& track : sequence.tracks) {
        // apply stops scanning at the first later key, so it needs ascending times. The stable
        // sort keeps keys with equal times in their given order, and the last of them wins.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    // Growing the vector can move its elements, so a pointer from find must not be used after this
    // call.
    sequences_.push_back(std::move(sequence));
}

bool TimelinePlayer::hasSequence(const std::string& name) const {
    return find(name) != nullptr;
}

std::vector<std::string> TimelinePlayer::sequenceNames() const {
    std::vector<std::string> names;
    for (const auto& s : sequences_)
        names.push_back(s.name);
    return names;
}

// With duplicate names the sequence added first is found.
const TimelineSequence* TimelinePlayer::find(const std::string& name) const {
    for (const auto& s : sequences_) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

// An unknown name only logs, and a sequence already running goes on.
void TimelinePlayer::runSequence(const std::string& name) {
    const TimelineSequence* seq = find(name);
    if (!seq) {
        logWarning("timeline: no sequence named \"" + name + "\"");
        return;
    }
    running_ = name;
    elapsed_ = 0;
    // Sets the starting values at once instead of waiting for the first tick.
    apply(*seq, 0);
    // The player's own timer, so that the root may drop every timer of its own.
    Runtime::instance().scheduler().schedule(
        this, kScheduleKey, [this](float dt) { advance(dt); }, 0);
}

// Nodes keep the values last applied, and the delegate is not told.
void TimelinePlayer::stop() {
    running_.clear();
    Runtime::instance().scheduler().unschedule(this, kScheduleKey);
}

TimelinePlayer::~TimelinePlayer() {
    // The timer's callback captures this, so it must be gone before the object is.
    Runtime::instance().scheduler().unscheduleAllFor(this);
}

void TimelinePlayer::advance(float dt) {
    if (running_.empty())
        return;
    // A sequence waits while its root is outside the running scene.
    if (root_ && !root_->isRunning())
        return;
    const TimelineSequence* seq = find(running_);
    if (!seq) {
        stop();
        return;
    }
    // The delegate may drop the root (and with it this player) or start another sequence.
    RefPtr<TimelinePlayer> keepSelf(this);
    RefPtr<Node> keepRoot(root_);
    elapsed_ += dt;
    // Time waited outside the running scene was never added, so playback resumes where it paused.
    if (elapsed_ + kEpsilon < seq->duration) {
        apply(*seq, elapsed_);
        return;
    }
    // Applies the exact end time, so a long frame cannot overshoot; the excess is dropped and a
    // chained sequence starts at 0.
    apply(*seq, seq->duration);
    // Both names are copied first: stop clears running_, and the delegate may add sequences, which
    // can invalidate seq.
    const std::string finished = running_;
    const std::string next = seq->next;
    // Stopping before the delegate call lets the check below tell whether the delegate started
    // something.
    stop();
    if (delegate_)
        delegate_->onSequenceCompleted(finished);
    // A sequence started by the delegate wins over the chained one.
    if (!next.empty() && running_.empty())
        runSequence(next);
}

// Works each value out from the time alone, so any time can be applied without the ones before it.
void TimelinePlayer::apply(const TimelineSequence& seq, double time) {
    for (const auto& track : seq.tracks) {
        if (!track.node || track.keys.empty())
            continue;
        // The last keyframe at or before `time`, and the one after it.
        const Keyframe* before = &track.keys.front();
        const Keyframe* after = nullptr;
        for (const auto& k : track.keys) {
            if (k.time <= time + kEpsilon) {
                before = &k;
            } else {
                after = &k;
                break;
            }
        }
        Vec2 v = before->value;
        // Ahead of the first key both pointers name that key; the time checks then avoid a
        // division by zero. Easing comes from the key the segment ends at. With keys at 1 s (0)
        // and 3 s (10), a time of 1.5 s gives t 0.25, or 2.5 when linear.
        if (after && time + kEpsilon >= before->time && after->time > before->time) {
            float t = static_cast<float>((time - before->time) / (after->time - before->time));
            t = std::clamp(t, 0.0f, 1.0f);
            float e = ease(after->easing, t);
            v = {lerp(before->value.x, after->value.x, e),
                 lerp(before->value.y, after->value.y, e)};
        } else if (time + kEpsilon < before->time) {
            v = before->value;  // before the first key: hold its value
        }
        Node* n = track.node;
        switch (track.property) {
            case TrackProperty::Position:
                n->setPosition(v);
                break;
            case TrackProperty::Scale:
                n->setScaleX(v.x);
                n->setScaleY(v.y);
                break;
            case TrackProperty::Rotation:
                n->setRotation(v.x);
                break;
            case TrackProperty::Opacity:
                // An overshooting easing can leave 0 to 255, and the narrowing cast would wrap, so
                // the value is rounded and clamped first.
                n->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v.x), 0L, 255L)));
                break;
            case TrackProperty::Visible:
                // Reads the key itself, not the eased value, so visibility changes only when a key
                // is reached.
                n->setVisible(before->value.x != 0);
                break;
        }
    }
}

}  // namespace engine
