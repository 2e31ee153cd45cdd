// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Nelder-Mead simplex minimiser with an optional quadratic surface fit about
// the minimum found (nelmead_), and the packed symmetric matrix routines of
// that fit: Cholesky factorisation with rank detection (chola_) and the
// (generalized) inverse built on it (syminv_).
//
// Contents: the printed rows, the working storage, the helpers for printing
// and for one evaluation, nelmead_ (entry checks, initial simplex, iteration,
// convergence test, surface fit), chola_, syminv_.
#include <algorithm>
#include <cmath>

#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::begin_row;
using numerics::mat1;
using numerics::print_row;
using numerics::print_value;
using numerics::put;
using numerics::vec1;

namespace {

// ---- Printed rows (libf2c formats on unit 6) --------------------------------

char FMT_HEADING[] =
    "(' Progress Report every',i4,' function evaluations'/' EVAL.   FUNC.VALUE.',10x,'PARAMETER "
    "VALUES')";
char FMT_PROGRESS[] = "(/1x,i4,2x,g12.5,2x,5g11.4,3(/21x,5g11.4))";
char FMT_MAX_EXCEEDED[] = "(' No. of function evaluations > ',i5)";
char FMT_RMS[] = "(' RMS of function values of last simplex =',g14.6)";
char FMT_CENTROID[] = "(' Centroid of last simplex =',4(/1x,6g13.5))";
char FMT_CENTROID_VALUE[] = "(' Function value at centroid =',g14.6)";
char FMT_CONVERGENCE[] = "(/' EVIDENCE OF CONVERGENCE')";
char FMT_MINIMUM_FOUND[] = "(//' Minimum found after',i5,' function evaluations')";
char FMT_MINIMUM_AT[] = "(' Minimum at',4(/1x,6g13.6))";
char FMT_MINIMUM_VALUE[] = "(' Function value at minimum =',g14.6)";
char FMT_FITTING[] = "(/' Fitting quadratic surface about supposed minimum'/)";
char FMT_NOT_POSITIVE[] =
    "(/' MATRIX OF ESTIMATED SECOND DERIVATIVES NOT +VE DEFN.'/' MINIMUM PROBABLY NOT FOUND'/)";
char FMT_RESTARTING[] = "(/10x,'Search restarting'/)";
char FMT_SURFACE_MINIMUM[] = "(' Minimum of quadratic surface =',g14.6,' at',4(/1x,6g13.5))";
char FMT_SURFACE_WARNING[] =
    "(' IF THIS DIFFERS BY MUCH FROM THE MINIMUM ESTIMATED',1x,'FROM THE MINIMIZATION,'/' THE "
    "MINIMUM MAY BE FALSE &/OR THE INFORMATION MATRIX MAY BE',1x,'INACCURATE'/)";
char FMT_RANK[] = "(' Rank of information matrix =',i3/' Inverse of information matrix:-')";
char FMT_COVARIANCE_NOTE[] =
    "(/' If the function minimized was -LOG(LIKELIHOOD),'/' this is the covariance matrix of the "
    "parameters.'/' If the function was a sum of squares of residuals,'/' this matrix must be "
    "multiplied by twice the estimated',1x,'residual variance'/' to obtain the covariance "
    "matrix.'/)";
char FMT_INFORMATION[] = "(' INFORMATION MATRIX:-'/)";
char FMT_CORRELATION[] = "(//' CORRELATION MATRIX:-')";
char FMT_FURTHER[] = "(/' A further',i4,' function evaluations have been used'/)";
char FMT_MATRIX_ROW[] = "(1x,6g13.5)";
char FMT_MATRIX_END[] = "(/)";

// ---- Working storage: 20 parameters, 21 vertices --------------------------------

constexpr int32_t MAX_PARAMETERS = 20;
constexpr int32_t MAX_VERTICES = MAX_PARAMETERS + 1;
constexpr int32_t PACKED = MAX_PARAMETERS * (MAX_PARAMETERS + 1) / 2;

double g_[MAX_VERTICES * MAX_PARAMETERS];  // the simplex, vertex i in row i
double h_[MAX_VERTICES];                   // function value per vertex
double pbar_[MAX_PARAMETERS], pstar_[MAX_PARAMETERS], pstst_[MAX_PARAMETERS], aval_[MAX_PARAMETERS],
    pmin_[MAX_PARAMETERS], temp_[MAX_PARAMETERS];
double bmat_[PACKED], vc_[PACKED];  // packed lower triangles

// A widened vertex is doubled at most this often; a function flat along a
// direction would otherwise widen it without end.
constexpr int32_t MAX_WIDENINGS = 20;

const auto g = mat1(g_, MAX_VERTICES);
const auto h = vec1(h_);
const auto pbar = vec1(pbar_), pstar = vec1(pstar_), pstst = vec1(pstst_), aval = vec1(aval_),
           pmin = vec1(pmin_);
const auto bmat = vec1(bmat_), vc = vec1(vc_);

// Position of element (i, j) of a packed symmetric matrix, either triangle.
int32_t packed(int32_t i, int32_t j) { return i >= j ? i * (i - 1) / 2 + j : j * (j - 1) / 2 + i; }

// A progress row: the evaluation count, a value and the point.
void print_progress(int32_t* neval, double* value, double* point, int32_t nop) {
  begin_row(FMT_PROGRESS);
  put(neval);
  put(value);
  for (int32_t j = 0; j < nop; ++j) put(&point[j]);
  e_wsfe();
}

// A row with the point.
void print_point(char* fmt, double* point, int32_t nop) {
  begin_row(fmt);
  for (int32_t j = 0; j < nop; ++j) put(&point[j]);
  e_wsfe();
}

// The lower triangle of a packed matrix of order n, in blocks of six columns.
void print_triangle(double* a, int32_t n) {
  static int32_t i, j, l;
  for (l = 1; l <= n; l += 6) {
    for (i = l; i <= n; ++i) {
      begin_row(FMT_MATRIX_ROW);
      for (j = l; j <= std::min(i, l + 5); ++j) put(&a[packed(i, j) - 1]);
      e_wsfe();
    }
    print_row(FMT_MATRIX_END);
  }
}

}  // namespace

extern "C" {

int nelmead_(double* P, double* STEP, int32_t* NOP, double* FUNC, int32_t* MAX, int32_t* IPRINT,
             double* STOPCR, int32_t* NLOOP, int32_t* IQUAD, double* SIMP, double* VAR,
             minimiser_fn FUNCTN, int32_t* IFAULT) {
  static const double A = 1.0, B = 0.5, C = 2.0;  // reflection, contraction, expansion
  static int32_t i, j, k, l, m, nop, nap, np1, neval, loop, nmore, irank, nullty, imax, imin, iflag,
      widenings;
  static double hstar, hstst, hmin, hmax, hmean, hstd, savemn, ymin, a0, rmax, sum;
  static bool replaced;

  // The working storage holds 20 parameters: refuse more before touching it.
  if (*NOP > MAX_PARAMETERS) {
    *IFAULT = 5;
    return 0;
  }
  if (*IPRINT > 0) print_value(FMT_HEADING, IPRINT);
  *IFAULT = 0;
  if (*NOP < 1) *IFAULT = 3;
  if (*NLOOP < 1) *IFAULT = 4;
  if (*IFAULT != 0) return 0;

  nop = *NOP;
  const auto p = vec1(P), step = vec1(STEP), var = vec1(VAR);
  neval = 0;
  loop = 0;
  iflag = 0;
  nap = 0;
  for (i = 1; i <= nop; ++i)
    if (step(i) != 0.0) ++nap;
  if (nap == 0) {
    FUNCTN(NOP, P, FUNC);
    return 0;
  }
  np1 = nap + 1;

  for (;;) {
    // Initial simplex: P and P moved by STEP(i) along each varying i.
    for (j = 1; j <= nop; ++j) g(1, j) = p(j);
    m = 1;
    for (i = 1; i <= nop; ++i) {
      if (step(i) == 0.0) continue;
      ++m;
      for (j = 1; j <= nop; ++j) g(m, j) = p(j);
      g(m, i) = p(i) + step(i);
    }
    for (i = 1; i <= np1; ++i) {
      for (j = 1; j <= nop; ++j) p(j) = g(i, j);
      FUNCTN(NOP, P, &h(i));
      ++neval;
      if (*IPRINT > 0) print_progress(&neval, &h(i), P, nop);
    }

    // Iterations, with a convergence test after every NLOOP of them.
    for (;;) {
      ++loop;
      imax = 1;
      imin = 1;
      hmax = h(1);
      hmin = h(1);
      for (i = 2; i <= np1; ++i) {
        if (h(i) > hmax) {
          imax = i;
          hmax = h(i);
        } else if (h(i) < hmin) {
          imin = i;
          hmin = h(i);
        }
      }

      // Centroid of the vertices but IMAX. A frozen coordinate is the same in
      // every vertex; it is taken as it is, so that rounding in the mean
      // cannot move it.
      for (j = 1; j <= nop; ++j) {
        if (step(j) == 0.0) {
          pbar(j) = g(1, j);
          continue;
        }
        sum = 0.0;
        for (i = 1; i <= np1; ++i)
          if (i != imax) sum += g(i, j);
        pbar(j) = sum / nap;
      }

      // Reflection of the worst vertex through the centroid.
      for (j = 1; j <= nop; ++j) pstar(j) = A * (pbar(j) - g(imax, j)) + pbar(j);
      FUNCTN(NOP, pstar_, &hstar);
      ++neval;
      if (*IPRINT > 0 && neval % *IPRINT == 0) print_progress(&neval, &hstar, pstar_, nop);

      replaced = false;
      if (hstar < hmin) {
        // Better than the best: try going twice as far.
        for (j = 1; j <= nop; ++j) pstst(j) = C * (pstar(j) - pbar(j)) + pbar(j);
        FUNCTN(NOP, pstst_, &hstst);
        ++neval;
        if (*IPRINT > 0 && neval % *IPRINT == 0) print_progress(&neval, &hstst, pstst_, nop);
        const auto best = hstst < hmin ? pstst : pstar;
        for (j = 1; j <= nop; ++j)
          if (step(j) != 0.0) g(imax, j) = best(j);
        h(imax) = hstst < hmin ? hstst : hstar;
        replaced = true;
      } else {
        for (i = 1; i <= np1 && !replaced; ++i) {
          if (i != imax && hstar < h(i)) {
            for (j = 1; j <= nop; ++j)
              if (step(j) != 0.0) g(imax, j) = pstar(j);
            h(imax) = hstar;
            replaced = true;
          }
        }
      }
      if (!replaced) {
        // At least as bad as every vertex but possibly the worst: contract
        // towards the centroid, or shrink towards the best vertex.
        if (hstar <= hmax) {
          for (j = 1; j <= nop; ++j)
            if (step(j) != 0.0) g(imax, j) = pstar(j);
          hmax = hstar;
          h(imax) = hstar;
        }
        for (j = 1; j <= nop; ++j) pstst(j) = B * g(imax, j) + (1.0 - B) * pbar(j);
        FUNCTN(NOP, pstst_, &hstst);
        ++neval;
        if (*IPRINT > 0 && neval % *IPRINT == 0) print_progress(&neval, &hstst, pstst_, nop);
        if (hstst <= hmax) {
          for (j = 1; j <= nop; ++j)
            if (step(j) != 0.0) g(imax, j) = pstst(j);
          h(imax) = hstst;
        } else {
          for (i = 1; i <= np1; ++i) {
            if (i == imin) continue;
            for (j = 1; j <= nop; ++j) {
              if (step(j) != 0.0) g(i, j) = (g(i, j) + g(imin, j)) * 0.5;
              p(j) = g(i, j);
            }
            FUNCTN(NOP, P, &h(i));
            ++neval;
            if (*IPRINT > 0 && neval % *IPRINT == 0) print_progress(&neval, &h(i), P, nop);
          }
        }
      }
      if (loop < *NLOOP) continue;

      // Convergence test: the spread of the values (divisor NP1).
      hmean = 0.0;
      for (i = 1; i <= np1; ++i) hmean += h(i);
      hmean /= np1;
      hstd = 0.0;
      for (i = 1; i <= np1; ++i) hstd += (h(i) - hmean) * (h(i) - hmean);
      hstd = std::sqrt(hstd / np1);
      if (hstd > *STOPCR && neval <= *MAX) {
        iflag = 0;
        loop = 0;
        continue;
      }

      // The centroid of the simplex and its value.
      for (j = 1; j <= nop; ++j) {
        if (step(j) == 0.0) continue;
        sum = 0.0;
        for (i = 1; i <= np1; ++i) sum += g(i, j);
        p(j) = sum / np1;
      }
      FUNCTN(NOP, P, FUNC);
      ++neval;
      if (*IPRINT > 0 && neval % *IPRINT == 0) print_progress(&neval, FUNC, P, nop);
      if (neval > *MAX) {
        *IFAULT = 1;
        if (*IPRINT < 0) return 0;
        print_value(FMT_MAX_EXCEEDED, MAX);
        print_value(FMT_RMS, &hstd);
        print_point(FMT_CENTROID, P, nop);
        print_value(FMT_CENTROID_VALUE, FUNC);
        return 0;
      }
      if (*IPRINT >= 0) {
        print_row(FMT_CONVERGENCE);
        print_point(FMT_CENTROID, P, nop);
        print_value(FMT_CENTROID_VALUE, FUNC);
      }
      // Converged when two tests in a row pass with means closer than STOPCR.
      if (iflag == 0) {
        iflag = 1;
        savemn = hmean;
        loop = 0;
        continue;
      }
      if (std::fabs(savemn - hmean) >= *STOPCR) {
        savemn = hmean;
        loop = 0;
        continue;
      }
      break;
    }

    if (*IPRINT >= 0) {
      print_value(FMT_MINIMUM_FOUND, &neval);
      print_point(FMT_MINIMUM_AT, P, nop);
      print_value(FMT_MINIMUM_VALUE, FUNC);
    }
    if (*IQUAD <= 0) return 0;

    // Quadratic surface fit about the minimum.
    if (*IPRINT >= 0) print_row(FMT_FITTING);
    hmin = *FUNC;
    nmore = 0;
    // Vertices whose value is within SIMP of the centroid's are moved away
    // from it, so that rounding does not swamp the fit.
    for (i = 1; i <= np1; ++i) {
      for (widenings = 0; widenings < MAX_WIDENINGS && std::fabs(h(i) - *FUNC) < *SIMP;
           ++widenings) {
        for (j = 1; j <= nop; ++j) {
          if (step(j) != 0.0) g(i, j) = (g(i, j) - p(j)) + g(i, j);
          pstst(j) = g(i, j);
        }
        FUNCTN(NOP, pstst_, &h(i));
        ++nmore;
        ++neval;
        if (h(i) < hmin) {
          hmin = h(i);
          if (*IPRINT >= 0) print_progress(&neval, &hmin, pstst_, nop);
        }
      }
    }

    // Values half way from vertex 1 to each other vertex, and between
    // each pair of the others: the second derivatives.
    for (i = 1; i <= nap; ++i) {
      for (j = 1; j <= nop; ++j) pstar(j) = (g(1, j) + g(i + 1, j)) * 0.5;
      FUNCTN(NOP, pstar_, &aval(i));
      ++nmore;
      ++neval;
    }
    a0 = h(1);
    for (i = 1; i <= nap; ++i) {
      for (j = 1; j <= i - 1; ++j) {
        for (k = 1; k <= nop; ++k) pstst(k) = (g(i + 1, k) + g(j + 1, k)) * 0.5;
        FUNCTN(NOP, pstst_, &hstst);
        ++nmore;
        ++neval;
        bmat(packed(i, j)) = 2.0 * (hstst + a0 - aval(i) - aval(j));
      }
    }
    for (i = 1; i <= nap; ++i) bmat(packed(i, i)) = 2.0 * (h(i + 1) + a0 - 2.0 * aval(i));
    // The first derivatives.
    for (i = 1; i <= nap; ++i) aval(i) = 2.0 * aval(i) - (h(i + 1) + 3.0 * a0) * 0.5;

    // Rows 1..NAP of G become Q, the directions from vertex 1.
    for (j = 1; j <= nop; ++j) pmin(j) = g(1, j);
    for (i = 1; i <= nap; ++i)
      for (j = 1; j <= nop; ++j) g(i + 1, j) -= g(1, j);
    for (i = 1; i <= nap; ++i)
      for (j = 1; j <= nop; ++j) g(i, j) = g(i + 1, j);

    syminv_(bmat_, &nap, bmat_, temp_, &nullty, IFAULT, &rmax);
    if (*IFAULT == 0) break;

    // Not positive definite: start again about the centroid with half the
    // steps, unless the evaluations are spent.
    if (*IPRINT >= 0) print_row(FMT_NOT_POSITIVE);
    *IFAULT = 2;
    if (neval > *MAX) return 0;
    print_row(FMT_RESTARTING);
    for (i = 1; i <= nop; ++i) step(i) *= 0.5;
  }

  irank = nap - nullty;

  // The minimum of the quadratic: position PMIN and value YMIN.
  for (i = 1; i <= nap; ++i) {
    h(i) = 0.0;
    for (j = 1; j <= nap; ++j) h(i) += bmat(packed(i, j)) * aval(j);
  }
  ymin = 0.0;
  for (i = 1; i <= nap; ++i) ymin += h(i) * aval(i);
  ymin = a0 - ymin;
  for (k = 1; k <= nop; ++k) {
    sum = 0.0;
    for (i = 1; i <= nap; ++i) sum += h(i) * g(i, k);
    pmin(k) -= sum;
  }
  if (*IPRINT >= 0) {
    begin_row(FMT_SURFACE_MINIMUM);
    put(&ymin);
    for (k = 1; k <= nop; ++k) put(&pmin(k));
    e_wsfe();
    print_row(FMT_SURFACE_WARNING);
  }

  // VC = Q BMAT Q' / 2, lower triangle; its diagonal the variances.
  for (k = 1; k <= nop; ++k) {
    for (j = 1; j <= nap; ++j) {
      h(j) = 0.0;
      for (m = 1; m <= nap; ++m) h(j) += bmat(packed(j, m)) * g(m, k) * 0.5;
    }
    for (l = k; l <= nop; ++l) {
      sum = 0.0;
      for (j = 1; j <= nap; ++j) sum += h(j) * g(j, l);
      vc(packed(l, k)) = sum;
    }
  }
  for (i = 1; i <= nop; ++i) var(i) = vc(packed(i, i));
  if (*IPRINT < 0) return 0;

  print_value(FMT_RANK, &irank);
  print_triangle(vc_, nop);
  print_row(FMT_COVARIANCE_NOTE);
  syminv_(vc_, &nap, bmat_, temp_, &nullty, IFAULT, &rmax);
  print_row(FMT_INFORMATION);
  print_triangle(bmat_, nop);
  // VC into a correlation matrix.
  for (i = 1; i <= nop; ++i) {
    l = packed(i, i);
    vc(l) = vc(l) > 0.0 ? 1.0 / std::sqrt(vc(l)) : 0.0;
    for (j = 1; j <= i - 1; ++j) vc(packed(i, j)) *= vc(l) * vc(packed(j, j));
  }
  for (i = 1; i <= nop; ++i) {
    l = packed(i, i);
    if (vc(l) != 0.0) vc(l) = 1.0;
  }
  print_row(FMT_CORRELATION);
  print_triangle(vc_, nop);
  print_value(FMT_FURTHER, &nmore);
  return 0;
}

int chola_(double* A, int32_t* N, double* U, int32_t* NULLTY, int32_t* IFAULT, double* RMAX,
           double* R) {
  static int32_t i, j, k, l, n, icol, irow;
  static double eta, w, rsq;
  const auto a = vec1(A), u = vec1(U), r = vec1(R);
  n = *N;

  // The relative precision: the smallest power of two that still changes 1.
  eta = 0.5;
  for (;;) {
    volatile double sum = 1.0 + eta;
    if (!(sum > 1.0)) break;
    eta *= 0.5;
  }
  eta *= 2.0;

  *IFAULT = 1;
  if (n < 1) return 0;
  *IFAULT = 2;
  *NULLTY = 0;
  *RMAX = eta;
  r(1) = eta;
  j = 1;
  k = 0;
  for (icol = 1; icol <= n; ++icol) {
    l = 0;
    for (irow = 1; irow <= icol; ++irow) {
      ++k;
      w = a(k);
      if (irow == icol) rsq = (w * eta) * (w * eta);
      for (i = 1; i <= irow - 1; ++i) {
        w -= u(l + i) * u(j + i - 1);
        if (irow == icol) rsq += (u(l + i) * u(l + i) * r(i)) * (u(l + i) * u(l + i) * r(i));
      }
      l += irow;
      if (irow == icol) break;
      if (u(l) != 0.0) {
        u(k) = w / u(l);
      } else {
        u(k) = 0.0;
        if (std::fabs(w) > std::fabs(*RMAX * a(k))) return 0;
      }
    }
    // The diagonal: a value within rounding of zero counts as zero, a rank
    // deficiency.
    rsq = std::sqrt(rsq);
    if (std::fabs(w) <= 5.0 * rsq) {
      u(k) = 0.0;
      ++*NULLTY;
    } else {
      if (w < 0.0) return 0;
      u(k) = std::sqrt(w);
      r(icol) = rsq / w;
      if (r(icol) > *RMAX) *RMAX = r(icol);
    }
    j += icol;
  }
  *IFAULT = 0;
  return 0;
}

int syminv_(double* A, int32_t* N, double* AINV, double* W, int32_t* NULLTY, int32_t* IFAULT,
            double* RMAX) {
  static int32_t i, j, k, l, n, nn, irow, icol, jcol, ndiag, mdiag;
  static double x;
  const auto c = vec1(AINV), w = vec1(W);
  n = *N;

  *IFAULT = 1;
  if (n < 1) return 0;
  *IFAULT = 0;
  chola_(A, N, AINV, NULLTY, IFAULT, RMAX, W);
  if (*IFAULT != 0) return 0;

  // The inverse from the factor, row by row from the last one up; rows
  // and columns of zero diagonal elements become zero.
  nn = n * (n + 1) / 2;
  ndiag = nn;
  for (irow = n; irow >= 1; --irow) {
    if (c(ndiag) == 0.0) {
      l = ndiag;
      for (j = irow; j <= n; ++j) {
        c(l) = 0.0;
        l += j;
      }
    } else {
      l = ndiag;
      for (i = irow; i <= n; ++i) {
        w(i) = c(l);
        l += i;
      }
      jcol = nn;
      mdiag = nn;
      for (icol = n; icol >= irow; --icol) {
        l = jcol;
        x = icol == irow ? 1.0 / w(irow) : 0.0;
        k = n;
        while (k != irow) {
          x -= w(k) * c(l);
          --k;
          --l;
          if (l > mdiag) l = l - k + 1;
        }
        c(l) = x / w(irow);
        mdiag -= icol;
        --jcol;
      }
    }
    ndiag -= irow;
  }
  return 0;
}

}  // extern "C"
