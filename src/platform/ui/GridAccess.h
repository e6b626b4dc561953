#pragma once

// What assistive technology reads of a grid: a table whose cells give the texts the grid shows,
// the rows a window lists from a row source (Grid::setSourceRows) as well as its own cells, with
// the heading row first. The view's own table description reads only the cells the table holds,
// and a list of source rows holds none.

class QTableWidget;

namespace ui {

// Makes every grid's view described as above; idempotent. Grid's constructor calls it.
void describeGridsForAssistiveTechnology();

// Grid's constructor calls this once its view is made. Assistive technology may have asked for
// the view's description while the grid was still being built (a screen reader asks for each
// control as parts are added to it), before the grid could describe it; Qt keeps what it made
// then for the view's life. That description is dropped here, so the next question gets the
// grid's own.
void describeGridView(QTableWidget *view);

} // namespace ui
