#pragma once

#include <QString>

// The path of the fixture file `name`. Each test program is built with TESSALINE_FIXTURES naming
// the fixtures folder of its group.
inline QString FixturePath(const QString& name) {
  return QStringLiteral(TESSALINE_FIXTURES "/") + name;
}
