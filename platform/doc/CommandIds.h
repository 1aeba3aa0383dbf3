#pragma once
// Command numbers of menus, toolbars and accelerators. One table for the whole program, because the
// same command is offered by the main frame's bars and handled by whichever view, document or frame
// is active. The numbers are the program's own and are kept.
#include <cstdint>

namespace ZarvoCmd {
// Class-library standard commands.
inline constexpr std::uint32_t FileNew = 57600;
inline constexpr std::uint32_t FileOpen = 57601;
inline constexpr std::uint32_t FileSave = 57603;
inline constexpr std::uint32_t FilePrint = 57607;
inline constexpr std::uint32_t FilePrintPreview = 57609;
inline constexpr std::uint32_t AppAbout = 57664;
inline constexpr std::uint32_t AppExit = 57665;
inline constexpr std::uint32_t ViewToolbar = 59392;
inline constexpr std::uint32_t ViewStatusBar = 59393;

// Files and projects.
inline constexpr std::uint32_t NewProject = 34777;
inline constexpr std::uint32_t OpenProject = 34778;
inline constexpr std::uint32_t CloseProject = 33179;
inline constexpr std::uint32_t CloseDrawing = 33051;
inline constexpr std::uint32_t SaveDrawing = 33052;
inline constexpr std::uint32_t SaveAll = 33085;
inline constexpr std::uint32_t SaveMetafile = 32852;
inline constexpr std::uint32_t DxfConvert = 32785;

// Editing.
inline constexpr std::uint32_t EditUndo = 33000;
inline constexpr std::uint32_t EditRedo = 32854;
inline constexpr std::uint32_t EditCut = 33001;
inline constexpr std::uint32_t EditCopy = 33002;
inline constexpr std::uint32_t EditPaste = 33003;
inline constexpr std::uint32_t EditDelete = 32855;
inline constexpr std::uint32_t EditSelectAll = 32856;
inline constexpr std::uint32_t EditGroup = 32893;
inline constexpr std::uint32_t EditUngroup = 32894;
inline constexpr std::uint32_t FindText = 32788;
inline constexpr std::uint32_t ObjectProperties = 32863;
inline constexpr std::uint32_t Grid = 33025;
inline constexpr std::uint32_t NudgeDown = 33100;
inline constexpr std::uint32_t NudgeUp = 33101;
inline constexpr std::uint32_t NudgeLeft = 33102;
inline constexpr std::uint32_t NudgeRight = 33103;

// Zoom.
inline constexpr std::uint32_t ZoomIn = 32985;
inline constexpr std::uint32_t ZoomBox = 32986;
inline constexpr std::uint32_t ZoomOut = 32987;

// Colours of the drop-down buttons (also the lParam of the colour message).
inline constexpr std::uint32_t LineColor = 32955;
inline constexpr std::uint32_t FillColor = 33019;
inline constexpr std::uint32_t TextColor = 33096;

// Simulation.
inline constexpr std::uint32_t SimulationStart = 33006;
inline constexpr std::uint32_t SimulationPause = 33007;
inline constexpr std::uint32_t SimulationStop = 33008;
inline constexpr std::uint32_t SoundEffects = 33009;
inline constexpr std::uint32_t TimingChart = 32796;
inline constexpr std::uint32_t SimulationSettings = 32978;
inline constexpr std::uint32_t SymbolsKs = 33109;
inline constexpr std::uint32_t SymbolsIec = 33110;

// Launchers and help.
inline constexpr std::uint32_t RunVorbel = 32843;
inline constexpr std::uint32_t InternetUpdate = 32853;
inline constexpr std::uint32_t Textbook = 32922;
inline constexpr std::uint32_t Examples = 32921;
inline constexpr std::uint32_t Manual = 32849;

// Sent by the element description window when it closes.
inline constexpr std::uint32_t DescriptionClosed = 2029;
} // namespace ZarvoCmd
