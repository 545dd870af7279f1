#pragma once
// A push button: a title label over an optional background picture, both centred, with a look
// per state (normal, highlighted, disabled). A state without its own title, title colour, title
// font or background uses the normal state's.
//
// Size: the preferred size when one is set; otherwise the larger of the background's size and
// the title's size plus the margins, per axis. The background is drawn at its own size.
//
// Touches: the button owns one touch listener at its place in the node tree (swallowing). It
// claims a touch that begins inside its bounding box while it is enabled and shown (it and every
// ancestor visible), is highlighted while the finger stays inside, and reports TouchUpInside
// when the finger lifts inside. A disabled or hidden button claims nothing, so the touch goes on
// to the listeners below it.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

enum class ControlState { Normal, Highlighted, Disabled };

enum class ControlEvent {
    TouchDown,       // a touch began inside and was claimed
    TouchDragEnter,  // the claimed touch came back inside
    TouchDragExit,   // the claimed touch left the button
    TouchUpInside,   // lifted inside: the button was pressed
    TouchUpOutside,  // lifted outside: no press
    TouchCancel,     // the system took the touch away
};

class PushButton : public Node {
  public:
    using Callback = std::function<void(Node* sender, ControlEvent event)>;

    static RefPtr<PushButton> create();
    // A button titled `title` in the normal state, in the system font.
    static RefPtr<PushButton> create(const std::string& title);
    PushButton();
    const char* kindName() const override { return "pushButton"; }

    // --- per-state look ---
    void setTitleForState(const std::string& title, ControlState state);
    // The state's own title, else the normal state's (empty when neither is set).
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(Color3B color, ControlState state);
    // White unless set.
    Color3B getTitleColorForState(ControlState state) const;
    // The title is drawn with this bitmap font (a .fnt resource name) in `state`.
    void setTitleBitmapFontForState(const std::string& fntName, ControlState state);
    // The title is drawn in the system font at `size` (design units) in `state`.
    void setTitleSystemFontSizeForState(float size, ControlState state);
    // Bitmap font of `state` (after the fallback), empty when it uses the system font.
    std::string getTitleBitmapFontForState(ControlState state) const;
    // System-font size of `state` (after the fallback); 0 when it uses a bitmap font.
    float getTitleSystemFontSizeForState(ControlState state) const;
    // The system font's name, for every state; empty means the platform's default font.
    void setTitleSystemFontName(const std::string& fontName);
    const std::string& getTitleSystemFontName() const { return systemFontName_; }
    // A sprite-sheet frame drawn behind the title in `state`; an empty name removes it.
    void setBackgroundFrameForState(const std::string& frameName, ControlState state);
    // A picture drawn behind the title in `state`; the button holds it. Null removes it.
    void setBackgroundSpriteForState(RefPtr<Sprite> sprite, ControlState state);
    // The background of `state` (after the fallback), or null.
    Sprite* getBackgroundSpriteForState(ControlState state) const;

    // The label that shows the current state's title; the button restyles it on every change.
    Label* getTitleLabel() const { return titleLabel_.get(); }
    // The label's anchor; the label's anchor point sits at the button's centre.
    void setTitleLabelAnchor(Vec2 anchor);
    Vec2 getTitleLabelAnchor() const { return titleAnchor_; }

    // --- size ---
    // A zero size means "fit the content".
    void setPreferredSize(Size size);
    Size getPreferredSize() const { return preferredSize_; }
    // Same as setPreferredSize: layouts that size a button set its preferred size.
    void setContentSize(Size size) override;
    // Space on each side of the title when the button fits its content, in design units.
    void setMargins(float horizontal, float vertical);
    float getHorizontalMargin() const { return marginX_; }
    float getVerticalMargin() const { return marginY_; }

    // --- state ---
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Disabled beats highlighted.
    ControlState getState() const;

    // --- callbacks ---
    // Called with this button and the event; one callback per event, a new one replaces it.
    void setCallbackForEvent(ControlEvent event, Callback callback);
    void setTouchUpInsideCallback(Callback callback) {
        setCallbackForEvent(ControlEvent::TouchUpInside, std::move(callback));
    }

    void onEnter() override;
    void onExit() override;

  private:
    struct TitleFont {
        std::string bitmapFont;    // .fnt name; empty for the system font
        float systemFontSize = 0;  // design units, for the system font
    };
    struct StateLook {
        std::optional<std::string> title;
        std::optional<Color3B> titleColor;
        std::optional<TitleFont> font;
        RefPtr<Sprite> background;
    };

    StateLook& look(ControlState state) { return looks_[static_cast<int>(state)]; }
    const StateLook& look(ControlState state) const { return looks_[static_cast<int>(state)]; }
    TitleFont fontForState(ControlState state) const;
    // Restyles the title and swaps the background for the current state, then refits.
    void applyState();
    void applyTitleFont(const TitleFont& font);
    void showBackground(Sprite* background);
    void layout();
    bool containsWorldPoint(Vec2 world) const;
    bool isShown() const;
    void send(ControlEvent event);

    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);

    std::array<StateLook, 3> looks_;
    std::map<ControlEvent, Callback> callbacks_;
    RefPtr<Label> titleLabel_;
    RefPtr<Sprite> shownBackground_;
    std::string systemFontName_;
    RefPtr<TouchListener> listener_;
    Vec2 titleAnchor_{0.5f, 0.5f};
    Size preferredSize_;
    float marginX_ = 12;
    float marginY_ = 6;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace engine
