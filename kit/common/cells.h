// The checks of loadImageCells, shared by both kits: the same request on the
// same file succeeds or fails alike whichever kit runs it.
#pragma once

namespace kit::cells {

// Checks the arguments and marks every handle -1 (when there is an array to
// mark). false when the request can never succeed.
bool begin(int count, int columns, int rows, int cellW, int cellH, int* handles);
// true when every cell asked for (row by row) lies inside a width x height picture.
bool fit(int count, int columns, int cellW, int cellH, int width, int height);

}  // namespace kit::cells
