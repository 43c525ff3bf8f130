// SPDX-License-Identifier: MIT
#include "pictures/testing/jpeg_encoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace tessaline::test {
namespace {

// Produces JPEG data in memory with libjpeg, from rows of samples or from quantized coefficients,
// and supplies test patterns, scan scripts and altered copies of finished pictures. Both encoders
// work in the same order on one Encoder: Prepare installs the error handler, Compress or
// CompressCoefficients makes the libjpeg calls, and Written releases the compressor and returns
// the bytes or throws. A libjpeg fault leaves its text in the ErrorManager and jumps back to the
// setjmp of the running function, which reports false, so the exception is thrown only outside
// libjpeg's frames.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's error_exit must not return. The cast holds because `pub` is the first member of
// ErrorManager, so info->err is also the address of the whole.
[[noreturn]] void Fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

struct Encoder {
  jpeg_compress_struct info;
  ErrorManager errors;
  // Null and size 0 make jpeg_mem_dest allocate the buffer itself.
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
};

// The settings of `options` that both encoders share.
void Configure(jpeg_compress_struct* info, const JpegOptions& options) {
  info->image_width = static_cast<JDIMENSION>(options.width);
  info->image_height = static_cast<JDIMENSION>(options.height);
  info->input_components = options.components;
  info->in_color_space = options.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Needs in_color_space and resets sampling, conditioning, restarts and scans, so every setting
  // below has to come after it.
  jpeg_set_defaults(info);
  jpeg_set_quality(info, options.quality, TRUE);
  // Only the luma changes: the chroma keeps libjpeg's 1 x 1, and so does a grey picture's single
  // component.
  if (options.components == 3) {
    info->comp_info[0].h_samp_factor = options.lumaH;
    info->comp_info[0].v_samp_factor = options.lumaV;
  }
  info->arith_code = options.arithmetic ? TRUE : FALSE;
  for (int t = 0; t < NUM_ARITH_TBLS; ++t) {
    if (options.dcL >= 0) {
      info->arith_dc_L[t] = static_cast<UINT8>(options.dcL);
    }
    if (options.dcU >= 0) {
      info->arith_dc_U[t] = static_cast<UINT8>(options.dcU);
    }
    if (options.acK >= 0) {
      info->arith_ac_K[t] = static_cast<UINT8>(options.acK);
    }
  }
  // If both are set the rows win: libjpeg then works out the interval from them at the start of
  // each scan.
  info->restart_in_rows = options.restartRows;
  info->restart_interval = static_cast<unsigned>(options.restartInterval);
  // Huffman tables are fitted to the picture in an extra pass; arithmetic coding has none to fit.
  info->optimize_coding = options.arithmetic ? FALSE : TRUE;
  if (!options.scans.empty()) {
    // libjpeg keeps this pointer without copying the script, so `options` must live until the
    // compression is finished. A script takes precedence over `progressive`.
    info->scan_info = options.scans.data();
    info->num_scans = static_cast<int>(options.scans.size());
  } else if (options.progressive) {
    jpeg_simple_progression(info);
  }
}

// All libjpeg work, in a frame that holds no object with a destructor (longjmp leaves it).
bool Compress(Encoder* e, const JpegOptions& options, unsigned char* row, const RowFiller& fill) {
  // Comes before the first libjpeg call, since even creating the compressor can fail. Fail's
  // longjmp makes setjmp return a second time, with 1.
  if (setjmp(e->errors.jump) != 0) {
    return false;
  }
  jpeg_create_compress(&e->info);
  jpeg_mem_dest(&e->info, &e->out, &e->outSize);
  Configure(&e->info, options);
  jpeg_start_compress(&e->info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which ends the loop. The one row buffer is
  // reused, so `fill` has to set every sample.
  while (e->info.next_scanline < e->info.image_height) {
    fill(static_cast<int>(e->info.next_scanline), row);
    jpeg_write_scanlines(&e->info, &row, 1);
  }
  jpeg_finish_compress(&e->info);
  return true;
}

// The same for coefficients: every component's blocks, each array as wide and high as its
// component's MCUs reach, filled in by `fill` (called outside libjpeg's frames, from `fillAll`).
bool CompressCoefficients(Encoder* e, const JpegOptions& options,
                          const std::function<void(jvirt_barray_ptr*)>& fillAll) {
  if (setjmp(e->errors.jump) != 0) {
    return false;
  }
  jpeg_create_compress(&e->info);
  jpeg_mem_dest(&e->info, &e->out, &e->outSize);
  JpegOptions exact = options;
  exact.quality = 100;  // every quantizer 1
  Configure(&e->info, exact);
  int maxH = 1;
  int maxV = 1;
  // libjpeg sets its own maxima only when writing starts, too late for sizing the arrays.
  for (int c = 0; c < e->info.num_components; ++c) {
    maxH = std::max(maxH, e->info.comp_info[c].h_samp_factor);
    maxV = std::max(maxV, e->info.comp_info[c].v_samp_factor);
  }
  jvirt_barray_ptr arrays[MAX_COMPONENTS]{};
  for (int c = 0; c < e->info.num_components; ++c) {
    const jpeg_component_info& component = e->info.comp_info[c];
    // The component's samples in whole blocks: 17 pixels at 2 x 2 give the luma (34 + 15) / 16 = 3
    // columns and the chroma (17 + 15) / 16 = 2.
    const long columns =
        (static_cast<long>(options.width) * component.h_samp_factor + 8L * maxH - 1) / (8L * maxH);
    const long rows =
        (static_cast<long>(options.height) * component.v_samp_factor + 8L * maxV - 1) / (8L * maxV);
    // Up to a multiple of the sampling factor, as an MCU takes that many blocks: 3 luma columns
    // become 4.
    const auto round = [](long n, int to) {
      return static_cast<JDIMENSION>((n + to - 1) / to * to);
    };
    // Only a request: the memory exists after realize_virt_arrays. TRUE asks for zeroed blocks, so
    // the padding that `fillAll` does not visit stays zero.
    arrays[c] = (*e->info.mem->request_virt_barray)(
        reinterpret_cast<j_common_ptr>(&e->info), JPOOL_IMAGE, TRUE,
        round(columns, component.h_samp_factor), round(rows, component.v_samp_factor),
        static_cast<JDIMENSION>(component.v_samp_factor));
  }
  (*e->info.mem->realize_virt_arrays)(reinterpret_cast<j_common_ptr>(&e->info));
  fillAll(arrays);
  // Writes the start of the file and notes the arrays; jpeg_finish_compress reads and codes them,
  // so they must be filled by now.
  jpeg_write_coefficients(&e->info, arrays);
  jpeg_finish_compress(&e->info);
  return true;
}

// The bytes that an encoder wrote, or its fault.
std::string Written(Encoder* e, bool done) {
  jpeg_destroy_compress(&e->info);
  std::string bytes;
  // The pointer and the size are final only once jpeg_finish_compress has run.
  if (done) {
    bytes.assign(reinterpret_cast<const char*>(e->out), e->outSize);
  }
  std::free(e->out);
  if (!done) {
    // The text lies in the Encoder and not in libjpeg's memory, so it outlasts the destroy above.
    throw std::runtime_error(e->errors.message);
  }
  return bytes;
}

// libjpeg's error manager points into the encoder, which therefore never moves.
void Prepare(Encoder* e) {
  // jpeg_std_error fills in every handler, so error_exit is replaced after it.
  e->info.err = jpeg_std_error(&e->errors.pub);
  e->errors.pub.error_exit = Fail;
}

}  // namespace

std::string EncodeJpeg(const JpegOptions& options, const RowFiller& fill) {
  Encoder e{};
  Prepare(&e);
  // Allocated here rather than in Compress, so that a longjmp passes over no destructor.
  std::vector<unsigned char> row(static_cast<std::size_t>(options.width) * options.components);
  return Written(&e, Compress(&e, options, row.data(), fill));
}

std::string EncodeCoefficients(const JpegOptions& options, const BlockFiller& fill) {
  Encoder e{};
  Prepare(&e);
  const auto fillAll = [&](jvirt_barray_ptr* arrays) {
    for (int c = 0; c < e.info.num_components; ++c) {
      const jpeg_component_info& component = e.info.comp_info[c];
      // The luma, the first component, is the one sampled most densely.
      const int maxH = e.info.comp_info[0].h_samp_factor;
      const int maxV = e.info.comp_info[0].v_samp_factor;
      // The same rounding as in CompressCoefficients, without the padding: 16 x 16 pixels at 2 x 2
      // call `fill` for 2 x 2 luma blocks and one of each chroma.
      const int columns = (options.width * component.h_samp_factor + 8 * maxH - 1) / (8 * maxH);
      const int rows = (options.height * component.v_samp_factor + 8 * maxV - 1) / (8 * maxV);
      for (int row = 0; row < rows; ++row) {
        // Rows go from the top down, because libjpeg refuses a write that skips rows not yet
        // touched. The pointer serves for this row only.
        JBLOCKARRAY blocks =
            (*e.info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&e.info), arrays[c],
                                              static_cast<JDIMENSION>(row), 1, TRUE);
        for (int column = 0; column < columns; ++column) {
          fill(c, row, column, blocks[0][column]);
        }
      }
    }
  };
  return Written(&e, CompressCoefficients(&e, options, fillAll));
}

// The returned function holds copies of the values it needs, so `options` may be gone when it
// runs.
RowFiller BusyPattern(const JpegOptions& options, unsigned seed) {
  const int width = options.width;
  const int height = options.height;
  const int components = options.components;
  return [=](int y, unsigned char* row) {
    // Seeded anew for each row, so a row's samples do not depend on which rows were filled before.
    std::minstd_rand noise(seed * 7919u + static_cast<unsigned>(y));
    for (int x = 0; x < width; ++x) {
      const int wave = ((x / 3 + y / 5) % 4) * 24 + ((x ^ y) & 7) * 6;
      const int jitter = static_cast<int>(noise() % 32);
      // Runs from 0 to 255 across the width; a width of 1 divides by 1 instead of 0.
      const int r = x * 255 / (width > 1 ? width - 1 : 1);
      const int g = y * 255 / (height > 1 ? height - 1 : 1);
      const int b = (wave + jitter) % 256;
      unsigned char* p = row + static_cast<std::size_t>(x) * components;
      if (components == 1) {
        p[0] = static_cast<unsigned char>((r / 2 + g / 4 + b / 2) % 256);
      } else {
        // Wraps around near the right edge: 255 + 31 becomes 30.
        p[0] = static_cast<unsigned char>((r + jitter) % 256);
        p[1] = static_cast<unsigned char>((g + wave) % 256);
        p[2] = static_cast<unsigned char>(b);
      }
    }
  };
}

std::string WithClaimedSize(std::string jpeg, int width, int height) {
  // Frame headers are SOF0 to SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  for (std::size_t i = 2; i + 9 <= jpeg.size(); ++i) {
    const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
    if (static_cast<unsigned char>(jpeg[i]) == 0xff && marker >= 0xc0 && marker <= 0xcf &&
        marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
      // After the marker come two bytes of length and one of precision, then height and width,
      // high byte first: 1000 is stored as 03 E8. Bits above the low 16 are lost.
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xff);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xff);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header");
}

std::vector<jpeg_scan_info> ScanPerComponent(int components) {
  std::vector<jpeg_scan_info> scans(static_cast<std::size_t>(components));
  for (int c = 0; c < components; ++c) {
    scans[c].comps_in_scan = 1;
    scans[c].component_index[0] = c;
    // With Ss, Ah and Al left at zero this covers the whole spectrum at full precision, which
    // keeps the frame sequential.
    scans[c].Se = 63;
  }
  return scans;
}

void FillBlock(BlockData data, bool odd, std::minstd_rand& random, JCOEF* block) {
  std::fill(block, block + 64, JCOEF{0});
  const auto within = [&](int range) {
    // For a range of 1023 the remainder is 0 to 2046, shifted to -1023 to 1023.
    return static_cast<JCOEF>(static_cast<int>(random() % (2 * range + 1)) - range);
  };
  switch (data) {
    case BlockData::Zeros:
      break;
    case BlockData::PlusMinusOne:
      std::generate(block, block + 64, [&] { return (random() & 1) != 0 ? 1 : -1; });
      break;
    case BlockData::HuffmanNoise:
      std::generate(block, block + 64, [&] { return within(1023); });
      // Two such DCs differ by at most 2000, within the 2047 that Huffman coding takes.
      block[0] = within(1000);
      break;
    case BlockData::LastOne:
      block[63] = 1;
      break;
    case BlockData::LastLargest:
      block[63] = 32767;
      break;
    case BlockData::DcOnly:
      // Neighbours of opposite sign differ by 32000, which still fits 16 signed bits.
      block[0] = odd ? 16000 : -16000;
      break;
    case BlockData::AllLargest:
      std::fill(block + 1, block + 64, JCOEF{32767});
      block[0] = odd ? 16000 : -16000;
      break;
    case BlockData::ArithmeticNoise:
      std::generate(block, block + 64, [&] { return within(32767); });
      block[0] = within(16000);
      break;
  }
}

std::string WithoutData(const std::string& jpeg, std::int64_t restarts) {
  // Coded data cannot match, as an FF there is followed by a stuffed zero or a restart marker.
  const std::size_t scan = jpeg.rfind("\xff\xda", std::string::npos, 2);
  if (scan == std::string::npos) {
    throw std::runtime_error("no scan");
  }
  // Counts its own two bytes but not the marker's: a length of 8 keeps 10 bytes from the FF on.
  const std::size_t length =
      static_cast<unsigned char>(jpeg[scan + 2]) << 8 | static_cast<unsigned char>(jpeg[scan + 3]);
  std::string empty = jpeg.substr(0, scan + 2 + length);
  for (std::int64_t i = 0; i < restarts; ++i) {
    empty += '\xff';
    // Restart markers count D0 to D7 and start over: the ninth is D0 again.
    empty += static_cast<char>(0xd0 + i % 8);
  }
  return empty + "\xff\xd9";
}

std::vector<jpeg_scan_info> ManyGreyScans(int scans) {
  // For 8-bit samples a scan may drop at most 10 low bits (Al <= 10): a coefficient is sent at
  // that precision and then refined 10 times, 11 scans each.
  constexpr int Coarsest = 10;
  std::vector<jpeg_scan_info> script;
  const auto add = [&](int ss, int se, int ah, int al) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = 1;
    scan.component_index[0] = 0;
    scan.Ss = ss;
    scan.Se = se;
    scan.Ah = ah;
    scan.Al = al;
    script.push_back(scan);
  };
  // The DC goes first, alone and at full precision: a progressive scan may not mix it with AC
  // coefficients.
  add(0, 0, 0, 0);
  // First every coefficient at the coarsest precision, so that a short script still covers the
  // whole spectrum; then the refinements, coefficient by coefficient.
  for (int k = 1; k <= 63; ++k) {
    add(k, k, 0, Coarsest);
  }
  for (int k = 1; k <= 63 && static_cast<int>(script.size()) < scans; ++k) {
    for (int al = Coarsest - 1; al >= 0 && static_cast<int>(script.size()) < scans; --al) {
      // Each refinement adds one bit, so Ah is Al + 1. For 66 scans, the 64 so far are followed by
      // coefficient 1 with Al 9 and then 8.
      add(k, k, al + 1, al);
    }
  }
  if (static_cast<int>(script.size()) > scans) {
    // Fewer scans than coefficients: the last band takes the rest of the spectrum.
    script.resize(static_cast<std::size_t>(scans > 1 ? scans : 2));
    // For 3 scans these are the DC, coefficient 1, and 2 to 63 together. At least two remain,
    // since the DC scan cannot be widened.
    script.back().Se = 63;
  }
  return script;
}

}  // namespace tessaline::test
