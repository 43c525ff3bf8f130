// libFuzzer target: the help text decoder on arbitrary bytes.
//
// Besides the sanitizers' own checks it aborts when the lines break what holds for every input:
// no line holds a CR or an LF; ASCII text (which can carry no byte-order mark) comes out as its
// own bytes with the line ends taken out; and decoding is stable: the lines written back with a
// mark and an LF after each, in UTF-16 of either byte order and, for text that UTF-8 can hold, in
// UTF-8, decode to the same lines again.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "windows/help_text.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The lines as a file would hold them: each one followed by an LF.
QString Joined(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QLatin1Char('\n');
  }
  return text;
}

QByteArray Utf16WithMark(const QString& text, bool bigEndian) {
  QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
  for (const QChar c : text) {
    const char high = static_cast<char>(c.unicode() >> 8);
    const char low = static_cast<char>(c.unicode() & 0xFF);
    bytes.append(bigEndian ? high : low);
    bytes.append(bigEndian ? low : high);
  }
  return bytes;
}

bool IsAscii(const QByteArray& bytes) {
  for (const char b : bytes) {
    if (static_cast<unsigned char>(b) >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = DecodeHelpText(bytes);

  for (const QString& line : lines) {
    Check(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
  }

  if (IsAscii(bytes)) {
    QByteArray withoutLineEnds = bytes;
    withoutLineEnds.replace('\n', "").replace('\r', "");
    Check(lines.join(QString()).toLatin1() == withoutLineEnds);
    // Each line end takes one or two bytes, and only the last line may go without one.
    const qsizetype lineEndBytes = bytes.count('\n') + bytes.count('\r');
    Check(lines.size() <= lineEndBytes + 1);
    Check(2 * lines.size() >= lineEndBytes);
  }

  const QString text = Joined(lines);
  Check(DecodeHelpText(Utf16WithMark(text, false)) == lines);
  Check(DecodeHelpText(Utf16WithMark(text, true)) == lines);
  if (text.isValidUtf16()) {
    Check(DecodeHelpText(QByteArray("\xEF\xBB\xBF") + text.toUtf8()) == lines);
  }
  return 0;
}
