// A NEWUOA interpolation set with the stored form of the inverse H of its
// interpolation system (BMAT, ZMAT, IDZ), and the dense inverse to check it.
//
// The interpolation system of the points x_k (k = 1..NPT) is the symmetric
// matrix W = [A e X; e' 0 0; X' 0 0] with A(i,j) = (x_i.x_j)^2 / 2. NEWUOA
// keeps of H = inv(W) the leading NPT x NPT block Omega = sum_j s_j z_j z_j'
// (s_j = -1 for j < IDZ) as ZMAT, and the columns of the X part without the
// row of e as BMAT.
//
// The kernel (x_i.x_j)^2/2 may be given negative terms, -c_m*(x_im*x_jm)^2
// for the first components m (the field bend holds c_1, c_2, ...). The
// update of H never uses the form of the kernel, only that W is symmetric;
// with c_m > 1/2 the kernel is indefinite, so that Omega can have columns
// of both signs (IDZ > 1) while H is still the exact inverse of the system
// of a set of points.
#ifndef ASCENT_TESTS_NUMERICS_INTERPOLATION_SET_H
#define ASCENT_TESTS_NUMERICS_INTERPOLATION_SET_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

extern "C" void dgesv_(const int32_t* n, const int32_t* nrhs, double* a, const int32_t* lda,
                       int32_t* ipiv, double* b, const int32_t* ldb, int32_t* info);

struct InterpolationSet {
  int32_t n = 0, npt = 0, ndim = 0, idz = 1;
  std::vector<double> bend;
  std::vector<double> xpt, bmat, zmat;

  InterpolationSet(int32_t n_, int32_t npt_)
      : n(n_),
        npt(npt_),
        ndim(npt_ + n_),
        xpt(static_cast<size_t>(npt_ * n_)),
        bmat(static_cast<size_t>((npt_ + n_) * n_)),
        zmat(static_cast<size_t>(npt_ * (npt_ - n_ - 1))) {}

  int32_t nptm() const { return npt - n - 1; }
  double& x(int32_t k, int32_t j) { return xpt[(k - 1) + (j - 1) * npt]; }
  double x(int32_t k, int32_t j) const { return xpt[(k - 1) + (j - 1) * npt]; }
  double& b(int32_t i, int32_t j) { return bmat[(i - 1) + (j - 1) * ndim]; }
  double b(int32_t i, int32_t j) const { return bmat[(i - 1) + (j - 1) * ndim]; }
  double& z(int32_t k, int32_t j) { return zmat[(k - 1) + (j - 1) * npt]; }
  double z(int32_t k, int32_t j) const { return zmat[(k - 1) + (j - 1) * npt]; }

  // Omega(i, j) from the factor and its signs.
  double omega(int32_t i, int32_t j) const {
    double sum = 0.0;
    for (int32_t m = 1; m <= nptm(); ++m) sum += (m < idz ? -1.0 : 1.0) * z(i, m) * z(j, m);
    return sum;
  }

  // The set that NEWUOA starts from with NPT = 2N+1: the origin and
  // +-rho along each axis, with H in closed form (each axis is a
  // one-dimensional quadratic interpolation at -rho, 0, rho).
  static InterpolationSet initial(int32_t n, double rho) {
    InterpolationSet s(n, 2 * n + 1);
    const double reciq = std::sqrt(0.5) / (rho * rho);
    for (int32_t i = 1; i <= n; ++i) {
      s.x(i + 1, i) = rho;
      s.x(i + n + 1, i) = -rho;
      s.b(i + 1, i) = 0.5 / rho;
      s.b(i + n + 1, i) = -0.5 / rho;
      s.z(1, i) = -2.0 * reciq;
      s.z(i + 1, i) = reciq;
      s.z(i + n + 1, i) = reciq;
    }
    return s;
  }

  // The vector of a point in the interpolation system: (x_k.x)^2/2, 1, x.
  std::vector<double> w(const std::vector<double>& pt) const {
    std::vector<double> v(static_cast<size_t>(npt + 1 + n));
    for (int32_t k = 1; k <= npt; ++k) {
      double dot = 0.0;
      for (int32_t j = 1; j <= n; ++j) dot += x(k, j) * pt[j - 1];
      v[k - 1] = 0.5 * dot * dot;
      for (size_t c = 0; c < bend.size(); ++c) {
        const double prod = x(k, static_cast<int32_t>(c) + 1) * pt[c];
        v[k - 1] -= bend[c] * prod * prod;
      }
    }
    v[npt] = 1.0;
    for (int32_t j = 1; j <= n; ++j) v[npt + j] = pt[j - 1];
    return v;
  }

  // inv(W), dense and column-major, of order NPT+1+N.
  std::vector<double> dense_inverse() const {
    const int32_t m = npt + 1 + n;
    std::vector<double> a(static_cast<size_t>(m * m)), h(static_cast<size_t>(m * m));
    std::vector<double> pt(static_cast<size_t>(n));
    for (int32_t k = 1; k <= npt; ++k) {
      for (int32_t j = 1; j <= n; ++j) pt[j - 1] = x(k, j);
      const std::vector<double> col = w(pt);
      for (int32_t i = 0; i < m; ++i) {
        a[i + (k - 1) * m] = col[i];
        a[(k - 1) + i * m] = col[i];
      }
    }
    for (int32_t i = 0; i < m; ++i) h[i + i * m] = 1.0;
    std::vector<int32_t> ipiv(static_cast<size_t>(m));
    int32_t info = 0;
    dgesv_(&m, &m, a.data(), &m, ipiv.data(), h.data(), &m, &info);
    return h;
  }

  // Largest difference between the stored parts of H and inv(W).
  double stored_inverse_error() const {
    const std::vector<double> h = dense_inverse();
    const int32_t m = npt + 1 + n;
    auto hf = [&](int32_t i, int32_t j) { return h[(i - 1) + (j - 1) * m]; };
    double err = 0.0;
    for (int32_t i = 1; i <= npt; ++i)
      for (int32_t j = 1; j <= npt; ++j) err = std::max(err, std::fabs(omega(i, j) - hf(i, j)));
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t i = 1; i <= npt; ++i)
        err = std::max(err, std::fabs(b(i, j) - hf(i, npt + 1 + j)));
      for (int32_t i = 1; i <= n; ++i)
        err = std::max(err, std::fabs(b(npt + i, j) - hf(npt + 1 + i, npt + 1 + j)));
    }
    return err;
  }

  // H times the vector of a point, without the row of e: VLAG as NEWUOA
  // forms it for a trial point (its first NPT components are the values
  // of the Lagrange functions there), and BETA = K(x,x) - w'Hw, where
  // K(x,x) = |x|^4/2 - sum_m c_m*x_m^4 is the kernel at the point itself. Both
  // hold for a set whose best point, the one NEWUOA measures from, is
  // the origin.
  void trial(const std::vector<double>& pt, std::vector<double>& vlag, double& beta) const {
    const std::vector<double> h = dense_inverse(), v = w(pt);
    const int32_t m = npt + 1 + n;
    std::vector<double> hv(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i)
      for (int32_t j = 0; j < m; ++j) hv[i] += h[i + j * m] * v[j];
    vlag.assign(static_cast<size_t>(ndim), 0.0);
    for (int32_t k = 0; k < npt; ++k) vlag[k] = hv[k];
    for (int32_t j = 0; j < n; ++j) vlag[npt + j] = hv[npt + 1 + j];
    double sq = 0.0, whw = 0.0;
    for (double c : pt) sq += c * c;
    for (int32_t i = 0; i < m; ++i) whw += v[i] * hv[i];
    beta = 0.5 * sq * sq - whw;
    for (size_t c = 0; c < bend.size(); ++c) beta -= bend[c] * std::pow(pt[c], 4);
  }
};

#endif
