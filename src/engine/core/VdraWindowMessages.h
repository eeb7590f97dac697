#pragma once

// Message numbers between the engine and the main window, and within the user interface.
namespace Vdra {

inline constexpr unsigned WM_USER = 0x0400;
inline constexpr unsigned WM_APP = 0x8000;

inline constexpr unsigned WM_CAPTURE_ASK_TEMPLATE = WM_APP + 102;  // capture by hand?
inline constexpr unsigned WM_CAPTURE_ASK_CONTENT = WM_APP + 104;   // keep this product?
inline constexpr unsigned WM_STATS_REFRESH = WM_APP + 200;         // wParam 1: at once
inline constexpr unsigned WM_LEADERBOARD_REFRESH = WM_APP + 201;   // wParam 1: at once
inline constexpr unsigned WM_PING_RESULT = WM_APP + 203;           // wParam 1: no answer

inline constexpr unsigned WM_RESULT_SORT = WM_USER + 4;
inline constexpr unsigned WM_RESULT_ADD_TAG = WM_USER + 5;
inline constexpr unsigned WM_DETECTOR_SEARCH = WM_USER + 7;  // a search from the plug-in
inline constexpr unsigned WM_RESULT_MORE = WM_USER + 8;
inline constexpr unsigned WM_SEARCH_RESULTS = WM_USER + 100;
inline constexpr unsigned WM_STATS_UPDATED = WM_USER + 102;
inline constexpr unsigned WM_LEADERBOARD_UPDATED = WM_USER + 103;

}  // namespace Vdra
