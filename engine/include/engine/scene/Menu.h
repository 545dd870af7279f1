#pragma once
// Menus and their items. A menu is a layer (placed by its origin, window-sized) whose children
// are items placed in its space. The menu owns one touch listener at its place in the node tree
// (swallowing): a touch that begins on an enabled, visible item is claimed, that item is
// highlighted while the finger stays on it, and releasing on it runs the item's callback.
// Other children of a menu are drawn but never hit.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace engine {

// Base of every menu item: a tag (from Node), an enabled switch, a selected (highlighted) look
// and a callback. Items are anchored at their centre.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    explicit MenuItem(Callback callback = {});
    const char* kindName() const override { return "menuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The highlighted look while a finger rests on the item; the menu calls these.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // Runs the callback when the item is enabled (the menu calls it on release).
    void activate();
    // Brings the item's size up to date with what it shows; the menu calls it before hit tests.
    virtual void fitToContent() {}

  protected:
    // Shows the look of the current enabled/selected state.
    virtual void updateLook() {}

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item drawn with up to three pictures (any nodes, usually sprites): normal, selected and
// disabled. A missing selected or disabled picture shows the normal one. The item's size is
// the normal picture's size.
class MenuItemSprite : public MenuItem {
  public:
    static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> selected = nullptr,
                                         RefPtr<Node> disabled = nullptr, Callback callback = {});
    explicit MenuItemSprite(Callback callback = {});
    const char* kindName() const override { return "menuItemSprite"; }

    void setNormalImage(RefPtr<Node> image);
    void setSelectedImage(RefPtr<Node> image);
    void setDisabledImage(RefPtr<Node> image);
    Node* getNormalImage() const { return normalImage_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabledImage_.get(); }

  protected:
    void updateLook() override;

  private:
    void replaceImage(RefPtr<Node>& slot, RefPtr<Node> image);

    RefPtr<Node> normalImage_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabledImage_;
};

// A picture item made from names: sprite-sheet frame names, or image files. An empty name
// means no picture for that state; a name that cannot be loaded shows nothing (the sprite
// module logs it).
class MenuItemImage : public MenuItemSprite {
  public:
    static RefPtr<MenuItemImage> createWithFrameNames(const std::string& normal,
                                                      const std::string& selected = {},
                                                      const std::string& disabled = {},
                                                      Callback callback = {});
    static RefPtr<MenuItemImage> createWithFiles(const std::string& normal,
                                                 const std::string& selected = {},
                                                 const std::string& disabled = {},
                                                 Callback callback = {});
    explicit MenuItemImage(Callback callback = {});
    const char* kindName() const override { return "menuItemImage"; }

    void setNormalFrameName(const std::string& frameName);
    void setSelectedFrameName(const std::string& frameName);
    void setDisabledFrameName(const std::string& frameName);
};

// An item showing a label. Its size follows the label's size; the label keeps its own colour
// while enabled and shows the disabled colour while disabled.
class MenuItemLabel : public MenuItem {
  public:
    static RefPtr<MenuItemLabel> create(RefPtr<Label> label, Callback callback = {});
    explicit MenuItemLabel(Callback callback = {});
    const char* kindName() const override { return "menuItemLabel"; }

    void setLabel(RefPtr<Label> label);
    Label* getLabel() const { return label_.get(); }
    // Sets the label's text and refits the item to it.
    void setString(const std::string& text);
    void setDisabledColor(Color3B color);
    Color3B getDisabledColor() const { return disabledColor_; }
    // The item takes the label's size; also done before drawing and hit tests, so a text
    // changed on the label itself is followed.
    void fitToContent() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

  protected:
    void updateLook() override;

  private:
    RefPtr<Label> label_;
    Color3B enabledColor_ = Color3B::White;  // the label's colour, kept while disabled
    Color3B disabledColor_{126, 126, 126};
    bool showingDisabled_ = false;
};

class Menu : public Layer {
  public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items);
    Menu();
    const char* kindName() const override { return "menu"; }

    // Same as addChild; items may also be added with addChild.
    void addItem(const RefPtr<MenuItem>& item, int z = 0);
    void addItem(const RefPtr<MenuItem>& item, int z, int tag);
    // The first item child with `tag`, or null.
    MenuItem* getItemByTag(int tag) const;
    // A disabled menu claims no touches; its items keep their own state.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item held by the current touch, highlighted or not; null when no touch is held.
    MenuItem* getTrackedItem() const { return tracked_.get(); }

    void onEnter() override;
    void onExit() override;

  private:
    // The topmost enabled visible item under `world`, or null.
    MenuItem* itemAt(Vec2 world);
    bool containsTouch(MenuItem* item, Vec2 world) const;
    bool isShown() const;
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);
    // Lets go of the tracked item without running its callback.
    void releaseTrackedItem();

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> tracked_;
    bool enabled_ = true;
};

}  // namespace engine
