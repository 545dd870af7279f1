#pragma once
// Easing: curves that map linear progress t (0..1) to eased progress, and wrappers that run an
// action along a curve. Every curve gives 0 at t = 0 and 1 at t = 1; the back and elastic curves
// leave 0..1 in between (the wrapped action overshoots its target and comes back).
#include "engine/action/TimedAction.h"

namespace engine {

namespace easing {
double in(double t, double rate);     // t^rate
double out(double t, double rate);    // t^(1/rate)
double inOut(double t, double rate);  // in for the first half, out for the second
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double quadIn(double t);
double quadOut(double t);
// Back curves use the overshoot s = 1.70158 (about 10% beyond the target for backOut).
double backIn(double t);
double backOut(double t);
double backInOut(double t);
// Elastic with a period of 0.3 of the duration.
double elasticOut(double t);
double bounceOut(double t);
}  // namespace easing

// Runs `inner` (same duration) with its progress passed through a curve. The wrapper owns the
// inner action.
class EaseAction : public TimedAction {
  public:
    // `param` is the rate of the rate curves and ignored by the others.
    using Curve = double (*)(double t, double param);

    static RefPtr<EaseAction> create(RefPtr<TimedAction> inner, Curve curve, double param = 0);
    EaseAction(RefPtr<TimedAction> inner, Curve curve, double param);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    void stop() override;
    RefPtr<TimedAction> clone() const override;
    TimedAction* getInner() const { return inner_.get(); }

  private:
    RefPtr<TimedAction> inner_;
    Curve curve_;
    double param_;
};

// The named easings; each only picks the curve (and rate).
class EaseIn : public EaseAction {
  public:
    static RefPtr<EaseIn> create(RefPtr<TimedAction> inner, double rate);
    EaseIn(RefPtr<TimedAction> inner, double rate);
};
class EaseOut : public EaseAction {
  public:
    static RefPtr<EaseOut> create(RefPtr<TimedAction> inner, double rate);
    EaseOut(RefPtr<TimedAction> inner, double rate);
};
class EaseInOut : public EaseAction {
  public:
    static RefPtr<EaseInOut> create(RefPtr<TimedAction> inner, double rate);
    EaseInOut(RefPtr<TimedAction> inner, double rate);
};

// Curves without a parameter.
class EaseSineIn : public EaseAction {
  public:
    static RefPtr<EaseSineIn> create(RefPtr<TimedAction> inner);
    explicit EaseSineIn(RefPtr<TimedAction> inner);
};
class EaseSineOut : public EaseAction {
  public:
    static RefPtr<EaseSineOut> create(RefPtr<TimedAction> inner);
    explicit EaseSineOut(RefPtr<TimedAction> inner);
};
class EaseSineInOut : public EaseAction {
  public:
    static RefPtr<EaseSineInOut> create(RefPtr<TimedAction> inner);
    explicit EaseSineInOut(RefPtr<TimedAction> inner);
};
class EaseQuadIn : public EaseAction {
  public:
    static RefPtr<EaseQuadIn> create(RefPtr<TimedAction> inner);
    explicit EaseQuadIn(RefPtr<TimedAction> inner);
};
class EaseQuadOut : public EaseAction {
  public:
    static RefPtr<EaseQuadOut> create(RefPtr<TimedAction> inner);
    explicit EaseQuadOut(RefPtr<TimedAction> inner);
};
class EaseBackIn : public EaseAction {
  public:
    static RefPtr<EaseBackIn> create(RefPtr<TimedAction> inner);
    explicit EaseBackIn(RefPtr<TimedAction> inner);
};
class EaseBackOut : public EaseAction {
  public:
    static RefPtr<EaseBackOut> create(RefPtr<TimedAction> inner);
    explicit EaseBackOut(RefPtr<TimedAction> inner);
};
class EaseBackInOut : public EaseAction {
  public:
    static RefPtr<EaseBackInOut> create(RefPtr<TimedAction> inner);
    explicit EaseBackInOut(RefPtr<TimedAction> inner);
};
class EaseElasticOut : public EaseAction {
  public:
    static RefPtr<EaseElasticOut> create(RefPtr<TimedAction> inner);
    explicit EaseElasticOut(RefPtr<TimedAction> inner);
};
class EaseBounceOut : public EaseAction {
  public:
    static RefPtr<EaseBounceOut> create(RefPtr<TimedAction> inner);
    explicit EaseBounceOut(RefPtr<TimedAction> inner);
};

}  // namespace engine
