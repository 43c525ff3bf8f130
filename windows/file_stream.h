#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file opened as a stream. Throws IoError with
// "Unable to open file \"<path>\": <the system's reason>" when it cannot be opened or read.
QByteArray ReadFileStream(const QString& path);
