// Every approximator's output pinned to the bit: a table of curves (smooth,
// S-shaped, looped, cusped, collinear, degenerate, huge, non-finite) under
// the settings that pick different branches, each walk hashed over its
// commands and the bits of every coordinate. A change to the shared
// generator code that moves one vertex by one ulp changes a hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "geometry_capture.h"
#include "quill/geometry/curve3.h"
#include "quill/geometry/curve4.h"

namespace {

using namespace quill;
using quilltest::Capture;
using quilltest::Drain;

// Running hash that takes one byte at a time, by xor and then multiply, so the order of the bytes
// matters. The product wraps modulo 2^64, which is well defined for unsigned integers. Changing
// the start value or the multiplier invalidates the whole table of pinned hashes.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  // Works on the bytes as they lie in memory, so it tells apart values that compare equal, such as
  // 0.0 and -0.0, and it can hash a NaN, which never compares equal to itself. The result depends
  // on the byte order of the machine.
  void add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
};

// Hash of one walk, and of a second walk after Rewind (which must repeat it).
template <class S>
std::uint64_t WalkHash(S& s, std::size_t* points) {
  // Drain rewinds the source before it reads, so the second call starts again from the first
  // vertex.
  const Capture first = Drain(s);
  const Capture again = Drain(s);
  // Without this check a generator that never stops would be cut off at the ceiling of Drain and
  // hashed as if it were complete. The checks here are EXPECT because the ASSERT forms need a
  // function that returns void.
  EXPECT_TRUE(first.stopped);
  EXPECT_EQ(first.v.size(), again.v.size());
  Fnv f;
  // Both walks go into one hash. Only their lengths are compared directly; a coordinate that
  // differs on the second pass shows up as a hash that no longer matches the pinned one.
  for (const Capture* c : {&first, &again}) {
    for (const quilltest::Vtx& v : c->v) {
      // The cast fixes the command at four bytes, whatever type PathCommand is based on.
      const auto cmd = static_cast<std::uint32_t>(v.cmd);
      // The fields are hashed one by one, 4 + 8 + 8 = 20 bytes per vertex. Hashing the struct as a
      // block could take in padding bytes, whose contents are not defined.
      f.add(&cmd, sizeof cmd);
      f.add(&v.x, sizeof v.x);
      f.add(&v.y, sizeof v.y);
    }
  }
  *points = first.v.size();
  return f.h;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One set of tolerances for all four generators. Those that have no use for a field are simply not
// given it: the two incremental ones get the scale alone.
struct Settings {
  double scale;
  // Goes to Curve3Div and Curve4Div.
  double angle;
  // Goes to Curve4Div alone.
  double cusp;
};

// The order is part of the table below, where each curve takes seven rows in this order. The first
// and fourth entries differ only in the angle, so their inc3 and inc4 hashes agree for every
// curve, while div3 and div4 may differ, as they do for the cusp. Scale 0 and scale NaN are pinned
// to the same four hashes for every curve.
constexpr Settings kSettings[] = {
    {1, 0, 0}, {4, 0, 0}, {0.25, 0, 0}, {1, 0.3, 0}, {2, 0.05, 0.6}, {0, 0, 0}, {kNaN, 0, 0},
};

struct Ctl {
  // Four points as x, y pairs in path order: start, two control points, end. A quadratic reads the
  // first three pairs, so its end point is the second control point of the cubic.
  double v[8];
};

// Quadratics use the first six coordinates.
const Ctl kCurves[] = {
    {{0, 0, 60, 80, 120, 0, 0, 0}},                             // gentle arch
    {{10, 10, 200, 10, 10, 200, 200, 200}},                     // S, crossing legs
    {{0, 0, 300, 300, 0, 300, 300, 0}},                         // loop
    {{0, 0, 100, 50, 0, 50, 100, 0}},                           // cusp
    {{0, 0, 50, 0, 100, 0, 150, 0}},                            // collinear, ordered
    {{0, 0, 150, 0, -50, 0, 100, 0}},                           // collinear, control points outside
    {{5, 5, 5, 5, 5, 5, 5, 5}},                                 // a point
    {{0, 0, 0, 0, 40, 30, 40, 30}},                             // coincident control points
    {{0.1, 0.2, 0.35, 0.9, 0.7, -0.4, 1.3, 0.25}},              // sub-pixel
    {{-1e5, 3e4, 2e5, -7e4, -3e4, 9e4, 1e5, 1e5}},              // huge
    {{1.0 / 3, 2.0 / 7, 99.9, 0.01, -12.5, 77.7, 33.3, -0.5}},  // inexact coordinates
    {{0, 0, kNaN, 10, 20, 20, 30, 0}},                          // not finite
};

struct Pinned {
  // The rows of the table are filled by position and all four members have one type, so swapping
  // two of them here would compile and compare the wrong columns.
  std::uint64_t inc3, div3, inc4, div4;
};

// Recorded from the generators as they were before their shared code was
// drawn out; one row per (curve, settings) pair, curves outermost.
const Pinned kPinned[] = {
    {0x949311bc265ba857ull, 0x0162c30cabf0a41bull, 0xbf09fc21793d463bull, 0x27310fd0030540fbull},
    {0x637d2d3bf5f09f4full, 0xedc26860b8aa25e3ull, 0x6b10b1b313f0ce6full, 0x11acf7d0afc82e73ull},
    {0xff0edb0107a6901bull, 0xdaee03ac9ebfcbd3ull, 0x3142b2499f2da473ull, 0xaaed8a2e712a9b83ull},
    {0x949311bc265ba857ull, 0x0162c30cabf0a41bull, 0xbf09fc21793d463bull, 0x27310fd0030540fbull},
    {0xdb39216c6a8102d3ull, 0x997b86924ee15d27ull, 0xd00a80103eadb87full, 0x0081608cad9a66afull},
    {0x29ebe8c983d1de83ull, 0x71f55943e6d79e33ull, 0xd3f91a9977f7dac3ull, 0x7d352194cda1fd23ull},
    {0x29ebe8c983d1de83ull, 0x71f55943e6d79e33ull, 0xd3f91a9977f7dac3ull, 0x7d352194cda1fd23ull},
    {0x19836b37e55a18bbull, 0xfe64863f808da917ull, 0x249c13db2001646bull, 0x3f76811342e6da0bull},
    {0x1cc5c6731bde6b6bull, 0xb2c41ebba8d459b7ull, 0x2354f23767c280f7ull, 0x51390de1ddea85a3ull},
    {0x4ed5d3dba68e2293ull, 0xcf0456c1ff2fc65full, 0xe292b6db67cdf1dbull, 0x5f8497dee2bcdc4bull},
    {0x19836b37e55a18bbull, 0xfe64863f808da917ull, 0x249c13db2001646bull, 0x3f76811342e6da0bull},
    {0xb571e4e16757d0bbull, 0xbc24d9abe1a794a3ull, 0x5cef735895022d47ull, 0xe223c9f5c5cd43abull},
    {0x003dd07f034f40d3ull, 0xa27195da05ef2de3ull, 0x19798ef3d7ab9d8full, 0x7567f035aadbdcf3ull},
    {0x003dd07f034f40d3ull, 0xa27195da05ef2de3ull, 0x19798ef3d7ab9d8full, 0x7567f035aadbdcf3ull},
    {0x03aabc3b41d6ffa3ull, 0x0a9e18d8ab4329d7ull, 0x3baa3a0c58e8b687ull, 0xabf33b6b47e0750full},
    {0x6d7432e338c2576full, 0xffb859089ebcfb03ull, 0x29f67bf769998edfull, 0xf854d537e73826e3ull},
    {0xefbb549e111af73bull, 0x5a018f040a08f383ull, 0x148d9675430be887ull, 0xad0d8fba6d9b9f67ull},
    {0x03aabc3b41d6ffa3ull, 0x0a9e18d8ab4329d7ull, 0x3baa3a0c58e8b687ull, 0xba3de878c60c36cfull},
    {0xe93c81b3bdf87c13ull, 0xb4222a9717438b73ull, 0xbf622129a77518c3ull, 0xa8bd468cb9deca4full},
    {0x2ea4a7c023cbd133ull, 0xcca6d663c1c388e3ull, 0x81101987898a2f83ull, 0x432a019c969c49b3ull},
    {0x2ea4a7c023cbd133ull, 0xcca6d663c1c388e3ull, 0x81101987898a2f83ull, 0x432a019c969c49b3ull},
    {0x0aa2ecb959117b5bull, 0x613d58a7e3107dc3ull, 0xd5e382aab9357683ull, 0xf241cdad9ab98a3bull},
    {0x1de075fec78d438bull, 0x28b5ff8e2de69433ull, 0x3f3f2caddea02df3ull, 0x7cee0c19e1862167ull},
    {0x59ab3d08b35e0617ull, 0x1d14eaa3f8863a97ull, 0x6ca0137e8ec38f2bull, 0x7d60cc1d4d7acb8bull},
    {0x0aa2ecb959117b5bull, 0x5751766fe43b0f53ull, 0xd5e382aab9357683ull, 0x94a2b9814ffadd4full},
    {0x92f1f8ffb0e7a99full, 0xf69cf8128c9a65dbull, 0x115604e134de851full, 0x85190dd69be864dbull},
    {0xacae81a43d9f3193ull, 0x7be0ea439d199353ull, 0x92daf69ee6a45723ull, 0x827191dae4039643ull},
    {0xacae81a43d9f3193ull, 0x7be0ea439d199353ull, 0x92daf69ee6a45723ull, 0x827191dae4039643ull},
    {0xf3319eb7dfcbbaa3ull, 0x95ec86c12969e363ull, 0xcac22998b7a6fcbfull, 0x93b9d12daa10d183ull},
    {0x746166794e737303ull, 0x95ec86c12969e363ull, 0x3e24661b0d71144full, 0x93b9d12daa10d183ull},
    {0x99d6dc97dc383a1bull, 0x95ec86c12969e363ull, 0xb4293396472d934full, 0x93b9d12daa10d183ull},
    {0xf3319eb7dfcbbaa3ull, 0x95ec86c12969e363ull, 0xcac22998b7a6fcbfull, 0x93b9d12daa10d183ull},
    {0xcf5261938f0eca93ull, 0x95ec86c12969e363ull, 0x6a83311eef1827f3ull, 0x93b9d12daa10d183ull},
    {0x2ab475d6930d9de3ull, 0x95ec86c12969e363ull, 0x9c33578526084363ull, 0x93b9d12daa10d183ull},
    {0x2ab475d6930d9de3ull, 0x95ec86c12969e363ull, 0x9c33578526084363ull, 0x93b9d12daa10d183ull},
    {0xae76eab5bd58558bull, 0x003bc93fe01c6c43ull, 0x48d3ff417aec98d7ull, 0xc7458287d9f72fb7ull},
    {0x83cdc8297977d9b7ull, 0x4ba3febc1943dc23ull, 0x9af02851fbff1b5full, 0xc7458287d9f72fb7ull},
    {0x00ba2520e751486full, 0x003bc93fe01c6c43ull, 0xdbe05c818af98fafull, 0xc7458287d9f72fb7ull},
    {0xae76eab5bd58558bull, 0x003bc93fe01c6c43ull, 0x48d3ff417aec98d7ull, 0xc7458287d9f72fb7ull},
    {0x00f32b4cd9e10f8bull, 0x003bc93fe01c6c43ull, 0x839d10aa08fa90dbull, 0xc7458287d9f72fb7ull},
    {0xec481ffac37cb1b3ull, 0x4767eae3de3585c3ull, 0xa57cbf4054a4b403ull, 0xe772f0e579cfa513ull},
    {0xec481ffac37cb1b3ull, 0x4767eae3de3585c3ull, 0xa57cbf4054a4b403ull, 0xe772f0e579cfa513ull},
    {0x792c6be950552bd3ull, 0x31c0337e13b4e173ull, 0x792c6be950552bd3ull, 0x31c0337e13b4e173ull},
    {0x792c6be950552bd3ull, 0x31c0337e13b4e173ull, 0x792c6be950552bd3ull, 0x31c0337e13b4e173ull},
    {0x792c6be950552bd3ull, 0x31c0337e13b4e173ull, 0x792c6be950552bd3ull, 0x31c0337e13b4e173ull},
    {0x792c6be950552bd3ull, 0x31c0337e13b4e173ull, 0x792c6be950552bd3ull, 0x31c0337e13b4e173ull},
    {0x792c6be950552bd3ull, 0x31c0337e13b4e173ull, 0x792c6be950552bd3ull, 0x31c0337e13b4e173ull},
    {0x792c6be950552bd3ull, 0x31c0337e13b4e173ull, 0x792c6be950552bd3ull, 0x31c0337e13b4e173ull},
    {0x792c6be950552bd3ull, 0x31c0337e13b4e173ull, 0x792c6be950552bd3ull, 0x31c0337e13b4e173ull},
    {0x2b9981431eb61a9bull, 0xd914f34bb6e6cc03ull, 0xc2f13857842dcaf7ull, 0x2fafd81ed53a4093ull},
    {0xeafcc04bc38716afull, 0xd914f34bb6e6cc03ull, 0x68ccac3ea7b4fa2full, 0x2fafd81ed53a4093ull},
    {0x1030d949a0170dfbull, 0xd914f34bb6e6cc03ull, 0x1693f786ede6c113ull, 0x2fafd81ed53a4093ull},
    {0x2b9981431eb61a9bull, 0xd914f34bb6e6cc03ull, 0xc2f13857842dcaf7ull, 0x2fafd81ed53a4093ull},
    {0x00ffd8f513f0f3d7ull, 0xd914f34bb6e6cc03ull, 0x9a0a2e7a86816d6full, 0x2fafd81ed53a4093ull},
    {0x1030d949a0170dfbull, 0xd914f34bb6e6cc03ull, 0x1693f786ede6c113ull, 0x2fafd81ed53a4093ull},
    {0x1030d949a0170dfbull, 0xd914f34bb6e6cc03ull, 0x1693f786ede6c113ull, 0x2fafd81ed53a4093ull},
    {0x85f1466bae1a0b6bull, 0x5513f3f72c93cbb3ull, 0x2c68d0fb0e4a4a3full, 0x2b3056076606fcc3ull},
    {0x85f1466bae1a0b6bull, 0xe146025310a0943bull, 0x2c68d0fb0e4a4a3full, 0xe398146efe50a34bull},
    {0x85f1466bae1a0b6bull, 0x925536ef0534e90full, 0x2c68d0fb0e4a4a3full, 0x2c8d59b7cbaac9d3ull},
    {0x85f1466bae1a0b6bull, 0xf8358df61e23f893ull, 0x2c68d0fb0e4a4a3full, 0x9ef3176f68fcbaa3ull},
    {0x85f1466bae1a0b6bull, 0x10e32308748d0d27ull, 0x2c68d0fb0e4a4a3full, 0x2eae5969e8955403ull},
    {0x85f1466bae1a0b6bull, 0x925536ef0534e90full, 0x2c68d0fb0e4a4a3full, 0x2c8d59b7cbaac9d3ull},
    {0x85f1466bae1a0b6bull, 0x925536ef0534e90full, 0x2c68d0fb0e4a4a3full, 0x2c8d59b7cbaac9d3ull},
    {0xaf73a70e70a7b0e3ull, 0x9e267f233a69b8b3ull, 0x9461443e57cb1e03ull, 0x4881fc4721f8015bull},
    {0xaf73a70e70a7b0e3ull, 0x641141486165d49bull, 0x9461443e57cb1e03ull, 0xc491e3123a284c87ull},
    {0xd4f19588d63037bfull, 0x16aced72cc3dfe8bull, 0x9b513ab9b645637full, 0x749d4434db97ecc7ull},
    {0xaf73a70e70a7b0e3ull, 0x9e267f233a69b8b3ull, 0x9461443e57cb1e03ull, 0x4881fc4721f8015bull},
    {0xaf73a70e70a7b0e3ull, 0x83a3daa71f82cb6full, 0x9461443e57cb1e03ull, 0x78c3b71d3590b03bull},
    {0x3ce1dc93c7b08337ull, 0x24f94d0ea620c193ull, 0x291a31e2f044ef3full, 0x531d13b1e59b3067ull},
    {0x3ce1dc93c7b08337ull, 0x24f94d0ea620c193ull, 0x291a31e2f044ef3full, 0x531d13b1e59b3067ull},
    {0x9b34e11b713490a3ull, 0xa312bf393492e863ull, 0xf0c5729255818a23ull, 0xbb97f5e1ea5a4313ull},
    {0x381c7d905330dff7ull, 0x8237d2c8b806e1c3ull, 0xa269a95501a927bfull, 0xc81dc2884fbc4f77ull},
    {0xc954836914a7197bull, 0x5c3c79f6a5a7e71bull, 0x7acba0f62c78472full, 0x54341d8d26a6f15bull},
    {0x9b34e11b713490a3ull, 0x8e7aab97a60bef57ull, 0xf0c5729255818a23ull, 0x74736636d7e5fe43ull},
    {0x4c8379830ade10a7ull, 0xc31a8555cf31f77bull, 0xcb156b6b2d51a58bull, 0x3ee06f05d17206cbull},
    {0x171b22686c42db6full, 0xb64fd1b28ff952efull, 0xbbce74ef9a8823d3ull, 0x32d53f2b435f4977ull},
    {0x171b22686c42db6full, 0xb64fd1b28ff952efull, 0xbbce74ef9a8823d3ull, 0x32d53f2b435f4977ull},
    {0x09c9ed4144cfeacfull, 0x032657aed62ebea3ull, 0x4656e38d4721c2afull, 0xe316a279866e07f3ull},
    {0x09c9ed4144cfeacfull, 0x032657aed62ebea3ull, 0x4656e38d4721c2afull, 0xe316a279866e07f3ull},
    {0x09c9ed4144cfeacfull, 0x032657aed62ebea3ull, 0x4656e38d4721c2afull, 0xe316a279866e07f3ull},
    {0x09c9ed4144cfeacfull, 0x032657aed62ebea3ull, 0x4656e38d4721c2afull, 0xe316a279866e07f3ull},
    {0x09c9ed4144cfeacfull, 0x032657aed62ebea3ull, 0x4656e38d4721c2afull, 0xe316a279866e07f3ull},
    {0x09c9ed4144cfeacfull, 0x032657aed62ebea3ull, 0x4656e38d4721c2afull, 0xe316a279866e07f3ull},
    {0x09c9ed4144cfeacfull, 0x032657aed62ebea3ull, 0x4656e38d4721c2afull, 0xe316a279866e07f3ull},
};

// Runs four generators over every curve and setting, 12 * 7 = 84 rows, and compares one hash for
// each. A new curve or setting needs its rows inserted at the matching place in the table, not
// just added at the end, unless it is a curve put last.
TEST(GeometryCurvePinned, EveryApproximatorGivesThePinnedVertices) {
  constexpr std::size_t rows = std::size(kCurves) * std::size(kSettings);
  // This has to be an ASSERT: with too few rows the loops below would read past the end of the
  // table.
  ASSERT_EQ(std::size(kPinned), rows);
  // Advances once for each pass of the inner loop, so it equals 7 * curve + setting. The cusp is
  // curve 3, and with setting 4 it uses row 3 * 7 + 4 = 25.
  std::size_t row = 0;
  for (const Ctl& c : kCurves) {
    for (const Settings& s : kSettings) {
      // A failure names only the row. Dividing by 7 gives the curve and the remainder gives the
      // setting: row 25 is curve 3 with setting 4, which is scale 2, angle 0.05 and cusp 0.6.
      SCOPED_TRACE(::testing::Message() << "row " << row);
      const double* v = c.v;
      std::size_t points = 0;
      Pinned got{};
      // Every generator is built anew for each row, so no setting or leftover vertex from the row
      // before can reach the hash.
      Curve3Inc i3;
      // In all four blocks the settings go in before Init, and the pinned values belong to that
      // order.
      i3.SetApproximationScale(s.scale);
      i3.Init(v[0], v[1], v[2], v[3], v[4], v[5]);
      got.inc3 = WalkHash(i3, &points);
      Curve3Div d3;
      d3.SetApproximationScale(s.scale);
      // The quadratic subdivision takes an angle tolerance but is given no cusp limit, so s.cusp
      // has no part in div3.
      d3.SetAngleTolerance(s.angle);
      d3.Init(v[0], v[1], v[2], v[3], v[4], v[5]);
      got.div3 = WalkHash(d3, &points);
      Curve4Inc i4;
      i4.SetApproximationScale(s.scale);
      // The cubics read all eight coordinates, so the same table entry describes a different curve
      // here than for the quadratics above.
      i4.Init(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
      got.inc4 = WalkHash(i4, &points);
      Curve4Div d4;
      d4.SetApproximationScale(s.scale);
      d4.SetAngleTolerance(s.angle);
      d4.SetCuspLimit(s.cusp);
      d4.Init(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
      got.div4 = WalkHash(d4, &points);
      // Four separate checks, so that one failure does not hide the others. Which columns fail
      // tells whether a change touched one generator or several.
      EXPECT_EQ(got.inc3, kPinned[row].inc3);
      EXPECT_EQ(got.div3, kPinned[row].div3);
      EXPECT_EQ(got.inc4, kPinned[row].inc4);
      EXPECT_EQ(got.div4, kPinned[row].div4);
      ++row;
    }
  }
}

// The method switch of Curve3 and Curve4 goes to the same walks, and the
// settings of the approximator not chosen survive a switch.
TEST(GeometryCurvePinned, MethodSwitchWalksTheChosenApproximator) {
  // The S-shaped curve, walked at a scale of 3 that does not occur in the table. The comparison is
  // between live objects, so this test does not depend on the pinned hashes.
  const double* v = kCurves[1].v;
  std::size_t points = 0;
  // The two plain generators serve as references, each with the same scale and points that the
  // switching curve gets.
  Curve4Inc i4;
  i4.SetApproximationScale(3);
  i4.Init(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  Curve4Div d4;
  d4.SetApproximationScale(3);
  d4.Init(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  Curve4 c4;
  // The scale is set once, before a method is chosen. Both comparisons below are against
  // references at scale 3, so the setting has to reach both approximators.
  c4.SetApproximationScale(3);
  c4.SetApproximationMethod(CurveInc);
  c4.Init(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  EXPECT_EQ(WalkHash(c4, &points), WalkHash(i4, &points));
  c4.SetApproximationMethod(CurveDiv);
  // Init is repeated after the switch, so the chosen approximator is given the points itself and
  // the comparison does not rely on those passed before the switch.
  c4.Init(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  EXPECT_EQ(WalkHash(c4, &points), WalkHash(d4, &points));
  // Read while the subdivision is selected, this shows that the incremental side has kept its
  // scale.
  EXPECT_EQ(c4.Inc().ApproximationScale(), 3);

  // No scale is set on either object, so this compares the defaults of Curve3 with those of
  // Curve3Inc, on the first three points of the S.
  Curve3Inc i3;
  i3.Init(v[0], v[1], v[2], v[3], v[4], v[5]);
  Curve3 c3;
  c3.SetApproximationMethod(CurveInc);
  c3.Init(v[0], v[1], v[2], v[3], v[4], v[5]);
  EXPECT_EQ(WalkHash(c3, &points), WalkHash(i3, &points));
  // After Reset the walk must stop at its first vertex, although the curve was fully walked just
  // before.
  c3.Reset();
  EXPECT_TRUE(Drain(c3).v.empty());
}

}  // namespace
