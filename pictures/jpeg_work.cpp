// SPDX-License-Identifier: MIT
#include "pictures/jpeg_work.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "pictures/jpeg_limits.h"

namespace tessaline {
namespace {

bool IsRestart(unsigned marker) {
  return marker >= 0xd0 && marker <= 0xd7;
}

// SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(unsigned marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

class Walk {
 public:
  explicit Walk(QByteArrayView bytes)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
        size_(static_cast<std::size_t>(bytes.size())) {}

  JpegWork Run() {
    if (size_ < 2 || data_[0] != 0xff || data_[1] != 0xd8) {
      return work_;
    }
    work_.markers = 1;
    at_ = 2;
    while (at_ < size_ && WithinLimits()) {
      if (data_[at_] != 0xff) {
        ++work_.codedBytes;  // a stray byte: libjpeg looks for the next marker byte by byte
        ++at_;
        continue;
      }
      const std::size_t marker = SkipFill(at_ + 1);
      work_.codedBytes += static_cast<std::int64_t>(marker - at_ - 1);
      if (marker >= size_) {
        return work_;
      }
      const unsigned code = data_[marker];
      at_ = marker + 1;
      if (code == 0x00) {
        ++work_.codedBytes;  // FF 00 outside a scan is no marker: a stray byte too
        continue;
      }
      ++work_.markers;
      if (code == 0xd9) {
        return work_;  // libjpeg reads nothing after the end of the image
      }
      if (code == 0xd8 || code == 0x01 || IsRestart(code)) {
        continue;  // markers without a segment
      }
      if (at_ + 2 > size_) {
        return work_;
      }
      // libjpeg takes the two bytes of a length below 2 and goes on after them (an APPn, COM or
      // DNL segment) or refuses the picture (every other kind).
      const std::size_t length =
          std::max<std::size_t>(2, std::size_t{data_[at_]} << 8 | data_[at_ + 1]);
      if (at_ + length > size_) {
        return work_;
      }
      if (IsFrameHeader(code)) {
        ReadFrame(code, length);
      } else if (code == 0xda) {
        ++work_.scans;
        ReadScanHeader(length);
      }
      at_ += length;
      if (code == 0xda) {
        ReadScanData();
      }
    }
    return work_;
  }

 private:
  bool WithinLimits() const {
    const CodingLimits& limits = LimitsOf(work_.arithmetic, work_.Buffered());
    return work_.codedBytes <= limits.codedBytes && work_.markers <= MaxMarkers &&
           work_.blocks <= limits.scanBlocks && work_.scans <= MaxPictureScans;
  }

  unsigned Byte(std::size_t offset) const { return data_[at_ + offset]; }

  // The frame header: the coding, the size and each component's sampling. Its segment starts at
  // at_ with the length.
  void ReadFrame(unsigned code, std::size_t length) {
    work_.arithmetic = code >= 0xc9;
    work_.progressive = (code & 0x03) == 0x02;
    if (length < 8) {
      return;
    }
    height_ = Byte(3) << 8 | Byte(4);
    width_ = Byte(5) << 8 | Byte(6);
    work_.width = static_cast<int>(width_);
    work_.height = static_cast<int>(height_);
    const unsigned count = Byte(7);
    frameComponents_ = count;
    components_ = 0;
    maxH_ = 1;
    maxV_ = 1;
    for (unsigned i = 0;
         i < count && components_ < std::size(component_) && 8 + 3 * i + 3 <= length; ++i) {
      Component& c = component_[components_++];
      c.id = Byte(8 + 3 * i);
      c.h = std::max(1u, Byte(9 + 3 * i) >> 4);
      c.v = std::max(1u, Byte(9 + 3 * i) & 0x0f);
      maxH_ = std::max(maxH_, c.h);
      maxV_ = std::max(maxV_, c.v);
    }
  }

  // A scan header: the blocks of its components, counted as libjpeg's scan counter does.
  void ReadScanHeader(std::size_t length) {
    if (length < 3) {
      return;
    }
    const unsigned count = Byte(2);
    if (work_.scans == 1 && !work_.progressive && count < frameComponents_) {
      work_.multiScan = true;  // libjpeg decides on the first scan
    }
    std::int64_t mcuBlocks = 0;  // of an interleaved scan's MCU
    for (unsigned i = 0; i < count && 3 + 2 * i < length; ++i) {
      const unsigned id = Byte(3 + 2 * i);
      for (std::size_t k = 0; k < components_; ++k) {
        const Component& c = component_[k];
        if (c.id == id) {
          if (count == 1) {
            // The component's samples, rounded up to whole blocks.
            const std::int64_t columns = (std::int64_t{width_} * c.h + 8 * maxH_ - 1) / (8 * maxH_);
            const std::int64_t rows = (std::int64_t{height_} * c.v + 8 * maxV_ - 1) / (8 * maxV_);
            work_.blocks += columns * rows;
          }
          mcuBlocks += std::int64_t{c.h} * c.v;
          break;
        }
      }
    }
    if (count > 1) {
      work_.blocks += InterleavedScanBlocks(width_, height_, maxH_, maxV_, mcuBlocks);
    }
  }

  // The first byte from `from` on that is not a fill byte (FF).
  std::size_t SkipFill(std::size_t from) const {
    std::size_t i = from;
    while (i < size_ && data_[i] == 0xff) {
      ++i;
    }
    return i;
  }

  // The entropy-coded data of a scan runs to the first marker that is not a restart marker.
  void ReadScanData() {
    while (at_ < size_ && WithinLimits()) {
      // Past the limit there is no need to look further: one byte more shows it.
      const auto budget = static_cast<std::size_t>(
          LimitsOf(work_.arithmetic, work_.Buffered()).codedBytes - work_.codedBytes + 1);
      const std::size_t window = std::min(size_ - at_, budget);
      const void* found = std::memchr(data_ + at_, 0xff, window);
      if (found == nullptr) {
        work_.codedBytes += static_cast<std::int64_t>(window);
        at_ += window;
        continue;
      }
      const auto ff = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data_);
      const std::size_t next = SkipFill(ff + 1);
      if (next >= size_) {
        work_.codedBytes += static_cast<std::int64_t>(size_ - at_);
        at_ = size_;
      } else if (data_[next] == 0x00) {
        // A stuffed zero: the FF was data (FF FF 00 too: the first FF is a fill byte).
        work_.codedBytes += static_cast<std::int64_t>(next + 1 - at_);
        at_ = next + 1;
      } else if (IsRestart(data_[next])) {
        // The data, then fill bytes, then the restart marker.
        work_.codedBytes += static_cast<std::int64_t>(next - 1 - at_);
        ++work_.markers;
        at_ = next + 1;
      } else {
        // The marker that ends the scan, with its fill bytes, is read as any other.
        work_.codedBytes += static_cast<std::int64_t>(ff - at_);
        at_ = ff;
        return;
      }
    }
  }

  struct Component {
    unsigned id;
    unsigned h;
    unsigned v;
  };

  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  JpegWork work_;
  unsigned width_ = 0;
  unsigned height_ = 0;
  unsigned maxH_ = 1;
  unsigned maxV_ = 1;
  Component component_[10]{};  // libjpeg's most
  std::size_t components_ = 0;
  unsigned frameComponents_ = 0;  // as the frame header gives it
};

}  // namespace

std::int64_t InterleavedScanBlocks(std::int64_t width, std::int64_t height, std::int64_t maxH,
                                   std::int64_t maxV, std::int64_t mcuBlocks) {
  const std::int64_t mcuColumns = (width + 8 * maxH - 1) / (8 * maxH);
  const std::int64_t mcuRows = (height + 8 * maxV - 1) / (8 * maxV);
  return mcuColumns * mcuRows * mcuBlocks;
}

JpegWork CountCodedData(QByteArrayView bytes) {
  return Walk(bytes).Run();
}

}  // namespace tessaline
