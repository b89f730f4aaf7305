#pragma once

#include "runtime/object.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace wb {

enum class Touch { pressed, held, released };

/// Where the pointer is, when it lies in the area of the interface view and does that in this frame.
std::optional<Vec2> scp_touch_detection(Rect area, Touch touch = Touch::released);

/// The items of a page, counted from 1; none for a page that does not exist.
template <class T>
std::vector<T> scp_paginator_get_page_from_list(const std::vector<T>& list, int page_size, int page)
{
    if (page < 1 || page_size < 1) return {};
    const auto start = std::min(std::ssize(list), std::ptrdiff_t{page - 1} * page_size);
    const auto end = std::min(std::ssize(list), start + page_size);
    return {list.begin() + start, list.begin() + end};
}

/// At least 1, so that an empty list has a page to show.
int page_count(int items, int page_size);

/// Where item `index` of a grid goes. The first row lies 40 below `start`.
Vec2 grid_position(Vec2 start, Vec2 step, int per_row, int index);

/// Creates `count` instances row by row.
template <class T>
std::vector<Ref<T>> scp_create_items_in_grid(Vec2 start, Vec2 step, int count, int per_row, int layer)
{
    std::vector<Ref<T>> items;
    for (int index = 0; index < count; ++index)
        items.push_back(create<T>(grid_position(start, step, per_row, index), layer));
    return items;
}

} // namespace wb
