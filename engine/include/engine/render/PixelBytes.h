#pragma once
// The bytes of a picture in memory: a std::vector whose growing leaves the new bytes unset
// instead of zero. A decoder or a read-back writes every byte of a picture, so zero-filling it
// first would be wasted work (a megabyte of writes for a 512 x 512 picture, at every launch).
// Code that needs a value says so: PixelBytes(count, 0).
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// std::allocator whose construction without arguments default-initialises (leaves a byte
// unset) rather than value-initialises.
template <typename T>
class UnsetAllocator : public std::allocator<T> {
  public:
    UnsetAllocator() noexcept = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using PixelBytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

}  // namespace engine
