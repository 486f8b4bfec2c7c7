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

    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { SetAndMark(this, cellSize_, v); }
    const Vector2& spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SetAndMark(this, spacing_, v); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner v) { SetAndMark(this, startCorner_, v); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis v) { SetAndMark(this, startAxis_, v); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint v) { SetAndMark(this, constraint_, v); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int v) { SetAndMark(this, constraintCount_, v); }

    void SetLayout() override;
    float PreferredSize(int axis) const override;

private:
    // Cells that fit across the available width (axis 0) or height (axis 1).
    int FitCount(int axis) const;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};
