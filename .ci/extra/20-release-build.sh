# Every build type builds with warnings as errors: the Release build, which the test runs do not
# use, is built here too (nothing is run).
set -euo pipefail
BUILD_DIR=build-release BUILD_TYPE=Release bash scripts/build -DVOKGAS_BENCH=OFF
