// The checks of loadImageCells that both kits make.
#include "kit/common/cells.h"

namespace kit::cells {

bool begin(int count, int columns, int rows, int cellW, int cellH, int* handles) {
    if (handles == nullptr || count <= 0) return false;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    return columns > 0 && rows > 0 && cellW > 0 && cellH > 0 &&
           count <= static_cast<long long>(columns) * rows;
}

bool fit(int count, int columns, int cellW, int cellH, int width, int height) {
    // Only the rows and columns the cells use need to lie inside the picture.
    const long long usedColumns = count < columns ? count : columns;
    const long long usedRows = (static_cast<long long>(count) + columns - 1) / columns;
    return usedColumns * cellW <= width && usedRows * cellH <= height;
}

}  // namespace kit::cells
