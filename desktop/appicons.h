#pragma once

class QPainter;

// The programs' icons as drawings on a unit canvas: scale the painter to the size
// wanted and paint. The desktop's icons and the skin's logo pictures are all drawn
// from these.
namespace AppIcons {

// A white quill on a blue tile.
void paintQuillet(QPainter &painter);
// Two white chain links on a green tile.
void paintLumbra(QPainter &painter);

} // namespace AppIcons
