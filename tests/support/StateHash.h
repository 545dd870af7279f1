#pragma once
// One hash of a whole end state, for the replays and picture checks that compare everything
// that came of a run with one recorded number: FNV-1a, 64 bits, over pieces, each followed by
// ";<its length>;" so that pieces cannot run together ("ab" then "c" differs from "a" then "bc").
// docs/testing.md says how to renew a recorded value on purpose.
#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

class StateHash {
  public:
    StateHash& add(std::string_view piece) {
        mix(piece);
        mix(";" + std::to_string(piece.size()) + ";");
        return *this;
    }
    StateHash& add(std::int64_t number) { return add(std::to_string(number)); }
    std::uint64_t value() const { return value_; }

  private:
    void mix(std::string_view bytes) {
        for (unsigned char c : bytes) {
            value_ ^= c;
            value_ *= 1099511628211ull;
        }
    }
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace testing_support
