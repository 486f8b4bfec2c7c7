#pragma once
#include "engine/math/Vector.h"
#include "engine/ui/LayoutGroup.h"

// Children in cells of one size, filled row by row (or column by column) from a start corner.
// The column or row count is fixed by the constraint or follows from the space available.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float PreferredSize(int axis) const override;

private:
    // Cells that fit across the available width (axis 0) or height (axis 1).
    int FitCount(int axis) const;
};
