#pragma once

#include <QString>

namespace tessaline {

// The path of the fixture file `name`. Each test program is built with TESSALINE_FIXTURES naming
// the fixtures folder of its group. The decoder's tests in pictures/tests use it too; the tests
// without Qt (scoretable/) have the same FixturePath returning a std::filesystem::path.
inline QString FixturePath(const QString& name) {
  return QStringLiteral(TESSALINE_FIXTURES "/") + name;
}

}  // namespace tessaline
