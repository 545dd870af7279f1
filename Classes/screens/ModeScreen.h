#pragma once
// What the shell needs of a running mode without knowing which mode it is. The pause dialog,
// a child of the mode's root, asks it whether the tap setting applies and has it start over
// after a confirmed restart; the application tells it that the app goes to the background. A
// mode's root implements it beside its engine base; the shell finds it with ModeScreen::of.
namespace engine {
class Node;
}

class ModeScreen {
  public:
    // The mode whose root is `node`; null for any other node and for null. The engine's nodes
    // know nothing of the game, so the node is asked for this interface, never for a mode's
    // class.
    static ModeScreen* of(engine::Node* node);

    // The pause dialog's restart, confirmed: a new game of this mode. The mode may replace the
    // running scene, so the caller touches nothing of it afterwards.
    virtual void restartFromPause() = 0;
    // Whether the single or double tap setting changes this mode (the pause dialog shows its
    // switch only then).
    virtual bool usesTapSetting() const { return false; }
    // The app goes to the background; the drawing loop has stopped. A mode whose store is not
    // already up to date saves its game here; nothing by default.
    virtual void onEnterBackground() {}

  protected:
    // Modes are destroyed through their nodes, never through this interface.
    ~ModeScreen() = default;
};
