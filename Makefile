# make demo | test | bench | evaluate: builds what is needed first,
# installing the Debian packages it lacks when run as root.
#
# make demo runs the tracker on the built-in sequence; INPUT=folder (a
# benchmark sequence) or INPUT=video BOX="x y w h" (needs ffmpeg) runs it
# on other frames. The results land in $(BUILD)/demo.
# make evaluate DATA=folder runs the tracker on every sequence folder of a
# dataset, one worker process per core (WORKERS=n for fewer); the results
# land in $(BUILD)/evaluate (OUT=folder for another).
# make dist writes the Octave package $(BUILD)/colourpf-VERSION.tar.gz.
#
# make bench times the modules, then (bench-trackers) compares the tracker
# with OpenCV's CSRT and KCF on the real clips that tools/get-clips makes
# from Debian's sample videos (docs/clips.md), and in a second table on the
# built-in sequence and the synthetic clips, or on the benchmark folders
# DATA="folder ..."; the tracker runs once per seed of SEEDS=A:B (0:4).
# bench/reading_bench.sh then times how fast frames reach the tracker from
# the cup clip's folder and from an H.264 video of it, beside OpenCV's
# pipeline and ffmpeg's bare decoding.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
OCTAVE = octave-cli --norc --no-history

BUILD_PACKAGES = g++ cmake make libgtest-dev libbenchmark-dev libjpeg62-turbo-dev $(VIDEO_DEV_PACKAGES)
OCTAVE_PACKAGES = octave liboctave-dev
BENCH_PACKAGES = libopencv-imgproc-dev
VIDEO_PACKAGES = ffmpeg
VIDEO_DEV_PACKAGES = libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
IMAGE_PACKAGES = imagemagick
COMPARE_PACKAGES = python3-opencv
SLURM_PACKAGES = slurmctld slurmd slurm-client munge
SEQUENCES = $(BUILD)/sequences
CLIPS = cup box walker ball coin racecar crossing redtop jeans
SEEDS ?= 0:4
SYNTHETIC = builtin large occlusion distractor crowd

INPUT ?=
BOX ?=
DATA ?=
OUT ?= $(BUILD)/evaluate
WORKERS ?= $(JOBS)

.PHONY: all demo test test-sanitize test-thread-sanitize bench bench-trackers evaluate dist packages clean

all: $(BUILD)/.built

packages:
	@command -v mkoctfile >/dev/null || tools/need-packages $(OCTAVE_PACKAGES)
	@tools/need-packages $(BUILD_PACKAGES)

$(BUILD)/.built: packages FORCE
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@touch $@

# INPUT, BOX and BUILD reach the shell and Octave through the environment,
# never pasted into a command line, so that quotes and spaces in them are
# plain characters. A run that stops early writes its partial track and
# fails.
demo: export DEMO_INPUT = $(INPUT)
demo: export DEMO_BOX = $(BOX)
demo: export DEMO_BUILD = $(BUILD)
demo: all
	@if [ -f "$$DEMO_INPUT" ]; then tools/need-packages $(VIDEO_PACKAGES); fi
	@$(OCTAVE) --eval "addpath(pwd); colourpfpath(fullfile(getenv('DEMO_BUILD'), 'mex')); \
	  try, r = runtracker(getenv('DEMO_INPUT'), getenv('DEMO_BOX'), fullfile(getenv('DEMO_BUILD'), 'demo')); \
	  catch err, fprintf(2, 'tracker: %s\n', err.message); exit(1); end; \
	  if r.info.stopped > 0, fprintf(2, 'tracker: stopped early: %s\n', r.info.error); exit(1); end"

# DATA, OUT and WORKERS reach Octave through the environment, so that no
# character of theirs needs quoting; an empty WORKERS= means the default.
evaluate: export COLOURPF_DATA = $(DATA)
evaluate: export COLOURPF_OUT = $(OUT)
evaluate: export COLOURPF_WORKERS = $(or $(strip $(WORKERS)),$(JOBS))
evaluate: all
	@if [ ! -d "$$COLOURPF_DATA" ]; then echo "make evaluate needs DATA=folder, a folder of sequence folders" >&2; exit 1; fi
	@$(OCTAVE) --eval "addpath(pwd); colourpfpath('$(BUILD)/mex'); \
	  try, runbenchmark(getenv('COLOURPF_DATA'), getenv('COLOURPF_OUT'), \
	                    'Workers', str2double(getenv('COLOURPF_WORKERS'))); \
	  catch err, fprintf(2, 'runbenchmark: %s\n', err.message); exit(1); end"

# The Slurm engine's test needs root for its one-node Slurm: as root the
# packages are installed, elsewhere the test says why it is skipped.
test: all test-sanitize test-thread-sanitize
	@tools/need-packages $(VIDEO_PACKAGES) $(IMAGE_PACKAGES)
	@if [ "$$(id -u)" -eq 0 ]; then tools/need-packages $(SLURM_PACKAGES); fi
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The C++ tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: packages
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCOLOURPF_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The C++ tests once more under ThreadSanitizer, for the worker threads.
test-thread-sanitize: packages
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLOURPF_TSAN=ON >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The benchmarks of modules.txt in its order: a .cc one is the program
# CMake built into $(BUILD)/bench, a .m one a function called with the
# build folder (which reaches Octave through the environment).
BENCHES = awk 'NF && substr($$1, 1, 1) != "\043" && $$2 == "bench" {print $$3}' modules.txt

bench: export BENCH_BUILD = $(BUILD)
bench: all
	@tools/need-packages $(BENCH_PACKAGES)
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@for file in $$($(BENCHES)); do \
	  name=$$(basename "$$file"); \
	  case "$$file" in \
	    *.cc) echo "$$BENCH_BUILD/bench/$${name%.cc}"; "$$BENCH_BUILD/bench/$${name%.cc}" || exit 1 ;; \
	    *.m) echo "$${name%.m}"; $(OCTAVE) --eval "addpath('$$(dirname "$$file")'); $${name%.m}(getenv('BENCH_BUILD'))" || exit 1 ;; \
	    *) echo "modules.txt: a bench is a .cc or a .m file: $$file" >&2; exit 1 ;; \
	  esac; \
	done
	@$(MAKE) --no-print-directory bench-trackers

# The tracker against OpenCV's trackers, on the same frames in the same run.
# SEQUENCES, BUILD and SEEDS reach the scripts and Octave through the
# environment; DATA is a list of folders, split at spaces.
bench-trackers: export BENCH_SEQUENCES = $(SEQUENCES)
bench-trackers: export BENCH_BUILD = $(BUILD)
bench-trackers: export BENCH_SEEDS = $(SEEDS)
bench-trackers: all
	@tools/need-packages $(COMPARE_PACKAGES)
ifeq ($(strip $(DATA)),)
	tools/get-clips "$$BENCH_SEQUENCES" $(CLIPS)
	$(OCTAVE) --eval "addpath(pwd); colourpfpath(); addpath('bench'); writebenchsequences(getenv('BENCH_SEQUENCES'));"
	bench/compare_trackers.sh --mex "$$BENCH_BUILD/mex" --out "$$BENCH_BUILD/compare" --seeds "$$BENCH_SEEDS" \
	  $(foreach name,$(CLIPS),"$$BENCH_SEQUENCES/$(name)")
	bench/compare_trackers.sh --mex "$$BENCH_BUILD/mex" --out "$$BENCH_BUILD/compare-synthetic" --seeds "$$BENCH_SEEDS" \
	  $(foreach name,$(SYNTHETIC),"$$BENCH_SEQUENCES/$(name)")
	bench/reading_bench.sh --mex "$$BENCH_BUILD/mex" --out "$$BENCH_BUILD/reading" "$$BENCH_SEQUENCES/cup"
else
	bench/compare_trackers.sh --mex "$$BENCH_BUILD/mex" --out "$$BENCH_BUILD/compare" --seeds "$$BENCH_SEEDS" $(DATA)
	$(foreach folder,$(DATA),bench/reading_bench.sh --mex "$$BENCH_BUILD/mex" --out "$$BENCH_BUILD/reading" $(folder);)
endif

# The Octave package, build/colourpf-VERSION.tar.gz, for pkg install.
dist:
	@tools/make-dist $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD)

FORCE:
