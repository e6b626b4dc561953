#pragma once

// The faces the layouts and windows name are the original's Japanese system fonts; on this
// platform they are Noto CJK faces. Called once at start, and by tests that paint.

namespace report {

// Maps "ＭＳ Ｐゴシック", "ＭＳ ゴシック" and "ＭＳ Ｐ明朝" to the Noto CJK faces and logs a face
// that the machine lacks (it then falls back to another face, and texts may clip).
void setUpFonts();

} // namespace report
