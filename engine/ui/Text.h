// A text label: one line or several (split at '\n', and at the box's width with `wrap`),
// placed in its box by the alignment.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextFormat.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36;  // in canvas units
  bool bold = false;
  bool wrap = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;

  static void DeclareFields(Fields<Text>& f);

  void SetText(std::string t) { text = std::move(t); }
  // "{0} coins" with the arguments in order; see FormatText.
  template <class... Args>
  void SetFormatted(std::string_view format, const Args&... args) {
    text = FormatText(format, args...);
  }

  void PaintAt(UIPainter& painter, const PaintPlace& place) const override;
};

}  // namespace engine::ui
