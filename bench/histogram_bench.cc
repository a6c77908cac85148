// ellipse_colour_histograms on a 480 x 640 image with 500 ellipses, in time
// per box position (every image position of the regions' scan boxes), against
// the plain loop and, where OpenCV is installed, its masked calcHist.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "common/threads.h"
#include "histogram/ellipse_colour_histograms.h"
#include "tests/histogram/plain_histograms.h"

#ifdef HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kRows = 480, kColumns = 640, kRegions = 500, kBins = 8;

struct Scene {
  std::vector<double> image, centres, shapes, edges;
  double positions = 0;  // box positions inside the image, all regions
};

// Random pixel values 0..255, or a smooth image of slow gradients; 500
// ellipses with a in 20..30 and b in 15..25, upright or at random angles.
Scene make_scene(bool smooth, bool rotated) {
  Scene s;
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> unit(0, 1);
  s.image.resize(3 * kRows * kColumns);
  for (int p = 0; p < 3; ++p)
    for (int x = 0; x < kColumns; ++x)
      for (int y = 0; y < kRows; ++y) {
        const double v = smooth ? 127.5 + 127.5 * std::sin(0.011 * x * (p + 1) + 0.017 * y)
                                : std::floor(256 * unit(rng));
        s.image[(p * kColumns + x) * kRows + y] = std::min(v, 255.0);
      }
  for (int i = 0; i < kRegions; ++i) {
    const double a = 20 + 10 * unit(rng), b = 15 + 10 * unit(rng);
    const double theta = rotated ? 6.283185307179586 * unit(rng) : 0;
    const double xc = 31 + (kColumns - 62) * unit(rng), yc = 31 + (kRows - 62) * unit(rng);
    s.centres.insert(s.centres.end(), {xc, yc});
    s.shapes.insert(s.shapes.end(), {a, b, theta});
    const double c = std::cos(theta), sn = std::sin(theta);
    const double ex = std::sqrt((a * c) * (a * c) + (b * sn) * (b * sn));
    const double ey = std::sqrt((a * sn) * (a * sn) + (b * c) * (b * c));
    s.positions += (std::floor(xc + ex) - std::trunc(xc - ex) + 1) *
                   (std::floor(yc + ey) - std::trunc(yc - ey) + 1);
  }
  for (int k = 0; k <= kBins; ++k) s.edges.push_back(32.0 * k);
  return s;
}

void report(benchmark::State& state, const Scene& s) {
  state.counters["time_per_position"] = benchmark::Counter(
      s.positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Histograms(benchmark::State& state) {
  const Scene s = make_scene(state.range(0), state.range(1));
  std::vector<double> H(kBins * kBins * kBins * kRegions);
  for (auto _ : state) {
    std::fill(H.begin(), H.end(), 0.0);
    ellipse_colour_histograms(s.image.data(), kRows, kColumns, s.centres.data(),
                              s.shapes.data(), kRegions, s.edges.data(), kBins,
                              s.edges.data(), kBins, s.edges.data(), kBins, H.data());
    benchmark::DoNotOptimize(H.data());
  }
  report(state, s);
}

// The random-pixel scene shared out among threads: 1, 2, 4, 8, and 0 for
// every processor this process may run on. Wall-clock time.
void BM_HistogramsThreads(benchmark::State& state) {
  const Scene s = make_scene(false, false);
  const int32_t threads = static_cast<int32_t>(state.range(0));
  std::vector<double> H(kBins * kBins * kBins * kRegions);
  for (auto _ : state) {
    std::fill(H.begin(), H.end(), 0.0);
    ellipse_colour_histograms(s.image.data(), kRows, kColumns, s.centres.data(),
                              s.shapes.data(), kRegions, s.edges.data(), kBins,
                              s.edges.data(), kBins, s.edges.data(), kBins, H.data(), threads);
    benchmark::DoNotOptimize(H.data());
  }
  state.counters["threads"] = threads == kConfiguredThreads ? configured_threads() : threads;
  report(state, s);
}

// A small call, one 20 x 15 ellipse on 240 x 320, alone and with the
// configured threads (which it is too small to use).
void BM_SmallCall(benchmark::State& state) {
  const int32_t n = 240, m = 320;
  std::vector<double> image(3 * n * m);
  std::mt19937 rng(2);
  for (double& v : image) v = static_cast<double>(rng() % 256);
  const double centres[2] = {160.5, 120.25}, shapes[3] = {20, 15, 0.3};
  std::vector<double> edges, H(kBins * kBins * kBins);
  for (int k = 0; k <= kBins; ++k) edges.push_back(32.0 * k);
  for (auto _ : state) {
    std::fill(H.begin(), H.end(), 0.0);
    ellipse_colour_histograms(image.data(), n, m, centres, shapes, 1, edges.data(), kBins,
                              edges.data(), kBins, edges.data(), kBins, H.data(),
                              static_cast<int32_t>(state.range(0)));
    benchmark::DoNotOptimize(H.data());
  }
}

// The routine written as a plain loop over the box, with find_bin.
void BM_PlainLoop(benchmark::State& state) {
  const Scene s = make_scene(state.range(0), state.range(1));
  std::vector<double> H;
  for (auto _ : state) {
    plain_histograms(s.image, kRows, kColumns, s.centres, s.shapes, s.edges, s.edges,
                     s.edges, H);
    benchmark::DoNotOptimize(H.data());
  }
  report(state, s);
}

#ifdef HAVE_OPENCV
// OpenCV's 8 x 8 x 8 calcHist of each region's box, masked by its filled
// ellipse: 8-bit pixels, no kernel weights, masks drawn before timing.
void BM_OpenCvMaskedCalcHist(benchmark::State& state) {
  const Scene s = make_scene(state.range(0), state.range(1));
  cv::Mat image(kRows, kColumns, CV_8UC3);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x)
      for (int p = 0; p < 3; ++p)
        image.at<cv::Vec3b>(y, x)[p] =
            static_cast<uchar>(s.image[(p * kColumns + x) * kRows + y]);
  std::vector<cv::Rect> boxes;
  std::vector<cv::Mat> masks;
  for (int i = 0; i < kRegions; ++i) {
    const double xc = s.centres[2 * i] - 1, yc = s.centres[2 * i + 1] - 1;
    const double a = s.shapes[3 * i], b = s.shapes[3 * i + 1], t = s.shapes[3 * i + 2];
    const cv::RotatedRect ellipse(cv::Point2f(xc, yc), cv::Size2f(2 * a, 2 * b), t * 57.29577951308232);
    const cv::Rect box = ellipse.boundingRect() & cv::Rect(0, 0, kColumns, kRows);
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    cv::ellipse(mask, cv::RotatedRect(ellipse.center - cv::Point2f(box.x, box.y), ellipse.size, ellipse.angle),
                cv::Scalar(255), cv::FILLED);
    boxes.push_back(box);
    masks.push_back(mask);
  }
  const int channels[] = {0, 1, 2}, sizes[] = {kBins, kBins, kBins};
  const float range[] = {0, 256};
  const float* ranges[] = {range, range, range};
  cv::Mat hist;
  for (auto _ : state)
    for (int i = 0; i < kRegions; ++i) {
      const cv::Mat roi = image(boxes[i]);
      cv::calcHist(&roi, 1, channels, masks[i], hist, 3, sizes, ranges);
      benchmark::DoNotOptimize(hist.data);
    }
  report(state, s);
}
BENCHMARK(BM_OpenCvMaskedCalcHist)->ArgNames({"smooth", "rotated"})->Args({0, 0})->Args({1, 0});
#endif

BENCHMARK(BM_Histograms)->ArgNames({"smooth", "rotated"})->Args({0, 0})->Args({1, 0})->Args({0, 1});
BENCHMARK(BM_HistogramsThreads)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->UseRealTime();
BENCHMARK(BM_SmallCall)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime();
BENCHMARK(BM_PlainLoop)->ArgNames({"smooth", "rotated"})->Args({0, 0})->Args({1, 0});

}  // namespace

BENCHMARK_MAIN();
