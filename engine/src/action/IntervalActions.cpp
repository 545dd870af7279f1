/*
 * Animates one property of a node over a duration: position, scale, rotation, opacity or
 * visibility. startWithTarget records the node's present state, and update writes the value for a
 * given progress from it, so an action must be started before it is updated. The actions with an
 * absolute end keep it from construction, while the relative ones keep an offset or factor and
 * work the end out from the recorded state. clone builds a new action from the construction values
 * alone, so no state of a running one carries over.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Interpolation that lands exactly on `end` at progress 1 (a + (b - a) * 1 may not be b in
// floating point).
float mix(float start, float end, double progress) {
    if (progress == 1)
        return end;
    // The arithmetic is done in double and only the result is narrowed to float. Progress is not
    // clamped: from 0 to 10, a progress of 1.1 gives 11.
    return static_cast<float>(start + (static_cast<double>(end) - start) * progress);
}

Vec2 mix(Vec2 start, Vec2 end, double progress) {
    return {mix(start.x, end.x, progress), mix(start.y, end.y, progress)};
}

}  // namespace

// --- MoveTo ---

RefPtr<MoveTo> MoveTo::create(double duration, Vec2 position) {
    return makeRef<MoveTo>(duration, position);
}

MoveTo::MoveTo(double duration, Vec2 position) : TimedAction(duration), end_(position) {}

void MoveTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target)
        start_ = target->getPosition();
}

void MoveTo::update(double progress) {
    if (isStopped())
        return;
    target_->setPosition(mix(start_, end_, progress));
}

RefPtr<TimedAction> MoveTo::clone() const {
    return create(getDuration(), end_);
}

// --- MoveBy ---

RefPtr<MoveBy> MoveBy::create(double duration, Vec2 offset) {
    return makeRef<MoveBy>(duration, offset);
}

MoveBy::MoveBy(double duration, Vec2 offset) : TimedAction(duration), offset_(offset) {}

void MoveBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // lastSet_ starts out equal to the node's position, so the first update finds no outside move
    // to add.
    if (target)
        start_ = lastSet_ = target->getPosition();
}

void MoveBy::update(double progress) {
    if (isStopped())
        return;
    // Someone else moved the node since our last step: keep their move.
    const Vec2 now = target_->getPosition();
    // Any outside move shifts the start, and with it the whole path. With start 0, offset 10 and
    // the node left at 5, a push to 8 makes the start 3 and the end 13. Two of these actions on
    // one node therefore add up instead of overwriting each other.
    start_ += now - lastSet_;
    const Vec2 end = start_ + offset_;
    // Remembered so that the next step can tell this action's own move from somebody else's.
    lastSet_ = mix(start_, end, progress);
    target_->setPosition(lastSet_);
}

RefPtr<TimedAction> MoveBy::clone() const {
    return create(getDuration(), offset_);
}

// --- ScaleTo / ScaleBy ---

RefPtr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return makeRef<ScaleTo>(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(double duration, float scaleX, float scaleY)
    : TimedAction(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (!target)
        return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double progress) {
    if (isStopped())
        return;
    target_->setScaleX(mix(startX_, endX_, progress));
    target_->setScaleY(mix(startY_, endY_, progress));
}

RefPtr<TimedAction> ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

RefPtr<ScaleBy> ScaleBy::create(double duration, float factor) {
    return makeRef<ScaleBy>(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(double duration, float factorX, float factorY) {
    return makeRef<ScaleBy>(duration, factorX, factorY);
}

// The end scale of 1 given to the base holds only until startWithTarget, which replaces it once
// the node's own scale is known.
ScaleBy::ScaleBy(double duration, float factorX, float factorY)
    : ScaleTo(duration, 1, 1), factorX_(factorX), factorY_(factorY) {}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call has to come first, because it reads the start scale used here. A node at scale
    // 2 with a factor of 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<TimedAction> ScaleBy::clone() const {
    return create(getDuration(), factorX_, factorY_);
}

// --- RotateTo / RotateBy ---

RefPtr<RotateTo> RotateTo::create(double duration, float degrees) {
    return makeRef<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(double duration, float degrees) : TimedAction(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (!target)
        return;
    start_ = target->getRotation();
    // The short way round: the turn lies in [-180, 180).
    double turn = std::fmod(static_cast<double>(end_) - start_, 360.0);
    // fmod keeps the sign of its first argument, so the turn lies between -360 and 360 and one
    // correction is enough. From 350 to 10 the difference of -340 becomes 20; from 10 to 350 the
    // 340 becomes -20. An exact 180 becomes -180.
    if (turn >= 180)
        turn -= 360;
    if (turn < -180)
        turn += 360;
    delta_ = static_cast<float>(turn);
}

void RotateTo::update(double progress) {
    if (isStopped())
        return;
    // start_ + delta_ can differ from end_ by whole turns: from 350 to 10 the path climbs towards
    // 370. The last step writes end_ itself, so the node finishes at 10.
    target_->setRotation(progress == 1 ? end_ : mix(start_, start_ + delta_, progress));
}

RefPtr<TimedAction> RotateTo::clone() const {
    return create(getDuration(), end_);
}

RefPtr<RotateBy> RotateBy::create(double duration, float degrees) {
    return makeRef<RotateBy>(duration, degrees);
}

// Unlike RotateTo, the angle is not reduced to the short way round, so 720 makes two full turns.
RotateBy::RotateBy(double duration, float degrees) : TimedAction(duration), delta_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target)
        start_ = target->getRotation();
}

void RotateBy::update(double progress) {
    if (isStopped())
        return;
    target_->setRotation(mix(start_, start_ + delta_, progress));
}

RefPtr<TimedAction> RotateBy::clone() const {
    return create(getDuration(), delta_);
}

// --- FadeTo ---

RefPtr<FadeTo> FadeTo::create(double duration, std::uint8_t opacity) {
    return makeRef<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(double duration, std::uint8_t opacity) : TimedAction(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target)
        start_ = target->getOpacity();
}

void FadeTo::update(double progress) {
    if (isStopped())
        return;
    // Progress outside 0..1 can give a value that does not fit in a byte, and converting such a
    // double is undefined, hence the clamp before the cast. From 255 to 0, a progress of 0.25
    // gives 191.25, which is stored as 191.
    const double value = std::round(mix(start_, end_, progress));
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)));
}

RefPtr<TimedAction> FadeTo::clone() const {
    return create(getDuration(), end_);
}

// --- Blink ---

RefPtr<Blink> Blink::create(double duration, int times) {
    return makeRef<Blink>(duration, times);
}

// A negative count becomes 0, which update treats as no blinking.
Blink::Blink(double duration, int times) : TimedAction(duration), times_(std::max(0, times)) {}

void Blink::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target)
        originalVisible_ = target->isVisible();
}

void Blink::update(double progress) {
    if (isStopped())
        return;
    // The end state is the visibility found at the start, so a node that was hidden is hidden
    // again. Without the test for 0 blinks the phase would stay 0 and keep the node hidden
    // throughout.
    if (progress >= 1 || progress < 0 || times_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Where this moment falls within its blink, 0..1: hidden for the first half.
    const double phase = progress * times_ - std::floor(progress * times_);
    // With 2 blinks, progress 0.3 gives phase 0.6 and shows the node, while progress 0.6 gives
    // 1.2, phase 0.2, and hides it.
    target_->setVisible(phase >= 0.5);
}

// A blink stopped halfway could leave the node hidden, so its visibility is put back. That needs
// target_, so it is done before the base class stops.
void Blink::stop() {
    if (target_)
        target_->setVisible(originalVisible_);
    TimedAction::stop();
}

RefPtr<TimedAction> Blink::clone() const {
    return create(getDuration(), times_);
}

}  // namespace engine
