#pragma once

#include <QImage>
#include <QString>

// Writes a Format_RGB32 or Format_Grayscale8 image as a baseline JFIF file, colour with full
// chroma resolution (4:4:4) so that the thin edge and the pips stay crisp. libjpeg's default
// error handler prints the fault and ends the program, which is all this tool needs.
bool WriteJpeg(const QImage& image, const QString& path, int quality);
