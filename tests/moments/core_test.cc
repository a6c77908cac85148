#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/threads.h"
#include "moments/weighted_moments.h"
#include "moments/weighted_moments_paths.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

typedef void Routine(const double*, const double*, double*, double*, double*, int32_t,
                     int32_t, int32_t, int32_t);

struct Path {
  const char* name;
  Routine* routine;
};

// The routine as called, and every code path this build and processor have.
std::vector<Path> paths() {
  std::vector<Path> all = {{"weighted_moments", [](const double* S, const double* w,
                                                     double* Smean, double* Pcov, double* D,
                                                     int32_t d, int32_t N, int32_t P,
                                                     int32_t threads) {
                              weighted_moments(S, w, Smean, Pcov, D, d, N, P, threads);
                            }},
                           {"scalar", weighted_moments_scalar}};
#if COLOURPF_MOMENTS_SSE2
  all.push_back({"sse2", weighted_moments_sse2});
#endif
#if COLOURPF_AVX2_PATHS
  if (cpu_runs_avx2()) all.push_back({"avx2", weighted_moments_avx2});
#endif
  return all;
}

struct Moments {
  std::vector<double> Smean, Pcov, centred;
};

// The definition written plainly: one running sum per element, particles in
// order, the lower triangle summed and the upper one copied.
Moments plain_moments(const std::vector<double>& S, const std::vector<double>& w, int d,
                      int N, int P) {
  Moments r{std::vector<double>(d * P), std::vector<double>(d * d * P),
            std::vector<double>(d * N * P)};
  for (int s = 0; s < P; ++s) {
    const double* X = S.data() + d * N * s;
    double* mean = r.Smean.data() + d * s;
    double* D = r.centred.data() + d * N * s;
    double* C = r.Pcov.data() + d * d * s;
    for (int j = 0; j < d; ++j) {
      double sum = 0.0;
      for (int k = 0; k < N; ++k) sum += w[k] * X[j + d * k];
      mean[j] = sum;
      for (int k = 0; k < N; ++k) D[j + d * k] = X[j + d * k] - mean[j];
    }
    for (int j = 0; j < d; ++j)
      for (int n = 0; n <= j; ++n) {
        double sum = 0.0;
        for (int k = 0; k < N; ++k) sum += (w[k] * D[j + d * k]) * D[n + d * k];
        C[j + d * n] = sum;
        C[n + d * j] = sum;
      }
  }
  return r;
}

// Runs one path on outputs filled with a marker value, so that an element
// it leaves unwritten shows.
Moments run(const Path& path, const std::vector<double>& S, const std::vector<double>& w,
            int d, int N, int P, int threads = 1) {
  Moments r{std::vector<double>(size_t(d) * P, -7.5), std::vector<double>(size_t(d) * d * P, -7.5),
            std::vector<double>(size_t(d) * N * P, -7.5)};
  path.routine(S.data(), w.data(), r.Smean.data(), r.Pcov.data(), r.centred.data(), d, N,
               P, threads);
  return r;
}

// Equal bits, or both NaN: the sign and payload of a NaN depend on which
// operand the compiler puts first, in the plain loop as much as in the paths.
void expect_same(const std::vector<double>& got, const std::vector<double>& want,
                 const std::string& what) {
  ASSERT_EQ(want.size(), got.size()) << what;
  for (size_t k = 0; k < got.size(); ++k)
    if (!(std::isnan(got[k]) && std::isnan(want[k]))) {
      ASSERT_EQ(0, std::memcmp(&got[k], &want[k], sizeof(double)))
          << what << " element " << k << ": " << got[k] << " vs " << want[k];
    }
}

void expect_same(const Moments& got, const Moments& want, const std::string& what) {
  expect_same(got.Smean, want.Smean, what + " Smean");
  expect_same(got.Pcov, want.Pcov, what + " Pcov");
  expect_same(got.centred, want.centred, what + " centred states");
}

// Values over many orders of magnitude and of both signs, so that any other
// order of the terms, a missing rounding or a fused multiply-add shows in
// the last bits.
std::vector<double> spread_values(std::mt19937& rng, size_t count) {
  std::uniform_real_distribution<double> exponent(-12, 12), sign(-1, 1);
  std::vector<double> v(count);
  for (double& x : v) x = (sign(rng) < 0 ? -1 : 1) * std::exp(exponent(rng));
  return v;
}

std::string shape(int d, int N, int P) {
  return "d=" + std::to_string(d) + " N=" + std::to_string(N) + " P=" + std::to_string(P);
}

TEST(WeightedMoments, EveryPathAgreesWithThePlainLoopBitForBit) {
  std::mt19937 rng(42);
  // Row counts around every vector width and tile size; particle counts
  // below, at and past each unrolling and across several particle chunks;
  // set counts past the groups whose means are summed together.
  const int ds[] = {1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 33};
  const int Ns[] = {1, 2, 3, 4, 5, 6, 9, 17, 2100, 5000};
  for (int d : ds)
    for (int N : Ns)
      for (int P : {1, 5}) {
        if (d * N * P > 200000) continue;
        const std::vector<double> S = spread_values(rng, d * N * P), w = spread_values(rng, N);
        const Moments want = plain_moments(S, w, d, N, P);
        for (const Path& path : paths())
          expect_same(run(path, S, w, d, N, P), want, std::string(path.name) + " " + shape(d, N, P));
      }
}

// Calls large enough to be shared out: many sets, and single sets whose
// sums are shared, with every row count around the vector widths; thread
// counts past the number of sets and of sums too. Each path against
// itself on the calling thread alone, which the test above holds to the
// plain loop.
TEST(WeightedMoments, ThreadsGiveTheSameBits) {
  std::mt19937 rng(17);
  struct Shape {
    int d, N, P;
  } shapes[] = {{7, 1000, 40}, {2, 3000, 9},  {16, 3000, 1}, {17, 2000, 1},
                {9, 3000, 1},  {3, 20000, 1}, {1, 60000, 1}, {5, 300, 400}};
  for (const Shape& sh : shapes) {
    const std::vector<double> S = spread_values(rng, size_t(sh.d) * sh.N * sh.P),
                              w = spread_values(rng, sh.N);
    for (const Path& path : paths()) {
      const Moments alone = run(path, S, w, sh.d, sh.N, sh.P, 1);
      for (int threads : {2, 5, 300})
        expect_same(run(path, S, w, sh.d, sh.N, sh.P, threads), alone,
                    std::string(path.name) + " " + shape(sh.d, sh.N, sh.P) + " threads " +
                        std::to_string(threads));
    }
  }
  EXPECT_GT(worker_threads_alive(), 2);
  release_worker_threads();
}

TEST(WeightedMoments, InfinitiesAndNaNsPassThrough) {
  std::mt19937 rng(5);
  const int d = 6, N = 11, P = 2;
  std::vector<double> S = spread_values(rng, d * N * P), w = spread_values(rng, N);
  S[1 + d * 3] = kInf;          // row 1 of set 0: inf - inf in its centred row
  S[4 + d * 9] = -kInf;         // row 4 of set 0, with weight 0: 0 * inf
  w[9] = 0.0;
  S[2 + d * 5 + d * N] = kNaN;  // row 2 of set 1
  std::vector<double> w_inf = w;
  w_inf[2] = kInf;
  for (const std::vector<double>* weights : {&w, &w_inf}) {
    const Moments want = plain_moments(S, *weights, d, N, P);
    for (const Path& path : paths()) expect_same(run(path, S, *weights, d, N, P), want, path.name);
  }
  const Moments r = run(paths()[0], S, w, d, N, P);
  EXPECT_TRUE(std::isinf(r.Smean[1]));
  EXPECT_TRUE(std::isnan(r.Pcov[1 + d * 1]));
  EXPECT_TRUE(std::isnan(r.Smean[4]));
  EXPECT_TRUE(std::isfinite(r.Pcov[0]));
  EXPECT_TRUE(std::isnan(r.Smean[d + 2]));
  EXPECT_TRUE(std::isfinite(r.Smean[d + 3]));
}

TEST(WeightedMoments, CovarianceIsExactlySymmetric) {
  std::mt19937 rng(9);
  for (int d : {2, 5, 11}) {
    const int N = 301, P = 2;
    const std::vector<double> S = spread_values(rng, d * N * P), w = spread_values(rng, N);
    for (const Path& path : paths()) {
      const std::vector<double> C = run(path, S, w, d, N, P).Pcov;
      for (int s = 0; s < P; ++s)
        for (int t = 0; t < d; ++t)
          for (int r = t + 1; r < d; ++r)
            ASSERT_EQ(0, std::memcmp(&C[t + d * r + d * d * s], &C[r + d * t + d * d * s],
                                     sizeof(double)))
                << path.name << " d=" << d << " (" << t << ", " << r << ")";
    }
  }
}

TEST(WeightedMoments, WorkedExamplesUseTheWeightsAsGiven) {
  struct Row {
    std::vector<double> w;
    double mean;
    std::vector<double> centred;
    double cov;
  } rows[] = {{{0.5, 0.5}, 2, {-1, 1}, 1}, {{1, 1}, 4, {-3, -1}, 10}};
  for (const Row& row : rows)
    for (const Path& path : paths()) {
      const Moments r = run(path, {1, 3}, row.w, 1, 2, 1);
      EXPECT_EQ(row.mean, r.Smean[0]) << path.name;
      EXPECT_EQ(row.centred, r.centred) << path.name;
      EXPECT_EQ(row.cov, r.Pcov[0]) << path.name;
    }
}

TEST(WeightedMoments, IdenticalSetsGiveIdenticalResults) {
  std::mt19937 rng(3);
  const int d = 7, N = 50;
  std::vector<double> S = spread_values(rng, d * N), w = spread_values(rng, N);
  S.insert(S.end(), S.begin(), S.end());
  for (const Path& path : paths()) {
    const Moments r = run(path, S, w, d, N, 2);
    EXPECT_EQ(std::vector<double>(r.Smean.begin(), r.Smean.begin() + d),
              std::vector<double>(r.Smean.begin() + d, r.Smean.end()));
    EXPECT_EQ(std::vector<double>(r.Pcov.begin(), r.Pcov.begin() + d * d),
              std::vector<double>(r.Pcov.begin() + d * d, r.Pcov.end()));
  }
}

// No particles: every result is +0.0, and the states, weights and scratch
// are not touched (null pointers would fault); no rows or no sets: nothing
// at all is touched.
TEST(WeightedMoments, EmptyDimensions) {
  for (const Path& path : paths()) {
    for (int d : {1, 3, 6}) {
      std::vector<double> Smean(d * 2, -7.5), Pcov(d * d * 2, -7.5);
      path.routine(nullptr, nullptr, Smean.data(), Pcov.data(), nullptr, d, 0, 2, 1);
      for (double v : Smean) ASSERT_TRUE(v == 0 && !std::signbit(v)) << path.name;
      for (double v : Pcov) ASSERT_TRUE(v == 0 && !std::signbit(v)) << path.name;
    }
    path.routine(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 5, 3, 1);
    path.routine(nullptr, nullptr, nullptr, nullptr, nullptr, 4, 5, 0, 1);
  }
}

}  // namespace
