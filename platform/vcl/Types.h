/*
 * Supplies the integer geometry that the controls share, as plain value types plus free functions
 * in the style of the Windows API. Since the far edges are exclusive, a width is a simple
 * difference, and rectangles that touch share a coordinate but no pixel.
 */
#pragma once
// Points, rectangles and the small value types of the control layer.
// Right and Bottom of a rectangle lie outside it.

#include <cstdint>

struct TPoint
{
    int X = 0;
    int Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    constexpr bool operator==(const TPoint&) const = default;
};

struct TSize
{
    int cx = 0;
    int cy = 0;
    constexpr bool operator==(const TSize&) const = default;
};

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // Reversed edges count as empty too, although Width or Height is then negative.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(const TPoint& p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr bool operator==(const TRect&) const = default;
};

inline constexpr TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
// Takes a size where Rect takes edges: Bounds(10, 20, 30, 40) gives {10, 20, 40, 60}.
inline constexpr TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }
inline constexpr TPoint Point(int x, int y) { return {x, y}; }
inline constexpr bool PtInRect(const TRect& r, const TPoint& p) { return r.Contains(p); }
inline void OffsetRect(TRect& r, int dx, int dy) { r.Left += dx; r.Right += dx; r.Top += dy; r.Bottom += dy; }
// Moves both sides, so the width grows by twice dx: {10, 10, 20, 20} inflated by 2 becomes {8, 8,
// 22, 22}. Negative values shrink.
inline void InflateRect(TRect& r, int dx, int dy) { r.Left -= dx; r.Right += dx; r.Top -= dy; r.Bottom += dy; }
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);
int MulDiv(int number, int numerator, int denominator); // rounded, -1 on a zero denominator
