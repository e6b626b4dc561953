#pragma once

// The layouts and windows name Japanese font faces ("ＭＳ ゴシック" and its kin); this program
// draws them with the IPA faces (Noto CJK where IPA is missing). Called once at start, and by
// tests that paint.

namespace report {

// Maps "ＭＳ Ｐゴシック", "ＭＳ ゴシック" and "ＭＳ Ｐ明朝" to the IPA faces and logs a face
// that the machine lacks (it then falls back to another face, and texts may clip).
void setUpFonts();

} // namespace report
