#pragma once
// The one way the game makes its singletons (GameData, AudioManager, HostBridge, the modes'
// stores):
//
//   class GameData : public Singleton<GameData> {
//       friend class Singleton<GameData>;
//       GameData() = default;           // only getInstance() makes one
//       void resetState();              // optional: back to the state of first use
//   };
//   GameData::getInstance()->getCoins();
//
// The object is made on first use and never destroyed (screens torn down at exit may still
// reach it). A class with `resetState()` is put on the list that resetGameSingletons() walks;
// the game never calls that, the game harness does before and after every test, so no test sees
// another's observers, callbacks or caches.
#include <new>

namespace singleton_detail {
void addReset(void (*reset)());
}  // namespace singleton_detail

// Calls resetState() of every singleton made so far (tests only).
void resetGameSingletons();

template <typename T>
class Singleton {
  public:
    static T* getInstance() {
        // A union never destroys its member: the object outlives static destruction.
        union Storage {
            Storage() : object() {
                if constexpr (requires(T & t) { t.resetState(); })
                    singleton_detail::addReset([] { getInstance()->resetState(); });
            }
            ~Storage() {}
            T object;
        };
        static Storage storage;
        return &storage.object;
    }

  protected:
    Singleton() = default;
    ~Singleton() = default;
};
