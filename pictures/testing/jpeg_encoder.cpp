/*
 * Turns rows of samples into JPEG bytes in memory with libjpeg, and makes rows, scan scripts and
 * altered headers to go with them. EncodeJpeg sets up the state in an Encoder and hands it to
 * Compress, which asks the filler for one row at a time. A libjpeg fault runs through Fail back
 * into Compress by longjmp, and becomes a C++ exception only after EncodeJpeg has released
 * libjpeg's state.
 */
#include "pictures/testing/jpeg_encoder.h"

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace tessaline {
namespace {

struct ErrorManager {
  // Must stay the first member: libjpeg holds only a pointer to it, which Fail casts back to the
  // whole ErrorManager.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

struct Encoder {
  jpeg_compress_struct info;
  ErrorManager errors;
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
};

// All libjpeg work, in a frame that holds no object with a destructor (longjmp leaves it).
bool Compress(Encoder* e, const JpegOptions& options, unsigned char* row, const RowFiller& fill) {
  // Must come before any other libjpeg call, since even jpeg_create_compress can end in Fail.
  if (setjmp(e->errors.jump) != 0) {
    return false;
  }
  jpeg_create_compress(&e->info);
  jpeg_mem_dest(&e->info, &e->out, &e->outSize);
  e->info.image_width = static_cast<JDIMENSION>(options.width);
  e->info.image_height = static_cast<JDIMENSION>(options.height);
  e->info.input_components = options.components;
  e->info.in_color_space = options.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Needs in_color_space, from which it picks the stored colour space, and resets the other
  // parameters, so the settings below must follow it.
  jpeg_set_defaults(&e->info);
  jpeg_set_quality(&e->info, options.quality, TRUE);
  if (options.components == 3) {
    // Only the luma factors change; the chroma stays at the default 1 x 1, so these are the ratio
    // between them.
    e->info.comp_info[0].h_samp_factor = options.lumaH;
    e->info.comp_info[0].v_samp_factor = options.lumaV;
  }
  e->info.arith_code = options.arithmetic ? TRUE : FALSE;
  // When positive, libjpeg derives the interval from the rows and overrides restart_interval.
  e->info.restart_in_rows = options.restartRows;
  e->info.restart_interval = static_cast<unsigned>(options.restartInterval);
  e->info.optimize_coding = options.arithmetic ? FALSE : TRUE;
  if (!options.scans.empty()) {
    // libjpeg keeps this pointer, so the vector must stay unchanged until the compression ends.
    e->info.scan_info = options.scans.data();
    e->info.num_scans = static_cast<int>(options.scans.size());
  } else if (options.progressive) {
    jpeg_simple_progression(&e->info);
  }
  jpeg_start_compress(&e->info, TRUE);
  while (e->info.next_scanline < e->info.image_height) {
    // The same buffer serves every row, so the filler must write all of it.
    fill(static_cast<int>(e->info.next_scanline), row);
    jpeg_write_scanlines(&e->info, &row, 1);
  }
  jpeg_finish_compress(&e->info);
  return true;
}

}  // namespace

std::string EncodeJpeg(const JpegOptions& options, const RowFiller& fill) {
  // Zeroed so that jpeg_destroy_compress finds no memory manager to release if creation itself
  // failed.
  Encoder e{};
  e.info.err = jpeg_std_error(&e.errors.pub);
  e.errors.pub.error_exit = Fail;
  std::vector<unsigned char> row(static_cast<std::size_t>(options.width) * options.components);
  const bool done = Compress(&e, options, row.data(), fill);
  jpeg_destroy_compress(&e.info);
  std::string bytes;
  if (done) {
    bytes.assign(reinterpret_cast<const char*>(e.out), e.outSize);
  }
  std::free(e.out);
  if (!done) {
    throw std::runtime_error(e.errors.message);
  }
  return bytes;
}

RowFiller BusyPattern(const JpegOptions& options, unsigned seed) {
  const int width = options.width;
  const int height = options.height;
  const int components = options.components;
  return [=](int y, unsigned char* row) {
    // Seeded by row, so a row's noise doesn't depend on which rows were filled before.
    std::minstd_rand noise(seed * 7919u + static_cast<unsigned>(y));
    for (int x = 0; x < width; ++x) {
      // At most 3 * 24 + 7 * 6 = 114. At x = 10, y = 7 the first term is (3 + 1) % 4 = 0 and the
      // second 5 * 6, giving 30.
      const int wave = ((x / 3 + y / 5) % 4) * 24 + ((x ^ y) & 7) * 6;
      const int jitter = static_cast<int>(noise() % 32);
      const int r = x * 255 / (width > 1 ? width - 1 : 1);
      const int g = y * 255 / (height > 1 ? height - 1 : 1);
      const int b = (wave + jitter) % 256;
      unsigned char* p = row + static_cast<std::size_t>(x) * components;
      if (components == 1) {
        p[0] = static_cast<unsigned char>((r / 2 + g / 4 + b / 2) % 256);
      } else {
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
      // After the marker come two length bytes and the precision, then height before width, high
      // byte first: 4001 is stored as 0f a1.
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xff);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xff);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header");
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
  // The DC goes alone, as a progressive scan can't mix it with AC coefficients. Its Se of 0 also
  // makes libjpeg treat the script as progressive, whatever the options say.
  add(0, 0, 0, 0);
  // First every coefficient at the coarsest precision, so that a short script still covers the
  // whole spectrum; then the refinements, coefficient by coefficient.
  for (int k = 1; k <= 63; ++k) {
    add(k, k, 0, Coarsest);
  }
  for (int k = 1; k <= 63 && static_cast<int>(script.size()) < scans; ++k) {
    for (int al = Coarsest - 1; al >= 0 && static_cast<int>(script.size()) < scans; --al) {
      // A refinement sends exactly one bit, so Ah is Al + 1. For 100 scans, 36 follow the first
      // 64: ten each for coefficients 1 to 3, then six for coefficient 4.
      add(k, k, al + 1, al);
    }
  }
  if (static_cast<int>(script.size()) > scans) {
    // Fewer scans than coefficients: the last band takes the rest of the spectrum.
    script.resize(static_cast<std::size_t>(scans > 1 ? scans : 2));
    script.back().Se = 63;
  }
  return script;
}

}  // namespace tessaline
