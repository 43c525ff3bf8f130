// SPDX-License-Identifier: MIT
#include "files/device_name.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The Windows reader's check of a path's name for a device, on its own: the reader checks the
// opened handle's type behind it, which under Wine refuses most devices anyway, so only this table
// shows what the name alone refuses.

namespace tessaline {
namespace {

// A path and whether Windows takes it for a device.
struct NameCase {
  std::wstring_view path;
  bool device;
};

// Spelt out for GoogleTest's messages (the paths are ASCII but for the superscripts).
std::string Spelt(std::wstring_view path) {
  std::string text;
  for (const wchar_t c : path) {
    text += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
  }
  return text;
}

TEST(NamesADevice, RefusesTheDeviceNamesAndTheDeviceNamespaceOnly) {
  const NameCase cases[] = {
      // The reserved names, in any case, with extensions, blanks before the dot, in a folder.
      {L"CON", true},
      {L"con", true},
      {L"con.txt", true},
      {L"PRN", true},
      {L"AUX", true},
      {L"AUX.tar.gz", true},
      {L"NUL", true},
      {L"nul.jpg", true},
      {L"NUL .txt", true},
      {L"COM1 ", true},
      {L"COM1 .jpg", true},
      {L"CONIN$", true},
      {L"conout$.txt", true},
      {L"COM0", true},
      {L"COM9.txt", true},
      {L"LPT1", true},
      {L"lpt3.jpg", true},
      {L"COM\u00b9", true},
      {L"LPT\u00b2.txt", true},
      {L"com\u00b3", true},
      {L"C:\\games\\dices\\NUL", true},
      {L"data/dices/con.jpg", true},
      {L"C:nul", true},
      {L"CON:", true},
      {L"nul::", true},
      {L"NUL:.txt", true},
      {L"C:\\games\\con:", true},
      {L"CON.", true},
      // The device namespace, with either separator.
      {L"\\\\.\\x", true},
      {L"//./x", true},
      {L"\\/.\\COM1", true},
      {L"\\\\.\\pipe\\tessaline", true},
      // Near misses: files like any other.
      {L"CONX", false},
      {L"CONSOLE.txt", false},
      {L"COM10", false},
      {L"COM", false},
      {L"COMA", false},
      {L"COM\u2074", false},
      {L"LPT", false},
      {L"LPT10.txt", false},
      {L"NULL.txt", false},
      {L"NULL", false},
      {L"xNUL.txt", false},
      {L"nul_.txt", false},
      {L"a.CON", false},
      {L"CON\\help.txt", false},
      {L"C:\\NUL\\dice1.jpg", false},
      {L"\\\\?\\C:\\help.txt", false},
      {L"\\\\.x", false},
      {L"dices\\dice1.jpg", false},
      {L"", false},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(NamesADevice(c.path), c.device) << Spelt(c.path);
  }
}

}  // namespace
}  // namespace tessaline
