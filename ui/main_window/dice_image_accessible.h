// SPDX-License-Identifier: MIT
#pragma once

namespace tessaline {

// Presents each die image to assistive technology as a button: its name (kept by the main
// window) says where the die lies and what it shows, and its press action picks or unpicks the
// die like a click. A removed die, hidden on the board, offers no action. Installed once, before
// assistive technology first asks for a die; calling it again does nothing.
void InstallDiceImageAccessibility();

}  // namespace tessaline
