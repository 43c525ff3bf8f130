/*
 * Reads a file in pieces of up to 64 KiB until read() reports the end, never asking for its size.
 * Open and read failures leave through the same exception, and Descriptor closes the file in
 * either case.
 */
#include "windows/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "scoretable/errors.h"

namespace {

[[noreturn]] void ThrowUnableToOpen(const QString& path, int error) {
  throw tessaline::IoError("Unable to open file \"" + path.toStdString() +
                           "\": " + std::strerror(error));
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
};

}  // namespace

QByteArray ReadFileStream(const QString& path) {
  const QByteArray name = path.toLocal8Bit();
  Descriptor file{::open(name.constData(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    ThrowUnableToOpen(path, errno);
  }
  QByteArray bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got == 0) {
      return bytes;
    }
    if (got < 0) {
      // A signal arrived before any byte was read; nothing is lost, so the read is simply
      // repeated.
      if (errno == EINTR) {
        continue;
      }
      ThrowUnableToOpen(path, errno);
    }
    bytes.append(buffer, static_cast<qsizetype>(got));
  }
}
