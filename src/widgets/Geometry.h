#pragma once
// Points, sizes and rectangles in whole pixels, for the window toolkit and its
// back ends. A rectangle is its top-left corner and its size; it holds the
// points with left <= x < left + width and top <= y < top + height, so an empty
// one (width or height 0 or less) holds none.

#include <algorithm>

namespace zimbalo {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point, Point) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    static Rect FromEdges(int left, int top, int right, int bottom)
    {
        return {left, top, right - left, bottom - top};
    }

    // One past the last column and row.
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    Point TopLeft() const { return {left, top}; }
    Size GetSize() const { return {width, height}; }
    // The middle pixel, rounded towards the top-left.
    Point Centre() const { return {left + (width - 1) / 2, top + (height - 1) / 2}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    bool Contains(Point p) const
    {
        return p.x >= left && p.y >= top && p.x < Right() && p.y < Bottom();
    }
    Rect Translated(Point by) const { return {left + by.x, top + by.y, width, height}; }
    // The common part; empty when there is none.
    Rect Intersected(const Rect& other) const
    {
        const int l = std::max(left, other.left);
        const int t = std::max(top, other.top);
        const int r = std::min(Right(), other.Right());
        const int b = std::min(Bottom(), other.Bottom());
        return r > l && b > t ? FromEdges(l, t, r, b) : Rect{};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect United(const Rect& other) const
    {
        if (IsEmpty()) {
            return other;
        }
        if (other.IsEmpty()) {
            return *this;
        }
        return FromEdges(std::min(left, other.left), std::min(top, other.top),
                         std::max(Right(), other.Right()), std::max(Bottom(), other.Bottom()));
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace zimbalo
