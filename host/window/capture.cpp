// Reading the window back: GetImage in the server's pixel format, turned
// into RGBA by the visual's channel masks.
#include <xcb/xcb.h>

#include <bit>

#include "host/window/host_window.h"
#include "host/window/xcb_reply.h"
#include "support/format.h"

namespace hostwin {

namespace {

// The root visual is only an id; its masks stand in the visual lists under each depth. The result
// points into the connection's setup data, so it is valid as long as the connection. Null when no
// depth lists the id.
const xcb_visualtype_t* visualOf(const xcb_screen_t* screen, xcb_visualid_t id) {
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id == id) return v.data;
    }
  }
  return nullptr;
}

// Scales one masked field to 0..255, rounding to nearest. With mask 0xF800 the shift is 11 and max
// is 31, so a field of 16 gives (16 * 255 + 15) / 31 = 132.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const uint32_t v = (pixel & mask) >> std::countr_zero(mask);
  const uint32_t max = mask >> std::countr_zero(mask);
  return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

}  // namespace

support::Error HostWindow::Capture(pngio::RgbaImage& out) {
  if (destroyed_ || broken()) return support::errorf("the host window is gone");
  const xcb_visualtype_t* visual = visualOf(screen_, screen_->root_visual);
  if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR) {
    return support::errorf("the screen's visual is not TrueColor");
  }
  const xcb_setup_t* setup = xcb_get_setup(conn_);
  // bpp stays 0 when no format matches the root depth, and the check below refuses that as well.
  int bpp = 0, pad = 32;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == screen_->root_depth) {
      bpp = f.data->bits_per_pixel;
      pad = f.data->scanline_pad;
    }
  }
  if (bpp != 16 && bpp != 24 && bpp != 32) {
    return support::errorf("no reading of %d-bit pixels", bpp);
  }
  xcb_generic_error_t* raw = nullptr;
  xcbPtr<xcb_get_image_reply_t> img(xcb_get_image_reply(
      conn_,
      xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, 0, 0, static_cast<uint16_t>(width_),
                    static_cast<uint16_t>(height_), ~0u),
      &raw));
  xcbPtr<xcb_generic_error_t> err(raw);
  // Waiting for the reply may have read events into xcb's own queue, where a poll on the socket
  // does not see them.
  keepQueued();
  if (!img) {
    return support::errorf("GetImage failed (X error %d)", err ? err->error_code : 0);
  }
  const int bytes = bpp / 8;
  // Rows are padded to a multiple of pad bits: 5 pixels of 24 bits are 120 bits, which pad 32
  // rounds up to 128, or 16 bytes.
  const size_t stride = static_cast<size_t>((width_ * bpp + pad - 1) / pad * pad / 8);
  if (static_cast<size_t>(xcb_get_image_data_length(img.get())) < stride * height_) {
    return support::errorf("GetImage gave too little data");
  }
  const uint8_t* data = xcb_get_image_data(img.get());
  const bool msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  out.width = width_;
  out.height = height_;
  out.pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  for (int32_t y = 0; y < height_; ++y) {
    const uint8_t* row = data + stride * static_cast<size_t>(y);
    for (int32_t x = 0; x < width_; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * bytes;
      uint32_t pixel = 0;
      for (int i = 0; i < bytes; ++i) {
        // The server's byte order decides, not this machine's: of 4 bytes, the first is shifted by
        // 24 when the most significant comes first, else by 0.
        const int shift = msbFirst ? (bytes - 1 - i) * 8 : i * 8;
        pixel |= uint32_t{p[i]} << shift;
      }
      uint8_t* d = out.at(x, y);
      d[0] = channel(pixel, visual->red_mask);
      d[1] = channel(pixel, visual->green_mask);
      d[2] = channel(pixel, visual->blue_mask);
      d[3] = 255;
    }
  }
  return {};
}

}  // namespace hostwin
