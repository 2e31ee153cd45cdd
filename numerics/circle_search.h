// Private to numerics/: the search along a circle of NEWUOA's step routines
// (trsapp_, biglag_, bigden_).
#ifndef ASCENT_NUMERICS_CIRCLE_SEARCH_H
#define ASCENT_NUMERICS_CIRCLE_SEARCH_H

#include <cmath>

namespace numerics {

// Samples a function of the angle at i*2*pi/50 for i = 1..49, besides its
// value t0 at angle 0, keeps the first sample that is better than every one
// before it (better(t, best), strict, so the first of equals wins), and
// refines that angle by the vertex of the parabola through the best sample
// and its two neighbours on the circle (the sample at 49 precedes angle 0,
// angle 0 follows the sample at 49). Returns the chosen angle.
template <class Value, class Better>
double search_circle(double t0, Value value, Better better) {
  const int iu = 49;
  const double spacing = 8.0 * std::atan(1.0) / static_cast<double>(iu + 1);
  double best = t0, previous = t0, t = t0, before = 0.0, after = 0.0, step = 0.0;
  int isave = 0;
  for (int i = 1; i <= iu; ++i) {
    t = value(static_cast<double>(i) * spacing);
    if (better(t, best)) {
      best = t;
      isave = i;
      before = previous;
    } else if (i == isave + 1) {
      after = t;
    }
    previous = t;
  }
  if (isave == 0) before = t;
  if (isave == iu) after = t0;
  if (before != after) {
    before -= best;
    after -= best;
    step = 0.5 * (before - after) / (before + after);
  }
  return spacing * (static_cast<double>(isave) + step);
}

}  // namespace numerics

#endif
