#pragma once

// What assistive technology reads of a grid: a table whose cells give the texts the grid shows,
// the rows a window lists from a row source (Grid::setSourceRows) as well as its own cells, with
// the heading row first. The view's own table description reads only the cells the table holds,
// and a list of source rows holds none.

namespace ui {

// Makes every grid's view described as above; idempotent. Grid's constructor calls it.
void describeGridsForAssistiveTechnology();

} // namespace ui
