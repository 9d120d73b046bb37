/*
 * Keeps a set of enumerators as one 64-bit mask, so union, difference and intersection are single
 * bit operations and a set is cheap to pass by value. The implicit constructors let a lone
 * enumerator or a braced list stand where a set is expected.
 */
#pragma once
// A small set of enumeration values, for flags the way the component library passes them: {rfReplaceAll, rfIgnoreCase}.

#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <class E>
class TSet
{
    static_assert(std::is_enum_v<E>, "TSet holds enumeration values");

public:
    constexpr TSet() = default;
    constexpr TSet(E e) : bits_(Bit(e)) {}
    // Items are ORed in, so order and duplicates do not matter.
    constexpr TSet(std::initializer_list<E> items)
    {
        for (E e : items)
            bits_ |= Bit(e);
    }

    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E e) { bits_ |= Bit(e); return *this; }
    constexpr TSet& Exclude(E e) { bits_ &= ~Bit(e); return *this; }
    constexpr uint64_t Bits() const { return bits_; }
    static constexpr TSet FromBits(uint64_t b) { TSet s; s.bits_ = b; return s; }

    constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
    constexpr TSet& operator+=(TSet o) { bits_ |= o.bits_; return *this; }
    constexpr TSet& operator-=(TSet o) { bits_ &= ~o.bits_; return *this; }
    constexpr bool operator==(const TSet& o) const = default;
    // a <= b: every element of a is in b
    constexpr bool operator<=(TSet o) const { return (bits_ & ~o.bits_) == 0; }

private:
    // The enumerator's value is the bit position: value 3 gives 8. Values must lie in 0 to 63, as
    // a larger shift is undefined.
    static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
    uint64_t bits_ = 0;
};
