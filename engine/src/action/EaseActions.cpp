/*
 * Bends the progress of a wrapped action without changing its duration: EaseAction starts and
 * stops the inner action along with itself and passes each progress through a curve function on
 * the way. The subclasses only choose the curve and its parameter; starting, updating and stopping
 * are EaseAction's work. Without an inner action the ease lasts 0 seconds and does nothing.
 */
#include "engine/action/Easing.h"

namespace engine {
namespace {

// Adapters from the parameterless curves to EaseAction::Curve.
template <double (*F)(double)>
double withoutParam(double t, double) {
    // The second argument is dropped; the subclasses using this adapter pass 0 for it.
    return F(t);
}

}  // namespace

RefPtr<EaseAction> EaseAction::create(RefPtr<TimedAction> inner, Curve curve, double param) {
    return makeRef<EaseAction>(std::move(inner), curve, param);
}

// The base reads the duration before inner_ takes the pointer over, so this order matters.
EaseAction::EaseAction(RefPtr<TimedAction> inner, Curve curve, double param)
    : TimedAction(inner ? inner->getDuration() : 0),
      inner_(std::move(inner)),
      curve_(curve),
      param_(param) {}

void EaseAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (inner_)
        inner_->startWithTarget(target);
}

// With easing::in and a parameter of 2, progress 0.5 reaches the inner action as 0.25. A null
// curve_ passes progress on unchanged, and so do values outside 0 to 1, which an enclosing ease
// can send.
void EaseAction::update(double progress) {
    if (!inner_ || isStopped())
        return;
    // The ends are exact whatever the curve's rounding: the inner action lands on its target.
    double eased = progress;
    if (progress > 0 && progress < 1 && curve_)
        eased = curve_(progress, param_);
    inner_->update(eased);
}

// The target test skips an inner action that is not running, for example when stop() comes before
// any start.
void EaseAction::stop() {
    if (inner_ && inner_->getTarget())
        inner_->stop();
    TimedAction::stop();
}

// The copy made here is a plain EaseAction; the curve and parameter alone carry the behaviour
// over.
RefPtr<TimedAction> EaseAction::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, curve_, param_);
}

RefPtr<EaseIn> EaseIn::create(RefPtr<TimedAction> inner, double rate) {
    return makeRef<EaseIn>(std::move(inner), rate);
}
// A rate above 1 starts slowly, a rate of 1 is linear.
EaseIn::EaseIn(RefPtr<TimedAction> inner, double rate)
    : EaseAction(std::move(inner), easing::in, rate) {}

RefPtr<EaseOut> EaseOut::create(RefPtr<TimedAction> inner, double rate) {
    return makeRef<EaseOut>(std::move(inner), rate);
}
// A rate above 1 starts fast: rate 2 turns 0.25 into 0.5.
EaseOut::EaseOut(RefPtr<TimedAction> inner, double rate)
    : EaseAction(std::move(inner), easing::out, rate) {}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<TimedAction> inner, double rate) {
    return makeRef<EaseInOut>(std::move(inner), rate);
}
EaseInOut::EaseInOut(RefPtr<TimedAction> inner, double rate)
    : EaseAction(std::move(inner), easing::inOut, rate) {}

RefPtr<EaseSineIn> EaseSineIn::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseSineIn>(std::move(inner));
}
EaseSineIn::EaseSineIn(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::sineIn>, 0) {}

RefPtr<EaseSineOut> EaseSineOut::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseSineOut>(std::move(inner));
}
EaseSineOut::EaseSineOut(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::sineOut>, 0) {}

RefPtr<EaseSineInOut> EaseSineInOut::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseSineInOut>(std::move(inner));
}
EaseSineInOut::EaseSineInOut(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::sineInOut>, 0) {}

RefPtr<EaseQuadIn> EaseQuadIn::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseQuadIn>(std::move(inner));
}
EaseQuadIn::EaseQuadIn(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::quadIn>, 0) {}

RefPtr<EaseQuadOut> EaseQuadOut::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseQuadOut>(std::move(inner));
}
EaseQuadOut::EaseQuadOut(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::quadOut>, 0) {}

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseBackIn>(std::move(inner));
}
// Progress drops below 0 at first, so the inner action moves backwards before it sets off.
EaseBackIn::EaseBackIn(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::backIn>, 0) {}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseBackOut>(std::move(inner));
}
// Progress passes 1 before it settles there. A wrapped Sequence or Repeat takes the first value of
// 1 or more as its end and finishes then.
EaseBackOut::EaseBackOut(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::backOut>, 0) {}

RefPtr<EaseBackInOut> EaseBackInOut::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseBackInOut>(std::move(inner));
}
EaseBackInOut::EaseBackInOut(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::backInOut>, 0) {}

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseElasticOut>(std::move(inner));
}
// Swings around 1 with shrinking strokes, so the inner action repeatedly overshoots its target.
EaseElasticOut::EaseElasticOut(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::elasticOut>, 0) {}

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<TimedAction> inner) {
    return makeRef<EaseBounceOut>(std::move(inner));
}
// Falls back from 1 several times but does not exceed it.
EaseBounceOut::EaseBounceOut(RefPtr<TimedAction> inner)
    : EaseAction(std::move(inner), withoutParam<easing::bounceOut>, 0) {}

}  // namespace engine
