#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fixed_draws.h"
#include "resampling/rand_sequence.h"
#include "resampling/resample_indices.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The indices and the running totals left in the scratch; the plain
// routine also gives the scaled totals it merged.
struct Outcome {
  std::vector<double> indice, weight_totals, variate_totals;
  size_t draws = 0;
  std::vector<double> scaled_weights, scaled_variates;
};

double log_term(int r) { return -std::log((r + 1.0) / (RAND_MAX + 2.0)); }

// The routine written plainly: the weights times 2^s, with s from the
// largest finite weight (the same weights unscaled when scaled is false),
// n + 1 draws one at a time, then scaling, then the merge with its test of
// i = n - 1.
Outcome plain_resample(const std::vector<double>& p, const std::vector<int>& draws,
                       bool scaled = true) {
  const int n = static_cast<int>(p.size());
  Outcome o{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n), 0};
  double largest = 0;
  for (double v : p)
    if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
  int exponent = 0;
  if (scaled && largest > 0) std::frexp(largest, &exponent);
  double W = 0, U = 0;
  for (int k = 0; k < n; ++k) {
    W = W + std::ldexp(p[k], -exponent);
    o.weight_totals[k] = W;
    U = U + log_term(draws[k]);
    o.variate_totals[k] = U;
  }
  const double T = U + log_term(draws[n]);
  const double weight_scale = 1 / W, variate_scale = 1 / T;
  o.scaled_weights = o.weight_totals;
  o.scaled_variates = o.variate_totals;
  for (int k = 0; k < n; ++k) {
    o.scaled_weights[k] *= weight_scale;
    o.scaled_variates[k] *= variate_scale;
  }
  for (int i = 0, j = 0; j < n;) {
    if (o.scaled_weights[i] > o.scaled_variates[j] || i == n - 1)
      o.indice[j++] = i + 1;
    else
      ++i;
  }
  o.draws = n + 1;
  return o;
}

Outcome resample(const std::vector<double>& p, const std::vector<int>& draws) {
  const int n = static_cast<int>(p.size());
  Outcome o{std::vector<double>(n, -1), std::vector<double>(n, -1),
            std::vector<double>(n, -1), 0};
  set_fixed_draws(draws);
  resample_indices(p.data(), o.weight_totals.data(), o.variate_totals.data(),
                   o.indice.data(), n, serve_fixed_draws);
  o.draws = fixed_draws.served;
  return o;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The routine with the variate totals kept in indice itself.
std::vector<double> resample_in_place(const std::vector<double>& p, const std::vector<int>& draws) {
  std::vector<double> indice(p.size(), -1), weight_totals(p.size(), -1);
  set_fixed_draws(draws);
  resample_indices(p.data(), weight_totals.data(), indice.data(), indice.data(),
                   static_cast<int32_t>(p.size()), serve_fixed_draws);
  return indice;
}

void expect_plain_outcome(const std::vector<double>& p, const std::vector<int>& draws) {
  const Outcome got = resample(p, draws), want = plain_resample(p, draws);
  EXPECT_EQ(want.draws, got.draws);
  EXPECT_TRUE(same_bits(want.indice, got.indice));
  EXPECT_TRUE(same_bits(want.weight_totals, got.weight_totals));
  EXPECT_TRUE(same_bits(want.variate_totals, got.variate_totals));
  EXPECT_TRUE(same_bits(want.indice, resample_in_place(p, draws)));
}

// The draw whose log term is a ln 2, to within 1 / RAND_MAX.
int ln2_times(int a) { return (RAND_MAX / 2 + 1) / (1 << (a - 1)) - 1; }

TEST(ResampleIndices, FixedDrawsGiveTheirIndices) {
  const int L1 = ln2_times(1), L2 = ln2_times(2), L3 = ln2_times(3);
  struct Row {
    const char* name;
    std::vector<double> p;
    std::vector<int> draws;
    std::vector<double> indice;
  } rows[] = {
      {"one particle", {0.7}, {9, 99}, {1}},
      {"one particle of weight 0", {0}, {0, RAND_MAX}, {1}},
      // W^ = (0.1, 0.3, 0.6, 1), U^ = (1, 4, 5, 7) / 8
      {"worked by hand", {0.1, 0.2, 0.3, 0.4}, {L1, L3, L1, L2, L1}, {2, 3, 4, 4}},
      // W^ = (1, 2, 3, 4, 5) / 5 just above U^ = (1, 2, 3, 4, 5) / 6
      {"equal weights", {2, 2, 2, 2, 2}, {L1, L1, L1, L1, L1, L1}, {1, 2, 3, 4, 5}},
      // W^ = (0, 1, 1, 3, 6, 6) / 6, U^ = (1, ..., 6) / 7
      {"zero weights first, inside and last", {0, 1, 0, 2, 3, 0},
       {L1, L1, L1, L1, L1, L1, L1}, {2, 4, 4, 5, 5, 5}},
      {"all weights 0", {0, 0, 0, 0}, {L1, 0, RAND_MAX, L2, L3}, {4, 4, 4, 4}},
      {"an infinite weight", {1, kInf, 2}, {L1, L2, L1, L3}, {3, 3, 3}},
      {"a NaN weight", {1, 2, kNaN}, {L1, L2, L1, L3}, {3, 3, 3}},
      // The hand-worked row's weights times 10 * 2^-1070, all subnormal.
      {"subnormal weights", {std::ldexp(1, -1070), std::ldexp(2, -1070), std::ldexp(3, -1070),
                             std::ldexp(4, -1070)}, {L1, L3, L1, L2, L1}, {2, 3, 4, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome got = resample(row.p, row.draws);
    EXPECT_EQ(row.indice, got.indice);
    EXPECT_EQ(row.draws.size(), got.draws);
    expect_plain_outcome(row.p, row.draws);
  }
  // The running totals left in the scratch: the weights' (taken times 2,
  // which brings the largest, 0.4, into [0.5, 1)) and the log terms'.
  const Outcome by_hand = resample(rows[2].p, rows[2].draws);
  const double W[] = {0.2, 0.6, 1.2, 2}, U[] = {1, 4, 5, 7};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(W[k], by_hand.weight_totals[k], 1e-15);
    EXPECT_NEAR(U[k] * std::log(2.0), by_hand.variate_totals[k], 1e-6);
  }
}

TEST(ResampleIndices, NoParticlesNoDraws) {
  for (int n : {0, -3}) {
    double p = 1, weight_total = 42, variate_total = 42, indice = 42;
    set_fixed_draws({});
    resample_indices(&p, &weight_total, &variate_total, &indice, n, serve_fixed_draws);
    EXPECT_EQ(0u, fixed_draws.served);
    EXPECT_EQ(42, weight_total);
    EXPECT_EQ(42, variate_total);
    EXPECT_EQ(42, indice);
  }
}

// Weights of any scale give an ordinary resample: weights that differ by a
// power of two (exactly) give the same indices from the same draws, down to
// subnormal weights and up to totals beyond the double range, and for
// weights whose scaled values stay normal the indices are those of the
// weights taken as they are.
TEST(ResampleIndices, PowerOfTwoScalesGiveTheSameIndices) {
  std::mt19937 rng(5);
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int n = 1000;
  std::vector<int> draws(n + 1);
  for (int& r : draws) r = static_cast<int>(rng() % (static_cast<unsigned long long>(RAND_MAX) + 1));
  // Whole weights of at most 10 bits stay exact when scaled down to 2^-1064.
  std::vector<double> counts(n), sparse(n), ones(n, 1.0), spread(n);
  for (int k = 0; k < n; ++k) {
    counts[k] = whole(1, 1000);
    sparse[k] = k % 5 == 0 ? whole(1, 1000) : 0;
    spread[k] = std::ldexp(1.0, whole(-60, 0));
  }
  struct Row {
    const char* name;
    std::vector<double> p;
    std::vector<int> scales;
  } rows[] = {
      {"whole weights", counts, {-1064, -1050, -1030, -600, -1, 1, 300, 1000, 1013}},
      {"zeros among them", sparse, {-1064, -1022, 1000, 1013}},
      {"equal weights", ones, {-1074, -1063, -1022, 512, 1014, 1023}},
      {"powers of two from 2^-60 to 1", spread, {-1014, -900, 900, 1023}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<double> want = resample(row.p, draws).indice;
    EXPECT_EQ(plain_resample(row.p, draws, false).indice, want);
    std::set<double> chosen(want.begin(), want.end());
    EXPECT_GT(chosen.size(), size_t{n / 10});
    for (int scale : row.scales) {
      SCOPED_TRACE("times 2^" + std::to_string(scale));
      std::vector<double> scaled(n);
      for (int k = 0; k < n; ++k) {
        scaled[k] = std::ldexp(row.p[k], scale);
        ASSERT_EQ(row.p[k], std::ldexp(scaled[k], -scale));
      }
      EXPECT_EQ(want, resample(scaled, draws).indice);
      expect_plain_outcome(scaled, draws);
    }
  }
  // Subnormal weights with no normal counterpart: scaled up, exactly, into
  // the normal range, they give the same indices.
  std::vector<double> tiny(n);
  for (double& v : tiny) v = std::exp(-745 + std::uniform_real_distribution<double>(0, 1)(rng));
  std::vector<double> lifted(n);
  for (int k = 0; k < n; ++k) lifted[k] = std::ldexp(tiny[k], 1000);
  const std::vector<double> indice = resample(tiny, draws).indice;
  EXPECT_EQ(resample(lifted, draws).indice, indice);
  EXPECT_EQ(plain_resample(lifted, draws, false).indice, indice);
  EXPECT_GT(std::set<double>(indice.begin(), indice.end()).size(), size_t{n / 10});
}

TEST(ResampleIndices, ScaleExponentComesFromTheLargestFiniteWeight) {
  const double subnormal = std::numeric_limits<double>::denorm_min();
  const double largest = std::numeric_limits<double>::max();
  struct Row {
    std::vector<double> p;
    int exponent;
  } rows[] = {
      {{0.5, 0.25}, 0},       {{0.3, 0.99}, 0},         {{1, 0}, -1},
      {{-3, 2}, -2},          {{kInf, 4, kNaN}, -3},    {{0, 0}, 0},
      {{kNaN, -kInf}, 0},     {{subnormal}, 1073},      {{largest, 1}, -1024},
      {{0.75, -0.0}, 0},      {{1e-320, 1e-321}, 1063},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.exponent, weight_scale_exponent(row.p.data(), static_cast<int32_t>(row.p.size())));
}

// Weights that put scaled weight totals exactly on the scaled variate
// totals of these draws: W_i = U^_i for even i, and W_{n-1} = 1, so that
// W^ = W.
std::vector<double> weights_on_variate_totals(const std::vector<int>& draws) {
  const int n = static_cast<int>(draws.size()) - 1;
  const std::vector<double> U = plain_resample(std::vector<double>(n, 1), draws).scaled_variates;
  std::vector<double> p(n);
  double W = 0;
  for (int i = 0; i < n - 1; ++i) {
    const double target = i % 2 == 0 ? U[i] : 0.5 * (U[i] + U[i + 1]);
    p[i] = target - W;
    W = W + p[i];
  }
  p[n - 1] = 1 - W;
  return p;
}

// The routine against the plain one, bit for bit, for weights of every
// kind (in order or not, ties, zeros, NaN, infinities, extremes) and
// counts around the draw blocks and the cut of the merge.
TEST(ResampleIndices, AgreesWithThePlainRoutineBitForBit) {
  std::mt19937 rng(77);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  auto draw = [&] { return static_cast<int>(rng() % (static_cast<unsigned long long>(RAND_MAX) + 1)); };
  const int counts[] = {1, 2, 3, 7, 8, 9, 63, 64, 65, 100, 1023, 1024, 1025, 2049, 5000, 100000};
  for (int n : counts) {
    for (int kind = 0; kind < 10; ++kind) {
      std::vector<int> draws(n + 1);
      for (int& r : draws) r = kind == 8 ? (rng() % 2 ? 0 : RAND_MAX) : draw();
      std::vector<double> p(n);
      for (int k = 0; k < n; ++k) {
        switch (kind) {
          case 0: p[k] = uniform(0, 1); break;
          case 1: p[k] = rng() % 2 ? 0 : uniform(0, 1); break;
          case 2: p[k] = k < n / 3 || k > n - n / 3 ? 0 : 1; break;
          case 3: p[k] = k % 97 == 5 ? 1e300 : 1e-300; break;
          case 4: p[k] = uniform(-0.2, 1); break;
          case 5: p[k] = k == n / 2 ? kNaN : uniform(0, 1); break;
          case 6: p[k] = k == n / 3 ? kInf : uniform(0, 1); break;
          case 7: p[k] = static_cast<double>(rng() % 3); break;
          case 8: p[k] = 0.25; break;
          case 9: p[k] = k == n - 1 ? 1 : 0; break;
        }
      }
      SCOPED_TRACE("n = " + std::to_string(n) + ", kind " + std::to_string(kind));
      expect_plain_outcome(p, draws);
      EXPECT_EQ(plain_resample(p, draws, false).indice, resample(p, draws).indice);
    }
  }
  // Ties: the merge moves on past a weight total equal to a variate total.
  for (int n : {64, 1024, 5000}) {
    std::vector<int> draws(n + 1);
    for (int& r : draws) r = draw();
    const std::vector<double> p = weights_on_variate_totals(draws);
    const Outcome o = plain_resample(p, draws);
    int ties = 0;
    for (int k = 0; k < n; ++k) ties += o.scaled_weights[k] == o.scaled_variates[k];
    EXPECT_GT(ties, n / 3);
    expect_plain_outcome(p, draws);
  }
}

// The same three passes with the normalisers summed over all running
// totals and the log term -ln r of the raw draw r (taken from 0 to 32767):
// a variant that looks alike and is no resampler.
void summed_normaliser_resample(const std::vector<double>& p, std::vector<double>& indice) {
  const int n = static_cast<int>(p.size());
  std::vector<double> W(n), U(n);
  double SW = 0, SU = 0;
  for (int k = 0; k < n; ++k) {
    W[k] = (k ? W[k - 1] : 0) + p[k];
    U[k] = (k ? U[k - 1] : 0) - std::log(static_cast<double>(std::rand() / (RAND_MAX / 32768 + 1)));
    SW += W[k];
    SU += U[k];
  }
  const double weight_scale = 1 / SW, variate_scale = 1 / SU;
  for (int k = 0; k < n; ++k) W[k] *= weight_scale, U[k] *= variate_scale;
  for (int i = 0, j = 0; j < n;) {
    if (W[i] > U[j] || i == n - 1)
      indice[j++] = i + 1;
    else
      ++i;
  }
}

// Over many calls every particle i is chosen n p_i / sum(p) times per call
// on average: the total count of each is binomial, and a correct resampler
// stays within 6 standard deviations of its mean with overwhelming
// probability. A particle of weight 0 is never chosen.
TEST(ResampleIndices, CountsFollowTheWeights) {
  const std::vector<double> p = {3, 0, 1, 4, 1, 5, 0, 9, 2, 6};
  const int n = static_cast<int>(p.size()), calls = 20000;
  const double sum = 31;
  auto outside_bound = [&](const std::vector<long>& counts) {
    std::vector<int> particles;
    for (int i = 0; i < n; ++i) {
      const double share = p[i] / sum, mean = calls * n * share;
      if (std::fabs(counts[i] - mean) > 6 * std::sqrt(calls * n * share * (1 - share)))
        particles.push_back(i + 1);
    }
    return particles;
  };

  std::vector<double> weight_totals(n), variate_totals(n), indice(n);
  std::vector<long> counts(n, 0);
  std::srand(2024);
  for (int call = 0; call < calls; ++call) {
    resample_indices(p.data(), weight_totals.data(), variate_totals.data(), indice.data(), n,
                     rand_sequence);
    for (double i : indice) ++counts[static_cast<int>(i) - 1];
  }
  EXPECT_EQ(std::vector<int>{}, outside_bound(counts));
  EXPECT_EQ(0, counts[1]);
  EXPECT_EQ(0, counts[6]);

  std::vector<long> variant_counts(n, 0);
  std::srand(2024);
  for (int call = 0; call < calls; ++call) {
    summed_normaliser_resample(p, indice);
    for (double i : indice) ++variant_counts[static_cast<int>(i) - 1];
  }
  EXPECT_NE(std::vector<int>{}, outside_bound(variant_counts));
}

// Blocks of rand_sequence give what as many rand() calls give, and leave
// the sequence where those calls would: after srand and, with glibc, for
// every kind of state initstate makes.
TEST(RandSequence, GivesTheValuesAndPositionOfRandCalls) {
  const int32_t blocks[] = {1, 2, 1000, 1025, 4097};
  auto check = [&](const auto& reset) {
    std::vector<int> want, got;
    reset();
    for (int32_t block : blocks)
      for (int32_t k = 0; k < block; ++k) want.push_back(std::rand());
    const int next = std::rand();
    reset();
    got.resize(want.size());
    int* at = got.data();
    for (int32_t block : blocks) rand_sequence(at, block), at += block;
    EXPECT_EQ(want, got);
    EXPECT_EQ(next, std::rand());
  };
  check([] { std::srand(99); });
#if defined(__GLIBC__)
  static char state[256];
  char* original = initstate(1, state, 8);
  for (size_t bytes : {8, 32, 64, 128, 256}) {
    SCOPED_TRACE(bytes);
    check([&] { initstate(5, state, bytes); });
  }
  setstate(original);
#endif
}

}  // namespace
