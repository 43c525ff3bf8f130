// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// A Windows icon file (.ico) holding each image, of at most 256 x 256 pixels, as an
// uncompressed 32-bit bitmap with its alpha channel and a transparency mask: the form that
// every Windows reads, and bytes that depend on the pixels alone.
QByteArray WindowsIcon(const std::vector<QImage>& images);
