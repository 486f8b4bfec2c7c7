/*
 * Places children in equal cells and reports the size such a grid would like. Both SetLayout and
 * PreferredSize derive columns and rows from the constraint, falling back on FitCount or a
 * near-square guess when it is flexible. SetLayout then aligns the block of occupied cells and
 * walks the children in fill order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Axis.h"
#include "engine/ui/RectTransform.h"

namespace {
// Rounds up: 7 children in lines of 3 need 3 lines.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

int GridLayoutGroup::FitCount(int axis) const {
    RectTransform* rt = rectTransform();
    float available = (rt ? AxisOf(rt->size(), axis) : 0) - PaddingTotal(axis);
    float step = AxisOf(cellSize_, axis) + AxisOf(spacing_, axis);
    if (step <= 0) return 1;
    // The last cell needs no spacing after it, so one spacing is added before dividing: 320 units
    // with cells of 100 and spacing 10 give 330 / 110 = 3. The small term keeps rounding from
    // losing a cell that just fits.
    return std::max(1, static_cast<int>(std::floor((available + AxisOf(spacing_, axis) + 0.001f) / step)));
}

// A flexible grid asks for a near-square width, 4 columns for 10 children, but its height follows
// from the columns that fit the current width. The width therefore has to be settled before the
// height is asked for.
float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    int fixed = std::max(1, constraintCount_);
    int cells;
    if (axis == 0) {
        cells = constraint_ == Constraint::FixedColumnCount ? fixed
                : constraint_ == Constraint::FixedRowCount  ? CeilDiv(n, fixed)
                                                            : static_cast<int>(std::ceil(std::sqrt(n)));
    } else {
        cells = constraint_ == Constraint::FixedColumnCount ? CeilDiv(n, fixed)
                : constraint_ == Constraint::FixedRowCount  ? fixed
                                                            : CeilDiv(n, FitCount(0));
    }
    float along = cells > 0 ? cells * AxisOf(cellSize_, axis) + (cells - 1) * AxisOf(spacing_, axis) : 0;
    return along + PaddingTotal(axis);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    std::vector<RectTransform*> children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (!rt || n == 0) return;
    int fixed = std::max(1, constraintCount_);
    int cols, rows;
    if (constraint_ == Constraint::FixedColumnCount) {
        cols = fixed;
        rows = CeilDiv(n, cols);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = fixed;
        cols = CeilDiv(n, rows);
    } else {
        cols = FitCount(0);
        rows = FitCount(1);
    }
    bool byRow = startAxis_ == Axis::Horizontal;
    int perLine = byRow ? cols : rows;
    // Only occupied cells count for alignment: 2 children in a row with room for 5 are aligned as
    // a block of 2.
    int usedCols = byRow ? std::clamp(cols, 1, n) : std::clamp(cols, 1, CeilDiv(n, perLine));
    int usedRows = byRow ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);

    Vector2 own = rt->size();
    Vector2 start;
    int used[2] = {usedCols, usedRows};
    for (int axis = 0; axis < 2; ++axis) {
        float need = used[axis] * AxisOf(cellSize_, axis) + (used[axis] - 1) * AxisOf(spacing_, axis);
        // Slack is negative when the cells overflow, and the alignment then shifts the block back
        // past the padding.
        float slack = AxisOf(own, axis) - PaddingTotal(axis) - need;
        SetAxis(start, axis, PaddingStart(axis) + slack * AlignmentOnAxis(axis));
    }
    bool flipX = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool flipY = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns filled by row, child 3 lands at x 0, y 1; a right-hand start corner
        // mirrors that to x 2.
        int x = byRow ? i % perLine : i / perLine;
        int y = byRow ? i / perLine : i % perLine;
        if (flipX) x = usedCols - 1 - x;
        if (flipY) y = usedRows - 1 - y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}
