#pragma once
// Numbers of the private window messages exchanged between the frames, views and pickers. The
// numbers are kept as the program has always used them, so traces and tests can be read against
// them; several receivers reuse a number with their own meaning (0x7FC is both a typed zoom for a
// view and "cancelled" from a picker), which is why each constant names its receiver's meaning.
#include <cstdint>

namespace ZarvoMsg {
// Sent to the main frame by the command router when a command arrives as a message.
inline constexpr std::uint32_t Command = 0x0111;
// A window timer is due: wParam the timer's id (CMsgTarget::SetTimer).
inline constexpr std::uint32_t Timer = 0x0113;

// Fault report of a simulation engine: wParam the fault code, lParam 0.
inline constexpr std::uint32_t SimulationFault = 0x1F58;

// Colour picked in a toolbar colour drop-down: wParam the COLORREF, lParam the command id
// (32955 line, 33019 fill, 33096 text). Main frame to the active child frame.
inline constexpr std::uint32_t ApplyColor = 0x89C7;

// Zoom box of the main toolbar to the active view: wParam the percentage.
inline constexpr std::uint32_t ZoomChosen = 0x7E9; // 2025, chosen from the list
inline constexpr std::uint32_t ZoomTyped = 0x7FC;  // 2044, typed into the box

// Line-width and line-type pickers to the frame that opened them: wParam the item value.
inline constexpr std::uint32_t PickerHover = 0x7F8;
inline constexpr std::uint32_t PickerChosen = 0x7FB;
inline constexpr std::uint32_t PickerCancelled = 0x7FC;

// Arrow-head picker to the frame that opened it: wParam the item value.
inline constexpr std::uint32_t ArrowPickerHover = 0x7F3;
inline constexpr std::uint32_t ArrowPickerChosen = 0x7F6;
inline constexpr std::uint32_t ArrowPickerCancelled = 0x7F7;

// An element's media player to the schematic view: lParam the player.
inline constexpr std::uint32_t ElementMedia = 0x7F2;
} // namespace ZarvoMsg
