/*
 * Delivers touches and keys to registered listeners in a set order. A listener is tied to a node
 * or to a fixed priority; for a new touch or a key, negative priorities come first, then nodes
 * from the topmost down, then positive priorities. touchBegan keeps the listeners that accept a
 * touch in active_ under its id, and the later moves and the end go only to them. Handlers may
 * remove listeners, so each dispatch walks its own list and checks the registration again before a
 * call.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Rank of every node of the running scene in drawing order (0 = drawn first).
void rankNodes(Node* node, std::unordered_map<const Node*, int>& rank, int& next) {
    const auto& children = node->sortedChildren();
    std::size_t i = 0;
    // Children with a negative z are drawn before their parent and the others after it, so the
    // parent's rank falls between the two groups. With children at z -1 and 0, the first gets rank
    // 0, the parent 1 and the second 2. The split relies on sortedChildren being in ascending z
    // order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        rankNodes(children[i].get(), rank, next);
    }
    rank[node] = next++;
    for (; i < children.size(); ++i) {
        rankNodes(children[i].get(), rank, next);
    }
}

// Nodes registered with a listener, only when they are in the running scene; topmost first.
template <typename Entry, typename Listener>
std::vector<RefPtr<Listener>> ordered(const std::vector<Entry>& entries, Scene* scene) {
    std::unordered_map<const Node*, int> rank;
    if (scene) {
        int next = 0;
        rankNodes(scene, rank, next);
    }
    struct Item {
        int group;  // 0: fixed below 0, 1: node tree, 2: fixed above 0
        long key;   // within the group
        std::uint64_t order;
        RefPtr<Listener> listener;
    };
    std::vector<Item> items;
    for (const auto& e : entries) {
        if (e.node) {
            auto it = rank.find(e.node);
            // A node outside the running scene has no rank. Its listener misses this event but
            // stays registered.
            if (it == rank.end() || !e.node->isRunning())
                continue;
            // Topmost first, so negate the drawing rank.
            items.push_back({1, -static_cast<long>(it->second), e.order, e.listener});
        } else {
            // Lower numbers are called first within a group, so -5 comes before -1, and both come
            // before the node listeners.
            items.push_back({e.priority < 0 ? 0 : 2, e.priority, e.order, e.listener});
        }
    }
    // Registration order settles ties, for example between two listeners on the same node: the one
    // added first is called first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.key != b.key)
            return a.key < b.key;
        return a.order < b.order;
    });
    // The result holds references of its own, so a listener removed by a handler stays alive until
    // the dispatch is over.
    std::vector<RefPtr<Listener>> out;
    out.reserve(items.size());
    for (auto& i : items)
        out.push_back(i.listener);
    return out;
}

}  // namespace

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener || !node)
        return;
    touch_.push_back({listener, node, 0, nextOrder_++});
}

void EventDispatcher::addTouchListener(TouchListener* listener, int fixedPriority) {
    if (!listener)
        return;
    if (fixedPriority == 0)
        fixedPriority = 1;  // 0 is the node tree's place
    touch_.push_back({listener, nullptr, fixedPriority, nextOrder_++});
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    if (!listener || !node)
        return;
    keys_.push_back({listener, node, 0, nextOrder_++});
}

void EventDispatcher::addKeyListener(KeyListener* listener, int fixedPriority) {
    if (!listener)
        return;
    if (fixedPriority == 0)
        fixedPriority = 1;
    keys_.push_back({listener, nullptr, fixedPriority, nextOrder_++});
}

// active_ is left alone: a removed listener that had claimed a touch is passed over by the
// isRegistered tests in touchMoved and finishTouch.
void EventDispatcher::removeListener(const Ref* listener) {
    std::erase_if(touch_, [&](const TouchEntry& e) { return e.listener.get() == listener; });
    std::erase_if(keys_, [&](const KeyEntry& e) { return e.listener.get() == listener; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    std::erase_if(touch_, [&](const TouchEntry& e) { return e.node == node; });
    std::erase_if(keys_, [&](const KeyEntry& e) { return e.node == node; });
}

void EventDispatcher::removeAll() {
    touch_.clear();
    keys_.clear();
    // Touches in progress are dropped without a call to onCancelled.
    active_.clear();
}

bool EventDispatcher::isRegistered(const TouchListener* l) const {
    return std::any_of(touch_.begin(), touch_.end(),
                       [&](const TouchEntry& e) { return e.listener.get() == l; });
}

std::vector<RefPtr<TouchListener>> EventDispatcher::orderedTouchListeners(Scene* scene) const {
    return ordered<TouchEntry, TouchListener>(touch_, scene);
}

std::vector<RefPtr<KeyListener>> EventDispatcher::orderedKeyListeners(Scene* scene) const {
    return ordered<KeyEntry, KeyListener>(keys_, scene);
}

void EventDispatcher::touchBegan(Scene* scene, int id, Vec2 location) {
    // If the id is still held by an earlier touch, its claimers are told of a cancel first.
    // Otherwise emplace below would keep the old entry, since it does not overwrite, and the new
    // claimers would be lost.
    if (active_.count(id))
        finishTouch(id, location, true);
    ActiveTouch active{Touch(id, location), {}};
    for (auto& listener : orderedTouchListeners(scene)) {
        // An earlier handler may have removed this listener.
        if (!isRegistered(listener.get()) || !listener->isEnabled() || !listener->onBegan)
            continue;
        // Claiming and swallowing are separate. A listener that returns false is passed by, one
        // that returns true gets the rest of the touch, and only a claimer that swallows keeps it
        // from the listeners after it.
        if (listener->onBegan(active.touch)) {
            active.claimers.push_back(listener);
            if (listener->isSwallowTouches())
                break;
        }
    }
    // The touch becomes active after the loop, so a move or end for this id arriving while onBegan
    // runs finds nothing. A touch nobody claimed is not stored, and its later events are ignored.
    if (!active.claimers.empty())
        active_.emplace(id, std::move(active));
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end())
        return;
    it->second.touch.moveTo(location);
    // Copies: a handler may end the touch or remove listeners.
    Touch touch = it->second.touch;
    auto claimers = it->second.claimers;
    for (auto& l : claimers) {
        if (isRegistered(l.get()) && l->onMoved)
            l->onMoved(touch);
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
    finishTouch(id, location, true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    auto it = active_.find(id);
    if (it == active_.end())
        return;
    ActiveTouch active = std::move(it->second);
    // Removed before any handler runs, so a handler can begin a new touch with the same id, or
    // call removeAll, without disturbing this loop.
    active_.erase(it);
    active.touch.moveTo(location);
    for (auto& l : active.claimers) {
        if (!isRegistered(l.get()))
            continue;
        auto& fn = cancelled ? l->onCancelled : l->onEnded;
        if (fn)
            fn(active.touch);
    }
}

bool EventDispatcher::isRegistered(const KeyListener* l) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const KeyEntry& e) { return e.listener.get() == l; });
}

void EventDispatcher::keyPressed(Scene* scene, KeyCode key) {
    for (auto& l : orderedKeyListeners(scene)) {
        // An earlier handler may have removed this listener (a scene change, a closed dialog).
        if (isRegistered(l.get()) && l->onKeyPressed)
            l->onKeyPressed(key);
    }
}

void EventDispatcher::keyReleased(Scene* scene, KeyCode key) {
    for (auto& l : orderedKeyListeners(scene)) {
        if (isRegistered(l.get()) && l->onKeyReleased)
            l->onKeyReleased(key);
    }
}

}  // namespace engine
