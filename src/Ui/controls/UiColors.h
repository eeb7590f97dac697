#pragma once

#include "platform/draw/Geometry.h"

// The colours of the main program's windows.
namespace Vdra::colors {

using platform::ui::Color;

inline constexpr Color kPanelText = Color::rgb(0x00, 0x33, 0x99);        // texts on panels
inline constexpr Color kPanelBackground = Color::rgb(0xC9, 0xD2, 0xD9);  // panels and dialogs
inline constexpr Color kListText = Color::rgb(0x33, 0x33, 0x33);         // texts in edits and lists
inline constexpr Color kLink = Color::rgb(0x00, 0x33, 0x66);             // link texts, underlined
inline constexpr Color kWhite = Color::rgb(0xFF, 0xFF, 0xFF);

}  // namespace Vdra::colors
