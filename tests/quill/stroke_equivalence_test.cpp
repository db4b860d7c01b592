// The stroke generator against the plain reference (stroke_reference.h):
// the same commands and the same coordinate bits for random polylines and
// arcs under every cap, join, inner join, width, limit, scale and shorten.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "geometry_capture.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/stroke/conv_adaptor_vcgen.h"
#include "quill/stroke/vcgen_stroke.h"
#include "stroke_reference.h"

namespace {

using namespace quill;
using quilltest::Capture;
using quilltest::Drain;
using quilltest::ReferenceStroke;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One call to AddVertex: a command with the coordinates that go with it.
struct In {
  double x;
  double y;
  PathCommand cmd;
};

// Filled by position in Pick and in HostileValues, so the order of the members matters: two
// doubles swapped here would still compile and would quietly test other settings.
struct Settings {
  LineCap cap;
  LineJoin join;
  InnerJoin inner;
  double width;
  double miterLimit;
  double innerMiterLimit;
  double scale;
  double shorten;
};

// Works on both generators because each offers Stroker() and SetShorten(); the shortening is set
// on the generator itself, the rest on its stroke math. The tests reuse their generators, so a
// setting left out here would carry over from the previous trial.
template <class G>
void Configure(G& g, const Settings& s) {
  MathStroke& m = g.Stroker();
  m.SetLineCap(s.cap);
  m.SetLineJoin(s.join);
  m.SetInnerJoin(s.inner);
  m.SetWidth(s.width);
  m.SetMiterLimit(s.miterLimit);
  m.SetInnerMiterLimit(s.innerMiterLimit);
  m.SetApproxScale(s.scale);
  g.SetShorten(s.shorten);
}

// Replaces the contour held by the generator and collects its outline. With rewind false the
// vertices are pulled without Drain, which tests the path where the first call to Vertex has to do
// the preparation.
template <class G>
Capture Outline(G& g, const std::vector<In>& in, bool rewind) {
  g.RemoveAll();
  for (const In& v : in) g.AddVertex(v.x, v.y, v.cmd);
  if (!rewind) {
    // Straight from AddVertex: Vertex prepares the contour itself.
    Capture c;
    double x = 0;
    double y = 0;
    // The bound of about four million vertices ends the loop if a generator never stops. Such a
    // run leaves without setting stopped, the flag that SameBits compares first.
    for (int i = 0; i < (1 << 22); ++i) {
      const PathCommand cmd = g.Vertex(&x, &y);
      if (IsStop(cmd)) {
        c.stopped = true;
        break;
      }
      c.v.push_back({cmd, x, y});
    }
    return c;
  }
  return Drain(g);
}

// Bit for bit, the sign of zero included. Any NaN matches any NaN: which
// NaN an operation on NaNs gives depends on the operand order the compiler
// picks. End-of-contour commands carry no coordinates.
bool SameDouble(double a, double b) {
  // Only a needs the NaN test: if b alone is NaN, the bit patterns below differ and the result is
  // false.
  if (std::isnan(a)) return std::isnan(b);
  // Compared as integers because == would call 0.0 and -0.0 equal.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

::testing::AssertionResult SameBits(const Capture& want, const Capture& got) {
  if (want.stopped != got.stopped) return ::testing::AssertionFailure() << "stop differs";
  // Checked before the loop so that indexing got.v with positions from want.v stays in range.
  if (want.v.size() != got.v.size()) {
    return ::testing::AssertionFailure() << want.v.size() << " vertices wanted, got "
                                         << got.v.size();
  }
  for (std::size_t i = 0; i < want.v.size(); ++i) {
    const auto& a = want.v[i];
    const auto& b = got.v[i];
    // The commands are compared first, so by the time IsVertex looks at a.cmd it speaks for both
    // sides.
    if (a.cmd != b.cmd ||
        (IsVertex(a.cmd) && !(SameDouble(a.x, b.x) && SameDouble(a.y, b.y)))) {
      return ::testing::AssertionFailure() << "vertex " << i << ": wanted " << a.cmd << " ("
                                           << a.x << ", " << a.y << "), got " << b.cmd << " ("
                                           << b.x << ", " << b.y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Source of random contours and settings, all drawn from one seeded engine. The sequence of draws
// decides each trial: adding, removing or reordering a draw changes the trials after it, and a
// trial number from an earlier failure then names another shape.
class Shapes {
 public:
  explicit Shapes(unsigned seed) : rng_(seed) {}

  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  // Both ends are included, unlike Uniform, which leaves out b.
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

  // Random walks with the awkward neighbours: repeats, near repeats, straight
  // runs, reversals, axis-parallel steps on an integer grid, signed zeros.
  std::vector<In> Polyline() {
    std::vector<In> out;
    const int n = Int(1, 24);
    // One walk in four starts on whole numbers and takes whole steps by default, which gives exact
    // right angles and exactly collinear runs that random reals would hardly ever hit.
    const bool grid = Int(0, 3) == 0;
    double x = grid ? Int(-5, 5) : Uniform(-100, 100);
    double y = grid ? Int(-5, 5) : Uniform(-100, 100);
    // Pretends that a step of (1, 0) led to the first point, so that going on or back has a
    // direction even before there is a real step.
    double px = x - 1;
    double py = y;
    for (int i = 0; i < n; ++i) {
      out.push_back({x, y, i == 0 ? PathCmdMoveTo : PathCmdLineTo});
      // The step that led to the current point. After a repeated point it is (0, 0), so going on
      // or back from there yields yet another repeat.
      const double dx = x - px;
      const double dy = y - py;
      px = x;
      py = y;
      switch (Int(0, 9)) {
        case 0:  // the same point again
          break;
        case 1:  // within the coincidence epsilon, or just beyond it
          // Far from zero the smaller offset can vanish in rounding: near 100 neighbouring doubles
          // are about 1.4e-14 apart, so adding 1e-15 leaves x unchanged and the point is an exact
          // repeat.
          x += Uniform(-1, 1) * (Int(0, 1) ? 1e-15 : 1e-9);
          break;
        case 2:  // straight on
          x += dx * Uniform(0.1, 2);
          y += dy * Uniform(0.1, 2);
          break;
        case 3:  // back the way it came
          x -= dx * Uniform(0.1, 2);
          y -= dy * Uniform(0.1, 2);
          break;
        case 4:
          x = -0.0;
          y = Int(0, 1) ? 0.0 : -0.0;
          break;
        default:
          // On the grid only one coordinate moves, by -3 to 3, so the step is parallel to an axis
          // and may be zero.
          if (grid) {
            (Int(0, 1) ? x : y) += Int(-3, 3);
          } else {
            x += Uniform(-40, 40);
            y += Uniform(-40, 40);
          }
          break;
      }
    }
    return out;
  }

  // Flattened like the panel painter's arcs, sometimes coarser.
  std::vector<In> Arc() {
    std::vector<In> out;
    const double cx = Uniform(-50, 500);
    const double cy = Uniform(-50, 500);
    // Uniform in the logarithm, so each factor of ten gets the same share: radii from 0.2 to 2
    // come up as often as those from 40 to 400. A plain uniform draw would almost never give a
    // small arc.
    const double r = std::exp(Uniform(std::log(0.2), std::log(400.0)));
    const double from = Uniform(-7, 7);
    // The sweep may be negative, which walks the arc the other way, and may exceed a full turn (7
    // > 2π), which makes the contour overlap itself.
    const double to = from + Uniform(-7, 7);
    const double coarse = Int(0, 3) == 0 ? Uniform(3, 40) : 1.5;
    // Arc length over the wanted segment length. A sweep of 2 at radius 30 with segments of 1.5
    // gives 60 / 1.5 = 40; the two extra segments below make 42, hence 43 points. They also keep
    // the divisor at 2 or more when the sweep is zero.
    const int n = static_cast<int>(std::ceil(std::fabs(to - from) * r / coarse));
    for (int i = 0; i <= n + 2; ++i) {
      const double a = from + i * (to - from) / (n + 2);
      out.push_back({cx + r * std::cos(a), cy + r * std::sin(a),
                     i == 0 ? PathCmdMoveTo : PathCmdLineTo});
    }
    return out;
  }

  std::vector<In> Contour() {
    std::vector<In> in = Int(0, 1) ? Arc() : Polyline();
    // A quarter of the contours are closed, a quarter end without closing, and half have no end
    // command at all.
    switch (Int(0, 3)) {
      case 0:
        in.push_back({0, 0, PathCmdEndPoly | PathFlagsClose});
        break;
      case 1:
        in.push_back({0, 0, PathCmdEndPoly});
        break;
      default:
        break;
    }
    return in;
  }

  Settings Pick() {
    static constexpr LineCap caps[] = {ButtCap, SquareCap, RoundCap};
    static constexpr LineJoin joins[] = {MiterJoin, MiterJoinRevert, RoundJoin, BevelJoin,
                                         MiterJoinRound};
    static constexpr InnerJoin inners[] = {InnerBevel, InnerMiter, InnerJag, InnerRound};
    // Zero and negative widths belong to the range under test; a negative one puts the offsets on
    // the other side.
    static constexpr double widths[] = {0, 0.5, 1, 2, 4.8, 9.6, 13, 40, -3, -0.7};
    static constexpr double limits[] = {0.5, 1, 1.5, 4, 10};
    static constexpr double innerLimits[] = {1.01, 2, 0.5};
    static constexpr double scales[] = {0.25, 1, 1.4142135623730951, 2, 8};
    // Zero is listed three times so that three trials in five keep their full length.
    static constexpr double shortens[] = {0, 0, 0, 0.75, 6};
    // The upper bounds are the last indices of the tables above and must change with them: too low
    // and the new entries are never drawn, too high and the read runs past the end. A braced list
    // is evaluated from left to right, so the order of the draws is fixed.
    return {caps[Int(0, 2)],        joins[Int(0, 4)],         inners[Int(0, 3)],
            widths[Int(0, 9)],      limits[Int(0, 4)],        innerLimits[Int(0, 2)],
            scales[Int(0, 4)],      shortens[Int(0, 4)]};
  }

 private:
  std::mt19937 rng_;
};

TEST(StrokeEquivalence, RandomContoursUnderRandomSettings) {
  Shapes shapes(20261230);
  // Both generators live through all trials, so state left over from an earlier contour would show
  // up as a difference.
  VCGenStroke fast;
  ReferenceStroke ref;
  for (int trial = 0; trial < 40000; ++trial) {
    const Settings s = shapes.Pick();
    const std::vector<In> in = shapes.Contour();
    Configure(fast, s);
    Configure(ref, s);
    const bool rewind = shapes.Int(0, 3) != 0;
    const Capture want = Outline(ref, in, rewind);
    ASSERT_TRUE(SameBits(want, Outline(fast, in, rewind)))
        << "trial " << trial << " cap " << s.cap << " join " << s.join << " inner " << s.inner
        << " width " << s.width << " limit " << s.miterLimit << " inner limit "
        << s.innerMiterLimit << " scale " << s.scale << " shorten " << s.shorten;
    // A second Rewind hands out the same outline again.
    if (trial % 16 == 0) {
      ASSERT_TRUE(SameBits(want, Drain(fast))) << "trial " << trial;
    }
  }
}

TEST(StrokeEquivalence, HostileValues) {
  // NaN in one or both coordinates, infinities, distances whose squares overflow (2e300 squared is
  // beyond the largest double), denormals, and signed zeros with a reversal.
  const std::vector<In> paths[] = {
      {{0, 0, PathCmdMoveTo}, {kNaN, 5, PathCmdLineTo}, {10, 10, PathCmdLineTo}},
      {{kNaN, kNaN, PathCmdMoveTo},
       {kNaN, 1, PathCmdLineTo},
       {1, kNaN, PathCmdLineTo},
       {0, 0, PathCmdEndPoly | PathFlagsClose}},
      {{0, 0, PathCmdMoveTo}, {kInf, 0, PathCmdLineTo}, {-kInf, kInf, PathCmdLineTo}},
      {{-1e300, -1e300, PathCmdMoveTo}, {1e300, 1e300, PathCmdLineTo}, {1e300, -1e300, PathCmdLineTo}},
      {{0, 0, PathCmdMoveTo},
       {5e-324, 0, PathCmdLineTo},
       {1e-323, 5e-324, PathCmdLineTo},
       {0, 1e-300, PathCmdLineTo},
       {0, 0, PathCmdEndPoly | PathFlagsClose}},
      {{-0.0, -0.0, PathCmdMoveTo},
       {-0.0, 3, PathCmdLineTo},
       {-0.0, -0.0, PathCmdLineTo},
       {3, -0.0, PathCmdLineTo},
       {0, 0, PathCmdEndPoly | PathFlagsClose}},
  };
  const double widths[] = {2, -2, 1e-300, 1e30, kNaN, -kInf};
  const double scales[] = {1, 0, kNaN};
  VCGenStroke fast;
  ReferenceStroke ref;
  for (const auto& in : paths) {
    for (double w : widths) {
      for (double sc : scales) {
        for (LineJoin join : {MiterJoin, MiterJoinRevert, RoundJoin, BevelJoin, MiterJoinRound}) {
          for (InnerJoin inner : {InnerBevel, InnerMiter, InnerJag, InnerRound}) {
            const Settings s{RoundCap, join, inner, w, 4, 1.01, sc, 0};
            Configure(fast, s);
            Configure(ref, s);
            ASSERT_TRUE(SameBits(Outline(ref, in, true), Outline(fast, in, true)))
                << "width " << w << " scale " << sc << " join " << join << " inner " << inner;
          }
        }
      }
    }
  }
}

// Joins whose turn sweeps, one ulp at a time, across the angle where the
// outer join stops being collinear or the inner miter stops fitting its
// limit: the tests' shortcuts must decide exactly as the full tests do.
TEST(StrokeEquivalence, JoinsAcrossTheirTestBoundaries) {
  struct Case {
    const char* name;
    double width;
    double scale;
    double innerLimit;
    double len;  // short segments put the inner limit at its floor
    double sign;  // + turns make an outer join, − an inner one
    LineJoin join;
  };
  const Case cases[] = {
      {"round, thin", 2, 1, 1.01, 10, 1, RoundJoin},
      {"round, dial track", 9.6, 1, 1.01, 3, 1, RoundJoin},
      {"bevel, fine scale", 0.3, 8, 1.01, 1, 1, BevelJoin},
      {"round, coarse scale", 44.8, 0.25, 1.01, 30, 1, RoundJoin},
      {"round, negative width", -6, 1, 1.01, 5, -1, RoundJoin},
      {"inner miter floor", 2, 1, 1.01, 0.5, -1, RoundJoin},
      {"inner miter floor, wide", 9.6, 2, 3, 2, -1, BevelJoin},
      {"inner miter floor, negative width", -4, 1, 1.5, 1, 1, RoundJoin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MathStroke ms;
    ms.SetWidth(c.width);
    ms.SetApproxScale(c.scale);
    ms.SetInnerMiterLimit(c.innerLimit);
    ms.SetLineJoin(c.join);
    // Built once the settings are in place, and ms is not changed afterwards, so both sides
    // compute with the same values.
    const quilltest::ReferenceMath ref(ms);
    PodBVector<PointD> want;
    PodBVector<PointD> got;
    PodBVectorConsumer vc(&got);
    // The path arrives at the origin heading along +x, and v2 lies at the angle turn from that
    // heading. The lengths are passed as c.len itself, so the turn is the only thing that varies.
    const VertexDist v0{-c.len, 0, c.len};
    const VertexDist v1{0, 0, c.len};
    const auto points = [&](double turn) {
      const VertexDist v2{c.len * std::cos(turn), c.sign * c.len * std::sin(turn), 0};
      ref.Join(want, v0, v1, v2, c.len, c.len);
      return want.Size();
    };
    // Bisect the turn to the two neighbouring doubles where the count changes.
    double lo = 1e-9;
    double hi = 3;
    const int countLo = points(lo);
    // The bisection rests on this: lo keeps the count countLo and hi keeps a different one, so a
    // change always lies between them.
    ASSERT_NE(countLo, points(hi));
    // Ends when lo and hi are adjacent doubles. That takes fewer than a hundred halvings from this
    // range; 200 is only a backstop.
    for (int i = 0; i < 200 && std::nextafter(lo, hi) < hi; ++i) {
      const double mid = lo + (hi - lo) / 2;
      (points(mid) == countLo ? lo : hi) = mid;
    }
    double turn = lo;
    // Steps back 3000 doubles from the boundary; the loop below then takes 6000 upwards, so it
    // covers about as many turns on either side of it.
    for (int i = 0; i < 3000; ++i) turn = std::nextafter(turn, 0.0);
    int changes = 0;
    int last = -1;
    for (int i = 0; i < 6000; ++i, turn = std::nextafter(turn, kInf)) {
      const VertexDist v2{c.len * std::cos(turn), c.sign * c.len * std::sin(turn), 0};
      ref.Join(want, v0, v1, v2, c.len, c.len);
      ms.CalcJoin(vc, v0, v1, v2, c.len, c.len);
      ASSERT_EQ(want.Size(), got.Size()) << "turn " << turn;
      for (int k = 0; k < want.Size(); ++k) {
        ASSERT_TRUE(SameDouble(want.At(k).X, got.At(k).X) && SameDouble(want.At(k).Y, got.At(k).Y))
            << "turn " << turn << " point " << k;
      }
      // Adds one whenever the count differs from that of the previous turn; last starts at -1 so
      // that the first turn does not count as a change.
      changes += last >= 0 && last != want.Size();
      last = want.Size();
    }
    // Without this the sweep could agree everywhere and still have tested nothing but one side of
    // the boundary.
    EXPECT_GE(changes, 1) << "the sweep missed the boundary";
  }
}

// Several contours through the pipeline stage, as the drawing engine feeds
// the generator.
TEST(StrokeEquivalence, MultiContourPathsThroughTheAdaptor) {
  using Source = PathStorageStlVertexSourceAdapter;
  Shapes shapes(7);
  PathBase path;
  Source source(&path);
  // Both stages read the same source, so one has to be drained completely before the other starts.
  // The two Drain calls below are arguments of one call: their order is open, but they never
  // interleave.
  ConvAdaptorVCGen<Source, VCGenStroke> fast(&source);
  ConvAdaptorVCGen<Source, ReferenceStroke> ref(&source);
  for (int trial = 0; trial < 2000; ++trial) {
    path.RemoveAll();
    const int contours = shapes.Int(1, 5);
    for (int c = 0; c < contours; ++c) {
      for (const In& v : shapes.Contour()) {
        // Asked before IsVertex, since a move-to is a vertex command too.
        if (IsMoveTo(v.cmd)) {
          path.MoveTo(v.x, v.y);
        } else if (IsVertex(v.cmd)) {
          path.LineTo(v.x, v.y);
        } else {
          // Passes on the close flag alone; it is zero for a contour that ends without closing.
          path.EndPoly(v.cmd & PathFlagsClose);
        }
      }
    }
    const Settings s = shapes.Pick();
    Configure(fast.Generator(), s);
    Configure(ref.Generator(), s);
    ASSERT_TRUE(SameBits(Drain(ref), Drain(fast))) << "trial " << trial;
  }
}

}  // namespace
